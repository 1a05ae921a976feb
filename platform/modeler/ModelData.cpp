/*
 * Derives the secondary data of a model snapshot from its primary lists: vertices in model
 * coordinates, the faces on each edge, a flat list of face edges and convex pieces. Complete does
 * this body by body and has to run again after vertices, edges, polygons or a matrix change.
 * Earlier results are cleared first, so a repeated run does not add to them.
 */
#include "platform/modeler/ModelData.h"

#include <cstdlib>

namespace GSModeler {

namespace {

// The matrix is stored row by row, four entries each, with the translation as the fourth: entries
// 3, 7 and 11.
HostCoord3D Moved(const HostTransform3x4& matrix, const HostCoord3D& p)
{
	const double* m = matrix.tmx;
	return HostCoord3D{m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
					   m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

// The vertex a signed edge reference starts from; 0 for a reference outside the body.
Int32 StartOf(const ModelBodyData& body, Int32 reference)
{
	// For an edge from vertex 4 to vertex 7, a positive reference starts at 4 and a negative one,
	// which runs the edge backwards, at 7.
	const std::size_t edge = static_cast<std::size_t>(std::abs(reference));
	if (edge < 1 || edge > body.edges.size())
		return 0;
	const ModelEdgeData& data = body.edges[edge - 1];
	return reference > 0 ? data.vertex1 : data.vertex2;
}

// One piece holding the whole outline when the face has no holes and turns left about its normal
// at every corner. Measured in the body's own frame,
// where its normals are.
void FindConvexPieces(const ModelBodyData& body, ModelPolygonData& polygon)
{
	std::vector<Int32> ring;
	for (Int32 reference : polygon.edges) {
		// A 0 separates contours, so the face may have a hole. Here, as at the other early
		// returns, the polygon is left without pieces.
		if (reference == 0)
			return;
		const Int32 vertex = StartOf(body, reference);
		if (vertex < 1 || static_cast<std::size_t>(vertex) > body.vertices.size())
			return;
		ring.push_back(vertex);
	}
	if (ring.size() < 3)
		return;
	const std::size_t v = static_cast<std::size_t>(std::abs(polygon.vector));
	if (v < 1 || v > body.vectors.size())
		return;
	// A negative vector number means the reversed normal, so the sense of a left turn is reversed
	// with it.
	const double turn = polygon.vector < 0 ? -1.0 : 1.0;
	const HostCoord3D& normal = body.vectors[v - 1];
	const std::size_t n = ring.size();
	int sign = 0;
	for (std::size_t i = 0; i < n; ++i) {
		const HostCoord3D& a = body.vertices[static_cast<std::size_t>(ring[i]) - 1];
		const HostCoord3D& b = body.vertices[static_cast<std::size_t>(ring[(i + 1) % n]) - 1];
		// The modulo closes the ring: with 4 corners, i = 3 takes corners 3, 0 and 1.
		const HostCoord3D& c = body.vertices[static_cast<std::size_t>(ring[(i + 2) % n]) - 1];
		const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
		const double vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
		const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
		// Positive for a left turn: (0,0), (1,0), (1,1) in the plane with normal (0, 0, 1) gives
		// the cross product (0, 0, 1) and dot 1.
		const double dot = turn * (cx * normal.x + cy * normal.y + cz * normal.z);
		// The small tolerance lets corners on a straight line pass despite rounding.
		if (dot < -1e-12)
			return;
		if (dot > 1e-12)
			sign = 1;
	}
	// sign is still 0 when no corner really turns, as with points on one line; such a face gets no
	// piece.
	if (sign != 0)
		polygon.convex.push_back(ring);
}

}  // namespace

void ModelData::Complete()
{
	for (ModelBodyData& body : bodies) {
		body.modelVertices.clear();
		body.modelVertices.reserve(body.vertices.size());
		for (const HostCoord3D& vertex : body.vertices)
			body.modelVertices.push_back(Moved(body.transform, vertex));
		// Reset before the polygons are visited, since 0 marks a free place in the loop below.
		for (ModelEdgeData& edge : body.edges)
			edge.polygon1 = edge.polygon2 = 0;
		body.faceEdges.clear();
		for (std::size_t p = 0; p < body.polygons.size(); ++p) {
			ModelPolygonData& polygon = body.polygons[p];
			// Counts from 1: with 5 entries already in faceEdges, this polygon starts at 6. The
			// zeros between contours are copied and counted too.
			polygon.firstFaceEdge = static_cast<Int32>(body.faceEdges.size()) + 1;
			body.faceEdges.insert(body.faceEdges.end(), polygon.edges.begin(), polygon.edges.end());
			for (Int32 reference : polygon.edges) {
				const std::size_t e = static_cast<std::size_t>(std::abs(reference));
				if (e < 1 || e > body.edges.size())
					continue;
				ModelEdgeData& edge = body.edges[e - 1];
				// The first two different faces in list order take the places. A face that meets
				// the edge twice is entered once, and a third face is not recorded.
				if (edge.polygon1 == 0)
					edge.polygon1 = static_cast<Int32>(p) + 1;
				else if (edge.polygon2 == 0 && edge.polygon1 != static_cast<Int32>(p) + 1)
					edge.polygon2 = static_cast<Int32>(p) + 1;
			}
			polygon.convex.clear();
			FindConvexPieces(body, polygon);
		}
	}
}

const ModelBodyData* ModelData::GetBody(Int32 number) const
{
	if (number < 1 || static_cast<std::size_t>(number) > bodies.size())
		return nullptr;
	return &bodies[static_cast<std::size_t>(number) - 1];
}

}  // namespace GSModeler
