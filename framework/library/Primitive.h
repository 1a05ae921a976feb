// The drawing primitives an element's 2D drawing is decomposed into (point, line, arc, text,
// polygon, hatch, distorted hatch), each on its geometry base and made from the host's primitive
// record; the script writers come with the GDL output.
#pragma once

#include "framework/core/text/String.h"
#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/shapes/Line.h"
#include "platform/api/PrimitiveRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Primitive {
public:
	virtual ~Primitive() = default;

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
};

class PrimitiveLine : public Line, public Primitive {
public:
	PrimitiveLine(const PrimitiveLineRecord& record, bool draw2D, bool draw3D);
	PrimitiveLine(const CadPoint& start, const CadPoint& end, UInt16 headerWord, Int32 pen, Int32 lineType, bool draw2D,
				  bool draw3D);
	PrimitiveLine(const PrimitiveLine& other) = default;
};

class PrimitiveArc : public CadArc, public Primitive {
public:
	PrimitiveArc(const PrimitiveArcRecord& record, bool draw2D, bool draw3D);
	double GetAxisRatio() const { return axisRatio; }
	double GetMainAxisAngle() const { return mainAxisAngle; }

private:
	double axisRatio;
	double mainAxisAngle;
};

class PrimitiveText : public String, public CadPoint, public Primitive {
public:
	// The text at the record's location (z 0); not drawn in 3D.
	PrimitiveText(const PrimitiveTextRecord& record, const String& text, Int32 lineType, bool draw2D);
	using CadPoint::operator new;
	using CadPoint::operator delete;
};

class PrimitivePolygon : public CadPolygon, public Primitive {
public:
	// Fill pen: the given one, else (its low 16 bits 0) the record's; vertices come from the caller.
	PrimitivePolygon(const PrimitivePolygonRecord& record, Int32 vertexCount, Int32 fillPen, bool draw2D, bool draw3D);
	// Not filled, fill pen 0.
	PrimitivePolygon(const PrimitivePolylineRecord& record, Int32 vertexCount, bool draw2D, bool draw3D);
	// Filled by the record's flag, fill pen the record's pen.
	PrimitivePolygon(const PrimitiveTriangleRecord& record, bool draw2D, bool draw3D);
	PrimitivePolygon(const PrimitivePolygon& other) = default;
	PrimitivePolygon& operator=(const CadPolygon& polygon)
	{
		CadPolygon::operator=(polygon);
		return *this;
	}

	virtual bool IsFilled() const { return filled; }
	virtual Int32 GetFillPen() const { return fillPen; }

protected:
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
	double GetInnerRadius() const { return innerRadius; }

private:
	Int32 fillControl = 8;
	CadPoint fillOrigin;
	double matrix[4];
	double innerRadius;
};

}  // namespace morvanix
