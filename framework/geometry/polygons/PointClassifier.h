// Point classification against one polygon, prepared once for many points: the box, the edges and an
// index of them are taken from the polygon when the classifier is made.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/polygons/PlanEdgeTree.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class CadPolygon;

// Answers what CadPolygon::ClassifyPoint answers (1 outside, 4 on the boundary, 16 inside) as long as
// the polygon is not changed; it reads the polygon's vertices in place.
//
// A point within the tolerance of an edge is on the boundary. Any other point is inside when a ray
// from it crosses the outlines an odd number of times, every crossing of every edge counted: a vertex
// counts as above a level only when its y is greater, right of a line only when its x is greater, and
// an arc edge crosses as often as its chord, once more when the point lies between chord and arc.
// Each test is a comparison or the sign of one orientation, so that the count is that of an exact
// computation for any point clear of the boundary, however close crossings of different edges lie.
//
// Larger polygons get a grid of cells, each listing the edges whose box meets it, and for each vertical
// line between cell columns the levels where edges cross it, in order. A point's parity is then that
// of the point where its row meets the next such line (a count below it along the line) and of the
// edges of its own cell between the two: the work per point no longer grows with the polygon.
class PointClassifier {
public:
	explicit PointClassifier(const CadPolygon& polygon);
	PointClassifier(const PointClassifier&) = delete;
	PointClassifier& operator=(const PointClassifier&) = delete;

	Int32 Classify(const CadPoint& point, double tolerance) const;

	// One point, without preparing anything: one pass over the edges.
	static Int32 ClassifyOnce(const CadPolygon& polygon, const CadPoint& point, double tolerance);

	// The edges (straight, or arcs by their chords) for other plan searches over the same polygon.
	struct Edge {
		double ax, ay, bx, by;
		double minX, minY, maxX, maxY;  // the box of the edge, of the whole arc for an arc
		const PolyPoint* start;
		const PolyPoint* end;
		Int32 contour;  // 0 the outer contour, c sub-polygon c - 1
		Int32 arc;      // its circle in arcs, or -1
	};
	const std::vector<Edge>& GetEdges() const { return edges; }
	// Calls visit(edge index) for every edge whose box may come within the distance of the point (some
	// more than once); false when visit answers false.
	template <class Visit>
	bool ForEdgesNear(double x, double y, double distance, Visit visit) const;
	bool HasGrid() const { return columns > 0; }
	// The least of best and distance(edge index) over the edges that may lie nearer to the point than
	// the least found so far, found through a tree of the edges. Needs the grid.
	template <class Distance>
	double NearestEdge(double x, double y, double best, Distance distance) const;

private:
	struct ArcPart {
		double centreX, centreY, radius;
		bool bulgesRight;  // the arc lies right of its chord (a positive sweep)
		bool usable;       // a circle to go by
	};
	struct Crossing {
		double y;
		UInt32 edge;
	};

	void BuildGrid();
	Int32 Column(double x) const;
	Int32 Row(double y) const;
	bool OnBoundary(const CadPoint& point, double tolerance) const;
	bool EdgeHolds(const Edge& e, const CadPoint& point, double tolerance) const;
	bool LinearParity(double x, double y) const;
	bool GridParity(double x, double y) const;
	bool InSegment(const Edge& e, double x, double y, int side) const;

	std::unique_ptr<Cube> bounds;
	std::vector<Edge> edges;
	std::vector<ArcPart> arcs;

	// The grid: cell (i, j) spans lines[i] .. lines[i + 1] across and levels[j] .. levels[j + 1] up,
	// the outer ones open. cellStart/cellEdges list each cell's edges; lineStart/lineCrossings the
	// crossings of each inner vertical line, by level.
	Int32 columns = 0;
	Int32 rows = 0;
	std::vector<double> lines;
	std::vector<double> levels;
	std::vector<UInt32> cellStart;
	std::vector<UInt32> cellEdges;
	std::vector<UInt32> lineStart;
	std::vector<Crossing> lineCrossings;
	double tieBand = 0.0;
	double gridMinX = 0.0, gridMinY = 0.0, columnScale = 0.0, rowScale = 0.0;  // for the first guess of a cell
	// The edges in their order, for the nearest-edge search; made with the grid.
	PlanEdgeTree nearest;
};

template <class Visit>
bool PointClassifier::ForEdgesNear(double x, double y, double distance, Visit visit) const
{
	if (columns == 0) {
		for (UInt32 k = 0; k < edges.size(); ++k) {
			if (!visit(k))
				return false;
		}
		return true;
	}
	const Int32 i0 = Column(x - distance), i1 = Column(x + distance);
	const Int32 j0 = Row(y - distance), j1 = Row(y + distance);
	for (Int32 j = j0; j <= j1; ++j) {
		for (Int32 i = i0; i <= i1; ++i) {
			const std::size_t cell = static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(i);
			for (UInt32 s = cellStart[cell]; s < cellStart[cell + 1]; ++s) {
				if (!visit(cellEdges[s]))
					return false;
			}
		}
	}
	return true;
}

template <class Distance>
double PointClassifier::NearestEdge(double x, double y, double best, Distance distance) const
{
	return nearest.Nearest(x, y, best, distance);
}

}  // namespace morvanix
