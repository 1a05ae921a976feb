// Edge offset through the host geometry module.
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/geometry/Polygon2DData.h"
#include "platform/gsroot/VAArray.h"

namespace morvanix {

namespace {

using Geometry::Polygon2DData;

// The host record and the host's result array with its records, freed on every way out.
class HostOffset {
public:
	HostOffset() : results(GS::vaManager.New<Polygon2DData>()) { Geometry::InitPolygon2DData(&host); }
	~HostOffset()
	{
		Geometry::FreePolygon2DData(&host);
		for (Int32 m = 1; m <= results->GetCount(); ++m)
			Geometry::FreePolygon2DData(&(*results)[m]);
		GS::vaManager.Delete(results);
	}
	HostOffset(const HostOffset&) = delete;
	HostOffset& operator=(const HostOffset&) = delete;

	Polygon2DData host;
	GS::VAArray<Polygon2DData>* results;
};

bool SameEdgeValue(double a, double b)
{
	if (!IsArcAngle(a) || !IsArcAngle(b))
		return !IsArcAngle(a) && !IsArcAngle(b);
	return a - b <= 1e-5 && b - a <= 1e-5;
}

// The host's edge (from coordinate j to j + 1) of contour number hostContour that is the edge, in
// either direction, with the same arc; 0 when there is none.
Int32 FindHostEdge(const Polygon2DData& host, Int32 hostContour, const PolyEdge& edge)
{
	if (hostContour > host.nContours)
		return 0;
	const Int32* ends = reinterpret_cast<const Int32*>(*host.contourEnds);
	const HostCoord2D* coordinates = reinterpret_cast<const HostCoord2D*>(*host.vertices);
	std::vector<double> angles(static_cast<std::size_t>(host.nVertices) + 1, 0.0);
	const Geometry::PolyArcRec* arcs = host.nArcs > 0 ? reinterpret_cast<const Geometry::PolyArcRec*>(*host.arcs) : nullptr;
	for (Int32 a = 1; a <= host.nArcs; ++a)
		angles[static_cast<std::size_t>(arcs[a].endIndex)] = arcs[a].arcAngle;

	const double angle = edge.GetAngle();
	const Int32 first = hostContour == 1 ? 1 : ends[hostContour - 1] + 1;
	for (Int32 j = first; j < ends[hostContour]; ++j) {
		const CadPoint p(coordinates[j], 0.0);
		const CadPoint q(coordinates[j + 1], 0.0);
		const double hostAngle = angles[static_cast<std::size_t>(j) + 1];
		if (edge.Start().IsEqual2D(p, 1e-5) && edge.End().IsEqual2D(q, 1e-5) && SameEdgeValue(hostAngle, angle))
			return j;
		if (edge.End().IsEqual2D(p, 1e-5) && edge.Start().IsEqual2D(q, 1e-5) && SameEdgeValue(hostAngle, -angle))
			return j;
	}
	return 0;
}

}  // namespace

bool CadPolygon::OffsetEdge(PolyList& out, Int32 index, double distance, Int32 contour) const
{
	HostOffset offset;
	const CadPolygon* shape = contour == 0 ? this : GetSubPolygon(contour - 1);
	// An empty contour has no edge; the record leaves it out.
	if (shape->GetCount() == 0)
		return !out.IsEmpty();
	// Wrapped first, so that index - 1 cannot overflow.
	const Int32 end = shape->WrapIndex(index);
	const PolyEdge edge(*shape->GetVertex(end - 1), *shape->GetVertex(end));

	if (!ToHostPolygon(*this, offset.host))
		return false;

	// The contour's number in the record: the non-empty contours before it, plus one.
	Int32 hostContour = 1;
	if (contour > 0) {
		hostContour += GetCount() > 0 ? 1 : 0;
		for (Int32 s = 0; s < contour - 1; ++s)
			hostContour += GetSubPolygon(s)->GetCount() > 0 ? 1 : 0;
	}
	const Int32 hostEdge = FindHostEdge(offset.host, hostContour, edge);
	if (hostEdge == 0)
		return !out.IsEmpty();

	// The host moves an edge to its left, into the area.
	if (Geometry::OffsetPolygon2DDataEdge(offset.host, hostEdge, -distance, offset.results) != 0)
		return !out.IsEmpty();
	for (Int32 m = 1; m <= offset.results->GetCount(); ++m) {
		CadPolygon piece(5, 0, true);
		if (FromHostPolygon((*offset.results)[m], piece) && piece.IsValid(false))
			out.Append(piece.Clone());
	}
	return !out.IsEmpty();
}

}  // namespace morvanix
