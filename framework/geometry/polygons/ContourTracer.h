// The contour machinery shared by point classification, clipping and splitting: crossings of two
// polygons inserted as vertices into both, touches told from crossings, and walks from crossing to
// crossing that build new outlines.
#pragma once

#include <utility>
#include <vector>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class CadPolygon;
class LinearEquation;
class PointClassifier;
class PolyList;

// Vertices are found again by their ids, which survive insertions: a list entry's intercept index
// holds the id of the vertex at the crossing once IntersectContours has run. CadPolygon::NotFound in
// a side-0 index marks an entry as used.
class ContourTracer {
public:
	// Plan positions of list entries, for finding the entry at a vertex without walking the list.
	class CrossingIndex {
	public:
		explicit CrossingIndex(IntersectList& list);
		// The first entry in list order within the tolerance of the point on both axes; the end when
		// none.
		IntersectList::Iterator Find(const CadPoint& point, double tolerance) const;

	private:
		struct Key {
			double x;
			UInt32 order;
			IntersectList::Iterator position;
		};
		std::vector<Key> keys;
		IntersectList::Iterator none;
	};

	// The vertex index of each id in every contour of a polygon (the highest index where an id is
	// repeated, as FindVertexById answers), for many look-ups while the polygon does not change.
	class VertexIndex {
	public:
		explicit VertexIndex(const CadPolygon& polygon);
		// CadPolygon::NotFound when the contour has no such id or there is no such contour.
		Int32 Find(Int32 contour, Int32 id) const;

	private:
		// Per contour, (id, index) by id, then by index; or, for ids from 1 to about the count, the
		// index by id.
		std::vector<std::vector<std::pair<Int32, Int32>>> contours;
		std::vector<std::vector<Int32>> dense;
	};

	struct EdgeRecord {
		Int32 startId;
		Int32 endId;
		double angle;
	};

	// The outer contour (0) or sub-polygon c - 1; null for a number that names none.
	static CadPolygon* GetContour(CadPolygon& polygon, Int32 contour);
	static const CadPolygon* GetContour(const CadPolygon& polygon, Int32 contour);

	// Inserts every crossing of a (side 0) with b (side 1) as a vertex into both, stores the vertices'
	// ids in the entries and removes the touches. True when some crossing, touches included, joins the
	// two outer contours.
	static bool IntersectContours(CadPolygon& a, CadPolygon& b, IntersectList& list, double tolerance);
	// Splits the edge holding the point (searched backwards from the vertex with the id) and answers
	// the new vertex's id; at an existing vertex that vertex's id; 0 when the point is on no edge.
	static Int32 InsertIntersectionVertex(CadPolygon& contour, Int32 vertexId, const CadPoint& point,
										  double tolerance);
	static void InsertEntryVertex(InterPoint& entry, UInt32 side, CadPolygon& contour, double tolerance);
	// The edges of b at the entry lie both inside a or both outside it.
	static bool IsTouchOnly(const InterPoint& entry, const CadPolygon& a, const CadPolygon& b, double tolerance);
	// The same with a classifier prepared from a, for many entries over unchanged polygons (and the
	// ids of b indexed).
	static bool IsTouchOnly(const InterPoint& entry, const PointClassifier& a, const CadPolygon& b, double tolerance,
							const VertexIndex* bIds = nullptr);
	// The contour meets the line at the vertex without crossing it.
	static bool IsVertexTouching(const CadPolygon& contour, Int32 index, const LinearEquation& line,
								 double tolerance);
	static Int32 GetMaxVertexId(const CadPolygon& polygon);
	// The tolerance the contour operations work with: the caller's, but never below what the rounding
	// of a computed crossing at the polygons' coordinates needs (a crossing must lie on both edges).
	static double WorkingTolerance(double tolerance, const CadPolygon& a, const CadPolygon* b = nullptr);
	// Deletes the repeated vertices (zero-length edges) of a closed polygon's contours: such an edge
	// has no side, and a crossing at it would be taken for a touch.
	static void DropZeroLengthEdges(CadPolygon& polygon, double tolerance);

	// Appends the vertices after start (step +1 or -1) to target until the walk comes back to the
	// target's first vertex (true) or reaches an entry of the list (false, position set to it; the
	// end when the walk found neither).
	static bool TraceContour(const CadPolygon& source, Int32 start, Int32 step, CadPolygon& target,
							 IntersectList& list, double tolerance, IntersectList::Iterator& position,
							 const CrossingIndex* index = nullptr);
	static bool TraceFromEntry(InterPoint& entry, CadPolygon& source, Int32 step, CadPolygon& target,
							   IntersectList& list, double tolerance, IntersectList::Iterator& position);
	static bool TraceFromEntrySide(InterPoint& entry, UInt32 side, CadPolygon& source, Int32 step,
								   CadPolygon& target, IntersectList& list, double tolerance,
								   IntersectList::Iterator& position);

	// 16 when a leaves b's outside for its inside at the entry, 1 when it leaves b, 0 undecided.
	static Int32 ClassifyOutgoingEdge(const InterPoint& entry, const CadPolygon& a, const CadPolygon& b,
									  double tolerance);
	// The same with a classifier prepared from b.
	static Int32 ClassifyOutgoingEdge(const InterPoint& entry, const CadPolygon& a, const CadPolygon& b,
									  const PointClassifier& bClassifier, double tolerance,
									  const VertexIndex* aIds = nullptr);
	// The subject's edges at the entry lie both inside the clip or both outside it: the clip's outline
	// crosses the subject's twice there, closer than the tolerance (a part of the clip thinner than it).
	static bool IsSubjectTouchOnly(const InterPoint& entry, const CadPolygon& subject,
								   const PointClassifier& clip, double tolerance,
								   const VertexIndex* subjectIds = nullptr);
	// The polygon's outline meets the line at the entry without crossing it.
	static bool IsEntryOutside(const InterPoint& entry, const CadPolygon& polygon, const LinearEquation& line,
							   double tolerance);

	static CadPoint GetEdgeMidpoint(const CadPolygon& contour, Int32 index, Int32 step);
	static EdgeRecord GetEdgeRecord(const CadPolygon& contour, Int32 index);
	// Makes every polygon of the list that the polygon contains one of its holes.
	static void AdoptContainedPolygons(CadPolygon& polygon, PolyList& list, double tolerance);

	// The subject and clip outlines are changed (orientation, inserted vertices, ids).
	static void ClipContour(CadPolygon& subject, CadPolygon& clip, PolyList* inside, PolyList* outside,
							double tolerance);
	// One step of splitting a self-crossing outline: true when pieces went to the list.
	static bool SplitAtFirstSelfCrossing(const CadPolygon& polygon, PolyList& list, double tolerance);

	// By x, then by y, each compared with the tolerance. Not a strict weak order: only for comparing
	// two points, never as a sort key.
	struct PointOrder {
		double tolerance;
		bool operator()(const CadPoint& a, const CadPoint& b) const;
	};
};

}  // namespace morvanix
