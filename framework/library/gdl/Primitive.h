// The drawing primitives an element's 2D drawing is decomposed into (point, line, arc, text,
// polygon, hatch, distorted hatch), each on its geometry base and made from the host's primitive
// record; the script writers come with the GDL output.
#pragma once

#include <memory>

#include "framework/core/text/String.h"
#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/shapes/Line.h"
#include "platform/api/PrimitiveRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Attribute;
class AttributeState;
class Circle;
class DataBufferOut;
class Element;
class LineElement;

class Primitive {
public:
	virtual ~Primitive() = default;

	// The primitive's 3D box, new; null when it has none.
	virtual std::unique_ptr<Cube> GetBounds() const = 0;
	// The GDL lines of the primitive, each point moved by the offset, each line indented by indent
	// tabs; with a state, preceded by the attribute commands that changed. True when nothing was
	// to be written, else when the buffer has no error after the last write.
	virtual bool Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent);
	virtual bool Write3DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent);

	// Writes one attribute value: its parameter reference, or a material's quoted name, or its
	// index; as a command ("pen ", "line_type ", "fill ", "material " and a line end) with the
	// indent in front. Nothing for an index below 1, a disabled kind, or (checkChange) one in force.
	// True when something was written.
	static bool WriteAttributes(const Attribute& attribute, DataBufferOut& out, AttributeState* state, UInt16 indent,
								Int32 slot, bool checkChange, bool asCommand);
	// The same for an attribute given by its kind and index.
	static bool WriteAttributeIndex(Int32 kind, Int32 index, DataBufferOut& out, AttributeState* state,
									UInt16 indent, Int32 slot, bool checkChange, bool asCommand);

	UInt16 GetHeaderWord() const { return headerWord; }
	Int32 GetPen() const { return pen; }
	Int32 GetLineType() const { return lineType; }
	bool DrawsIn2D() const { return draw2D; }
	bool DrawsIn3D() const { return draw3D; }

protected:
	Primitive(UInt16 headerWord, Int32 pen, Int32 lineType, bool draw2D, bool draw3D)
		: headerWord(headerWord), pen(pen), lineType(lineType), draw2D(draw2D), draw3D(draw3D)
	{
	}
	// The element's pen and line type of role 1 and its header flag as the header word.
	Primitive(const Element& element, bool draw2D, bool draw3D);
	Primitive(const Primitive& other) = default;

	UInt16 headerWord;
	Int32 pen;
	Int32 lineType;
	bool draw2D;
	bool draw3D;
	bool reserved = false;
};

class PrimitivePoint : public CadPoint, public Primitive {
public:
	// The record's coordinate (z 0) and pen; not drawn in 3D.
	PrimitivePoint(const PrimitivePointRecord& record, Int32 lineType, bool draw2D);
	PrimitivePoint(const CadPoint& point, UInt16 headerWord, Int32 pen, Int32 lineType, bool draw2D, bool draw3D)
		: CadPoint(point), Primitive(headerWord, pen, lineType, draw2D, draw3D)
	{
	}
	// At the element's reference point; not drawn in 3D.
	PrimitivePoint(const Element& element, bool draw2D, bool draw3D);
	// From the point to itself.
	std::unique_ptr<Cube> GetBounds() const override;
	bool Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;
	bool Write3DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;
};

class PrimitiveLine : public Line, public Primitive {
public:
	PrimitiveLine(const PrimitiveLineRecord& record, bool draw2D, bool draw3D);
	PrimitiveLine(const CadPoint& start, const CadPoint& end, UInt16 headerWord, Int32 pen, Int32 lineType, bool draw2D,
				  bool draw3D);
	// From the element's reference point to its end point.
	PrimitiveLine(const LineElement& element, bool draw2D, bool draw3D);
	PrimitiveLine(const PrimitiveLine& other) = default;
	// From the start to the end.
	std::unique_ptr<Cube> GetBounds() const override;
	bool Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;
	bool Write3DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;
};

class PrimitiveArc : public CadArc, public Primitive {
public:
	PrimitiveArc(const PrimitiveArcRecord& record, bool draw2D, bool draw3D);
	PrimitiveArc(const CadArc& arc, double axisRatio, double mainAxisAngle, UInt16 headerWord, Int32 pen,
				 Int32 lineType, bool draw2D, bool draw3D)
		: CadArc(arc), Primitive(headerWord, pen, lineType, draw2D, draw3D), axisRatio(axisRatio),
		  mainAxisAngle(mainAxisAngle)
	{
	}
	// The element's arc (or circle), drawn round: axis ratio 1, main axis 0.
	PrimitiveArc(const Circle& element, bool draw2D, bool draw3D);
	std::unique_ptr<Cube> GetBounds() const override { return CadArc::GetBounds(); }
	bool Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;
	double GetAxisRatio() const { return axisRatio; }
	double GetMainAxisAngle() const { return mainAxisAngle; }

private:
	double axisRatio;
	double mainAxisAngle;
};

// A text of several lines (broken by "\r\n", "\r" or "\n") is written as one "text2" a line, each
// line its size lower than the one before: "text2 x, y - d * GLOB_SCALE, ..." with d the line's
// distance in paper metres. No line break is ever written inside a quoted text.
class PrimitiveText : public String, public CadPoint, public Primitive {
public:
	// The line size in paper millimetres when nothing gives one.
	static constexpr double DefaultSize = 2.5;

	// The text at the record's location (z 0) in the record's size; not drawn in 3D.
	PrimitiveText(const PrimitiveTextRecord& record, const String& text, Int32 lineType, bool draw2D);
	PrimitiveText(const String& text, const CadPoint& anchor, UInt16 headerWord, Int32 pen, Int32 lineType, bool draw2D,
				  double size = DefaultSize)
		: String(text), CadPoint(anchor), Primitive(headerWord, pen, lineType, draw2D, false), size(Sized(size))
	{
	}
	// The whole text of the element's text memo (empty for an element without one) at its
	// reference point, in the size of its text style; the memo is read when it is not yet.
	PrimitiveText(Element& element, bool draw2D, bool draw3D);
	// From the anchor to itself.
	std::unique_ptr<Cube> GetBounds() const override;
	bool Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;
	// The size of a line in paper millimetres.
	double GetSize() const { return size; }
	using CadPoint::operator new;
	using CadPoint::operator delete;

private:
	// A size that is no positive number gives the default.
	static double Sized(double size) { return size > 0.0 && size < 1.0e6 ? size : DefaultSize; }

	double size;
};

class PrimitivePolygon : public CadPolygon, public Primitive {
public:
	// Fill pen: the given one, else (its low 16 bits 0) the record's; vertices come from the caller.
	PrimitivePolygon(const PrimitivePolygonRecord& record, Int32 vertexCount, Int32 fillPen, bool draw2D, bool draw3D);
	// Not filled, fill pen 0.
	PrimitivePolygon(const PrimitivePolylineRecord& record, Int32 vertexCount, bool draw2D, bool draw3D);
	// Filled by the record's flag, fill pen the record's pen.
	PrimitivePolygon(const PrimitiveTriangleRecord& record, bool draw2D, bool draw3D);
	// Every field given; not filled, fill pen 0.
	PrimitivePolygon(Int32 vertexCount, UInt16 headerWord, Int32 pen, Int32 lineType, bool draw2D, bool draw3D);
	PrimitivePolygon(const PrimitivePolygon& other) = default;
	std::unique_ptr<Cube> GetBounds() const override { return CadPolygon::GetBounds(); }
	bool Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;
	PrimitivePolygon& operator=(const CadPolygon& polygon)
	{
		CadPolygon::operator=(polygon);
		return *this;
	}

	virtual bool IsFilled() const { return filled; }
	virtual Int32 GetFillPen() const { return fillPen; }
	virtual void SetFilled(bool value) { filled = value; }
	virtual void SetFillPen(Int32 value) { fillPen = value; }

protected:
	// The "put" lines of the contours; their count, 0 when nothing was written.
	Int32 WriteVertices(DataBufferOut& out, const CadPoint& offset, UInt16 indent) const;
	// The fill and background pen references of "poly2_b".
	void WriteFillPens(DataBufferOut& out, AttributeState* state, UInt16 indent, Int32 fill, Int32 background) const;

	Int32 fillPen;
	bool filled;
};

class PrimitiveHatch : public PrimitivePolygon {
public:
	PrimitiveHatch(const PrimitivePolygonRecord& polygon, const PrimitiveHatchRecord& hatch, Int32 vertexCount,
				   bool draw2D, bool draw3D);
	virtual bool HasFill() const { return (fillIndex & 0xFFFF) != 0 || gradient; }
	virtual Int32 GetFillIndex() const { return fillIndex; }
	virtual Int32 GetBackgroundPen() const { return HasFill() ? backgroundPen : GetFillPen(); }
	virtual bool HasContour() const { return contour; }
	virtual bool IsGradient() const { return gradient; }
	virtual bool IsLinearGradient() const { return linearGradient; }
	virtual void SetContour(bool value) { contour = value; }
	virtual void SetGradient(bool value) { gradient = value; }
	virtual void SetLinearGradient(bool value) { linearGradient = value; }
	virtual void SetBackgroundPen(Int32 value) { backgroundPen = value; }
	virtual void SetFillIndex(Int32 value) { fillIndex = value; }
	bool Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;

protected:
	// The fill command, or the gradient's definition (once per state) and "set fill".
	void WriteFill(DataBufferOut& out, AttributeState* state, UInt16 indent) const;

protected:
	Int32 backgroundPen;
	Int32 fillIndex;
	bool contour;
	bool gradient;
	bool linearGradient;
};

class PrimitiveDistortedHatch : public PrimitiveHatch {
public:
	PrimitiveDistortedHatch(const PrimitivePolygonRecord& polygon, const PrimitiveHatchRecord& hatch,
							Int32 vertexCount, bool draw2D, bool draw3D);
	const CadPoint& GetFillOrigin() const { return fillOrigin; }
	bool Write2DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;
	double GetInnerRadius() const { return innerRadius; }

private:
	Int32 fillControl = 8;
	CadPoint fillOrigin;
	double matrix[4];
	double innerRadius;
};

}  // namespace morvanix
