// The framework's planar outline: a ring (or open chain) of vertices with arc or straight edges, and
// the holes of its outer contour.
#pragma once

#include <memory>

#include "framework/geometry/polygons/PolyPoint.h"
#include "framework/geometry/basics/Vector.h"
#include "platform/gsroot/GSTypes.h"

namespace Geometry {
struct Polygon2DData;
}

namespace morvanix {

class CadArc;
class CadPoint;
class Cube;
class IntersectList;
class Line;
class Matrix3x3;
class Plane;
class LinearEquation;
class PolyEdge;
class PolyList;
class PolyVector;

// Edge k runs from vertex k-1 to vertex k (indices wrap modulo the count) and takes its shape from
// vertex k's edge value: straight up to 1e-5, otherwise an arc of that signed central angle. A closed
// polygon has n edges (edge 0 closes it); an open one has n-1, and vertex 0's value describes no edge.
// Sub-polygons (holes) are one level deep. The polygon owns its vertices and its sub-polygon vector.
class CadPolygon : public Vector<PolyPoint> {
public:
	// Returned by the vertex searches when nothing matches; never a valid vertex id.
	static constexpr Int32 NotFound = 2147483647;

	// Room for vertexCapacity vertices; a sub-polygon vector only when subPolygonCapacity is not 0.
	CadPolygon(Int32 vertexCapacity, Int32 subPolygonCapacity, bool closed);
	// The closed rectangle of the box in plan at its lower height, turned about the z axis by the angle.
	CadPolygon(const Cube& box, double angle);
	// Deep: every vertex and every sub-polygon is cloned.
	CadPolygon(const CadPolygon& other);
	// Deep and self-safe; on failure the polygon is unchanged.
	CadPolygon& operator=(const CadPolygon& other);
	~CadPolygon() override;

	CadPolygon* Clone() const override;

	// Whole-polygon arithmetic: every contour, every vertex; edge values and ids stay.
	virtual CadPolygon operator+(const CadPoint& offset) const;
	virtual CadPolygon& operator+=(const CadPoint& offset);
	virtual CadPolygon operator-(const CadPoint& offset) const;
	virtual CadPolygon& operator-=(const CadPoint& offset);
	virtual CadPolygon operator*(const Matrix3x3& matrix) const;
	virtual CadPolygon operator*(double factor) const;
	// A matrix that mirrors the plan negates the edge values, so that every arc keeps its shape.
	virtual CadPolygon& operator*=(const Matrix3x3& matrix);
	virtual CadPolygon& operator*=(double factor);
	// The divisor is not tested for zero.
	virtual CadPolygon operator/(double divisor) const;
	virtual CadPolygon& operator/=(double divisor);

	// Vertices of this contour only.
	virtual Int32 GetCount() const { return static_cast<Int32>(Vector<PolyPoint>::GetCount()); }
	virtual Int32 GetLastVertexId() const { return lastId; }
	virtual Int32 GetSubPolygonCount() const;
	// Throws std::out_of_range (empty message) for a bad index.
	virtual CadPolygon* GetSubPolygon(Int32 index) const;
	// Borrowed; null when there are no sub-polygons.
	virtual PolyVector* GetSubPolygons() const { return subPolygons; }

	// The plan box of the outer contour with its arcs; null for an empty polygon.
	virtual std::unique_ptr<Cube> GetBounds() const;
	// Chord lengths of the outer contour's edges (arcs count with their chords).
	virtual double GetPerimeter2D() const;
	virtual double GetPerimeter() const;
	// Walks the given chord distance from vertex 0; out gets the point there, the result is the edge's
	// start index.
	virtual Int32 GetPointAtDistance(double distance, PolyPoint& out) const;
	// Positive for a counter-clockwise outline when signed; 0.0 for an unusable or empty one.
	virtual double GetArea(bool subtractSubPolygons, bool isSigned) const;

	// The highest index with the id (or with the plan position within 1e-5); NotFound when none.
	virtual Int32 FindVertexById(Int32 id) const;
	virtual Int32 FindVertexByPoint(const CadPoint& point) const;
	// Positioned at vertex WrapIndex(index); the end for an empty polygon.
	virtual Iterator GetVertexIterator(Int32 index);
	virtual ConstIterator GetVertexIterator(Int32 index) const;
	// index modulo the count, never negative. The polygon must have a vertex.
	virtual Int32 WrapIndex(Int32 index) const;
	// The sub-polygon flag.
	virtual bool GetFlag() const { return subPolygon; }
	virtual bool IsClosed() const { return closed; }
	// At least 2 vertices (open) or a closed ring with an area; with the check, no edge of the outer
	// contour crosses or touches another edge.
	virtual bool IsValid(bool checkSelfIntersection) const;
	// Issues the next vertex id (never 0 or NotFound; restarts from 1 when the counter is exhausted).
	virtual Int32 NewVertexId();
	virtual Int32 SetLastVertexId(Int32 value) { return lastId = value; }
	virtual bool SetFlag(bool value) { return subPolygon = value; }
	virtual bool SetClosed(bool value) { return closed = value; }

	// Takes the hole (a new empty closed polygon when null), strips its own holes and vertex ids, and
	// appends it; answers it (borrowed).
	virtual CadPolygon* AddSubPolygon(CadPolygon* hole = nullptr);
	// Takes the list (null allowed), deleting the present one; the list already held changes nothing.
	virtual void SetSubPolygons(PolyVector* list);
	// Delete (or hand to the caller) one sub-polygon; the vector goes when it becomes empty.
	virtual void RemoveSubPolygon(Int32 index);
	virtual CadPolygon* DetachSubPolygon(Int32 index);
	// Takes the vertex; inserts it before WrapIndex(before), or appends for NotFound. A vertex at the
	// plan position of another (within 1e-5) is deleted and the result is false.
	virtual bool InsertVertex(PolyPoint* vertex, Int32 before);
	// The caller owns the returned vector (may be null); the polygon is left without sub-polygons.
	virtual PolyVector* ReleaseSubPolygons();

	// 1 clockwise, 2 counter-clockwise: reverses the contours that run the other way.
	virtual void Orient(Int32 orientation, bool withSubPolygons, bool holesOpposite);
	// Reverses the outer contour's vertex order, keeping every edge's shape.
	virtual void Reverse();
	// Holds a place in the table of operations; a polygon takes no action on it.
	virtual void Reserved(Int32) {}
	// Makes the vertex ids unique over the polygon and its sub-polygons (all fresh with renumberAll).
	virtual void RenumberVertices(bool renumberAll);
	// Replaces the outer contour's arc edges by chords (chord deviation 0.002).
	virtual void ConvertArcsToLines();
	virtual void SetElevation(double z);
	virtual void ProjectOntoPlane(const Plane& plane);

	// Vertex by vertex, matched by index; edge values, ids and flags are not compared.
	virtual bool IsEqual(const CadPolygon& other, double tolerance) const;
	// Null with fewer than 2 vertices.
	virtual std::unique_ptr<CadPoint> GetNearestPoint(const CadPoint& point, bool withSubPolygons,
													  double tolerance) const;
	// Deletes vertices equal to the one before (cyclically); a contour keeps at least one vertex.
	virtual bool RemoveDuplicateVertices(double tolerance);
	virtual bool IsEqual2D(const CadPolygon& other, double tolerance) const;
	virtual std::unique_ptr<CadPoint> GetNearestPoint2D(const CadPoint& point, bool withSubPolygons,
														double tolerance) const;
	virtual bool RemoveDuplicateVertices2D(double tolerance);
	// The edges arriving at and leaving the vertex join without a kink (within the angle tolerance).
	virtual bool IsSmoothAtVertex(Int32 index, double angleTolerance) const;

	// 1 outside, 4 on the boundary, 16 inside the area (holes excluded, arcs included).
	virtual Int32 ClassifyPoint(const CadPoint& point, double tolerance) const;

	// Intersections of every edge (sub-polygons included) with the probe, labelled with the contour
	// and the end vertex of the edge in the list's filter of this polygon's side.
	virtual void IntersectPolygon(const CadPolygon& other, IntersectList& list, double tolerance) const;
	virtual void IntersectEdge(const PolyEdge& edge, IntersectList& list, double tolerance) const;
	virtual void IntersectArc(const CadArc& arc, IntersectList& list, double tolerance) const;
	virtual void IntersectLine(const Line& line, IntersectList& list, double tolerance) const;

	// Appends the pieces inside the other polygon to inside and those outside it to outside (either
	// list may be null).
	virtual void Clip(const CadPolygon& other, PolyList* inside, PolyList* outside, double tolerance) const;
	// Appends the pieces right of the line (side 16) and left of it (side 1); either list may be null.
	virtual void SplitByLine(const LinearEquation& line, PolyList* right, PolyList* left, double tolerance) const;
	// Breaks a self-crossing outline into simple pieces appended to the list; 0 (nothing appended)
	// when the polygon is already simple and clean.
	virtual Int32 SplitSelfIntersections(PolyList& pieces, double tolerance) const;
	// Some part of the segment lies strictly inside.
	virtual bool EntersInterior(const Line& segment, double tolerance) const;
	// The other polygon lies inside this one or on its boundary.
	virtual bool Contains(const CadPolygon& other, double tolerance) const;
	virtual bool IsInsideOrOn(const CadPoint& point, double tolerance) const;
	// The two areas share interior.
	virtual bool Overlaps(const CadPolygon& other, double tolerance) const;

	// 0 unusable, 1 clockwise or flat, 2 counter-clockwise.
	virtual Int32 GetOrientation() const;

	// Vertex at WrapIndex(index), borrowed; an empty polygon has none to give.
	PolyPoint* GetVertex(Int32 index) const
	{
		return IsEmpty() ? nullptr : Vector<PolyPoint>::operator[](static_cast<UInt32>(WrapIndex(index)));
	}
	// The stored pointer at WrapIndex(index); a replaced vertex belongs to the caller.
	PolyPoint*& GetVertexSlot(Int32 index) { return Vector<PolyPoint>::operator[](static_cast<UInt32>(WrapIndex(index))); }
	// Own vertices, plus those of the sub-polygons unless outerOnly or this is a sub-polygon.
	Int32 GetTotalVertexCount(bool outerOnly) const;
	// Vertices whose edge value marks an arc, over the sub-polygons too unless outerOnly.
	Int32 GetArcCount(bool outerOnly) const;

	// The host geometry module's record of the polygon: outer contour counter-clockwise, holes
	// clockwise, empty contours left out. The caller frees it with Geometry::FreePolygon2DData. False
	// (nothing allocated, out untouched) when the host's memory runs out.
	static bool ToHostPolygon(const CadPolygon& polygon, Geometry::Polygon2DData& out);
	// Replaces the target's vertices by the record's first contour and adds the others as
	// sub-polygons; answers the target's IsValid(false). False, the target untouched, for a record
	// whose arrays do not hold what its counts and indices name, or with an arc angle that is not finite.
	static bool FromHostPolygon(const Geometry::Polygon2DData& data, CadPolygon& target);
	// Moves edge index (the edge ending at vertex index) of contour number contour (0 this polygon,
	// n sub-polygon n - 1) by distance (positive: away from the area) through the host geometry
	// module and appends the resulting polygons to out. Answers whether out holds any polygon; false
	// when the polygon cannot be handed to the host.
	bool OffsetEdge(PolyList& out, Int32 index, double distance, Int32 contour) const;

private:
	// Each contour the whole-polygon operations visit: this one, then its sub-polygons in the given
	// direction.
	template <class Visit>
	void ForEachContour(bool subPolygonsFirst, Visit visit);
	void TransformContour(const Matrix3x3& matrix);
	bool RemoveDuplicates(double tolerance, bool planOnly);
	std::unique_ptr<CadPoint> NearestPoint(const CadPoint& point, bool withSubPolygons, double tolerance,
										   bool planOnly) const;
	bool IsEqualTo(const CadPolygon& other, double tolerance, bool planOnly) const;

	bool subPolygon;
	bool closed;
	Int32 lastId;
	PolyVector* subPolygons;
};

}  // namespace morvanix
