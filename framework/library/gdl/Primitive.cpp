/*
 * Builds the drawing primitives from two sources, the host's primitive records and the model's
 * elements, and gives the boxes of points, lines and texts. The constructors set up the geometry
 * base first, then the shared header word, pen, line type and drawing flags, then the fields of
 * their own class. Polygons get just a vertex count here, and the caller supplies the vertices.
 * Hatches build on the polygon constructor, so their fill pen is settled by the same rule as a
 * plain polygon's.
 */
#include "framework/library/gdl/Primitive.h"

#include "framework/geometry/basics/CadColour.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/attributes/Specification.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/text/TextMemo.h"
#include "framework/model/text/TextStyle.h"
// The wrappers whose end point and arc the line and the arc take; only their virtual slots are
// called, so the library does not link against them.
#include "framework/elements/drafting/Circle.h"
#include "framework/elements/drafting/LineElement.h"

namespace morvanix {

namespace {

// The fill pen of a polygon record: the given one, else the record's own, and for a fill colour
// given as RGB the project's pen nearest to it (the record's own pen without a project).
Int32 FillPenOf(const PrimitivePolygonRecord& record, Int32 given)
{
	// Only the low 16 bits tell whether a pen was given: 0x00030000 counts as none, 0x00030005 is
	// returned whole, upper bits included.
	if ((given & 0xFFFF) != 0)
		return given;
	if (record.fillIsRGB != 0) {
		// Without a project there is no pen table to search, so control falls through to the
		// record's own pen.
		if (Specification* specification = GetProjectSpecification())
			return specification->FindPen(CadColour(record.fillRGB), record.colourTolerance);
	}
	return record.fillPen;
}

// The element's text memo's whole text; empty when it has none.
String TextOf(Element& element)
{
	// The memo is looked for as another base of the same object, so the cast goes by the element's
	// real class and gives null for one without a text memo.
	TextMemo* memo = dynamic_cast<TextMemo*>(&element);
	return memo != nullptr ? memo->GetText() : String();
}

// The size of the element's text style; none (0) without one.
double TextSizeOf(const Element& element)
{
	// The style is owned here and freed on return. The 0.0 for a missing style is no usable size,
	// so Sized turns it into DefaultSize, 2.5.
	const std::unique_ptr<TextStyle> style(element.GetTextStyle(1));
	return style != nullptr ? style->GetTextSize() : 0.0;
}

}  // namespace

Primitive::Primitive(const Element& element, bool draw2D, bool draw3D)
	: headerWord(element.GetHeaderFlag()),
	  pen(element.GetPen(1).GetIndex()),
	  lineType(element.GetLineStyle(1).GetIndex()),
	  draw2D(draw2D),
	  draw3D(draw3D)
{
}

// The 3D flag is unnamed because it is ignored: the base gets false whatever the caller passes.
PrimitivePoint::PrimitivePoint(const Element& element, bool draw2D, bool)
	: CadPoint(element.GetReferencePoint()), Primitive(element, draw2D, false)
{
}

PrimitiveLine::PrimitiveLine(const LineElement& element, bool draw2D, bool draw3D)
	: Line(element.GetReferencePoint(), element.GetEndPoint()), Primitive(element, draw2D, draw3D)
{
}

PrimitiveArc::PrimitiveArc(const Circle& element, bool draw2D, bool draw3D)
	: CadArc(element.GetArc()), Primitive(element, draw2D, draw3D), axisRatio(1.0), mainAxisAngle(0.0)
{
}

// The element is not const because reading its text may first load the memo. Unlike the record
// constructor, this one passes the caller's 3D flag on.
PrimitiveText::PrimitiveText(Element& element, bool draw2D, bool draw3D)
	: String(TextOf(element)),
	  CadPoint(element.GetReferencePoint()),
	  Primitive(element, draw2D, draw3D),
	  size(Sized(TextSizeOf(element)))
{
}

PrimitivePoint::PrimitivePoint(const PrimitivePointRecord& record, Int32 lineType, bool draw2D)
	: CadPoint(record.coord), Primitive(record.head.headerWord, record.head.pen, lineType, draw2D, false)
{
}

std::unique_ptr<Cube> PrimitivePoint::GetBounds() const
{
	const CadPoint& point = *this;
	return std::unique_ptr<Cube>(new Cube(point, point));
}

std::unique_ptr<Cube> PrimitiveLine::GetBounds() const
{
	// The end points go in as they are, start first; they are not sorted into lower and upper
	// corners here.
	return std::unique_ptr<Cube>(new Cube(Start(), End()));
}

std::unique_ptr<Cube> PrimitiveText::GetBounds() const
{
	// Names the CadPoint base of an object that is a String too. The box has no extent: neither
	// the text's length nor its size counts.
	const CadPoint& anchor = *this;
	return std::unique_ptr<Cube>(new Cube(anchor, anchor));
}

PrimitiveLine::PrimitiveLine(const PrimitiveLineRecord& record, bool draw2D, bool draw3D)
	: Line(CadPoint(record.begin), CadPoint(record.end)),
	  Primitive(record.head.headerWord, record.head.pen, record.head.lineType, draw2D, draw3D)
{
}

PrimitiveLine::PrimitiveLine(const CadPoint& start, const CadPoint& end, UInt16 headerWord, Int32 pen, Int32 lineType,
							 bool draw2D, bool draw3D)
	: Line(start, end), Primitive(headerWord, pen, lineType, draw2D, draw3D)
{
}

// The record holds two end angles, while the arc base takes their difference and the start: 0.5 to
// 2.0 becomes 1.5 from 0.5. The axis is z, so the arc lies in the drawing plane.
PrimitiveArc::PrimitiveArc(const PrimitiveArcRecord& record, bool draw2D, bool draw3D)
	: CadArc(CadPoint(record.origin), record.radius, record.endAngle - record.beginAngle, record.beginAngle,
			 Vector3(0.0, 0.0, 1.0)),
	  Primitive(record.head.headerWord, record.head.pen, record.head.lineType, draw2D, draw3D),
	  axisRatio(record.ratio),
	  mainAxisAngle(record.mainAxisAngle)
{
}

PrimitiveText::PrimitiveText(const PrimitiveTextRecord& record, const String& text, Int32 lineType, bool draw2D)
	: String(text),
	  CadPoint(record.location),
	  Primitive(record.head.headerWord, record.head.pen, lineType, draw2D, false),
	  size(Sized(record.size))
{
}

// Inside the initialisers fillPen means the parameter, so FillPenOf sees the caller's pen and not
// the member still being set.
PrimitivePolygon::PrimitivePolygon(const PrimitivePolygonRecord& record, Int32 vertexCount, Int32 fillPen, bool draw2D,
								   bool draw3D)
	: CadPolygon(vertexCount, 0, true),
	  Primitive(record.head.headerWord, record.head.pen, record.head.lineType, draw2D, draw3D),
	  fillPen(FillPenOf(record, fillPen)),
	  filled(record.filled != 0)
{
}

PrimitivePolygon::PrimitivePolygon(Int32 vertexCount, UInt16 headerWord, Int32 pen, Int32 lineType, bool draw2D,
								   bool draw3D)
	: CadPolygon(vertexCount, 0, true), Primitive(headerWord, pen, lineType, draw2D, draw3D), fillPen(0), filled(false)
{
}

// Differs from the other polygon constructors in the last argument to CadPolygon, false here and
// true there.
PrimitivePolygon::PrimitivePolygon(const PrimitivePolylineRecord& record, Int32 vertexCount, bool draw2D, bool draw3D)
	: CadPolygon(vertexCount, 0, false),
	  Primitive(record.head.headerWord, record.head.pen, record.head.lineType, draw2D, draw3D),
	  fillPen(0),
	  filled(false)
{
}

PrimitivePolygon::PrimitivePolygon(const PrimitiveTriangleRecord& record, bool draw2D, bool draw3D)
	: CadPolygon(3, 0, true),
	  Primitive(record.head.headerWord, record.head.pen, record.head.lineType, draw2D, draw3D),
	  fillPen(record.head.pen),
	  filled(record.filled != 0)
{
}

// The hatch's fill pen goes in as the given one, so it wins over the polygon record's pen or RGB
// colour unless its low 16 bits are 0.
PrimitiveHatch::PrimitiveHatch(const PrimitivePolygonRecord& polygon, const PrimitiveHatchRecord& hatch,
							   Int32 vertexCount, bool draw2D, bool draw3D)
	: PrimitivePolygon(polygon, vertexCount, hatch.fillPen, draw2D, draw3D),
	  backgroundPen(hatch.backgroundPen),
	  fillIndex(hatch.fillIndex),
	  contour(hatch.contour != 0),
	  gradient(hatch.gradient != 0),
	  linearGradient(hatch.linearGradient != 0)
{
}

// The matrix is copied number by number because an array member cannot be initialised from another
// array. No record sets fillControl, which keeps its 8.
PrimitiveDistortedHatch::PrimitiveDistortedHatch(const PrimitivePolygonRecord& polygon, const PrimitiveHatchRecord& hatch,
												 Int32 vertexCount, bool draw2D, bool draw3D)
	: PrimitiveHatch(polygon, hatch, vertexCount, draw2D, draw3D),
	  fillOrigin(hatch.origin),
	  matrix{hatch.matrix[0], hatch.matrix[1], hatch.matrix[2], hatch.matrix[3]},
	  innerRadius(hatch.innerRadius)
{
}

}  // namespace morvanix
