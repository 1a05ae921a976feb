// A polygon vertex: a point that carries the shape of the edge arriving at it and the vertex id.
#pragma once

#include <cstddef>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/polygons/VertexBatch.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Line;

// The edge value is the signed central angle (radians) of the edge from the previous vertex to this
// one: a magnitude of at most 1e-5 is a straight edge, otherwise an arc, positive counter-clockwise.
// The 32-bit word after it is the vertex id the polygon operations use (0 = none).
class PolyPoint : public CadPoint {
public:
	PolyPoint() : CadPoint(), angle(0.0), id(0) {}
	PolyPoint(const CadPoint& point, double angle, Int32 vertexId) : CadPoint(point), angle(angle), id(vertexId) {}
	PolyPoint(const HostCoord2D& coord, double angle, Int32 vertexId)
		: CadPoint(coord), angle(angle), id(vertexId)
	{
	}
	PolyPoint(const PolyPoint& other) = default;
	~PolyPoint() override = default;

	// Vertices (of every vertex class) come from the open VertexBatch when there is one.
	static void* operator new(std::size_t size) { return VertexBatch::Allocate(size); }
	static void operator delete(void* object) noexcept { VertexBatch::Free(object); }
	static void* operator new(std::size_t, void* place) noexcept { return place; }
	static void operator delete(void*, void*) noexcept {}

	PolyPoint& operator=(const PolyPoint& other) = default;
	// A plain point changes only the coordinates.
	using CadPoint::operator=;

	PolyPoint* Clone() const override;
	double Distance2D(const CadPoint& other) const override;

	double GetAngle() const { return angle; }
	void SetAngle(double value) { angle = value; }
	bool IsArc() const;
	Int32 GetVertexId() const { return id; }
	void SetVertexId(Int32 value) { id = value; }
	// Moves only the coordinates, keeping edge value and id.
	void SetCoordinates(const CadPoint& point) { CadPoint::operator=(point); }

	// The line runs from an arc's centre to its start point; this vertex is the arc's end.
	void SetArcAngleFromCentre(const Line& centreToStart);
	// The line is the previous straight segment; the arc leaves its end tangentially and ends here.
	void SetTangentArcAngle(const Line& previous);
	// Moves the coordinates to the foot of the perpendicular on the infinite line (onto its start
	// when the line has no length), keeping edge value and id.
	void ConstrainToLine(const Line& line);

private:
	double angle;
	Int32 id;
};

// The edge test every polygon operation shares.
inline bool IsArcAngle(double angle)
{
	return angle > 1e-5 || angle < -1e-5;
}

inline bool PolyPoint::IsArc() const
{
	return IsArcAngle(angle);
}

}  // namespace morvanix
