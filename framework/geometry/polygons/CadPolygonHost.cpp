// Exchange of polygons with the host geometry module's polygon record.
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "framework/geometry/polygons/VertexBatch.h"
#include "platform/geometry/Polygon2DData.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

using Geometry::Polygon2DData;
using Geometry::PolyArcRec;

// The record's arrays until they are handed to it: whatever is still held is freed.
class HostArrays {
public:
	enum Array { Coordinates, Arcs, VertexData, Extra, ContourEnds, ArrayCount };

	~HostArrays()
	{
		for (GSHandle& handle : handles)
			BMKillHandle(&handle);
	}

	// False when the host has no memory for it.
	bool Allocate(Array array, std::size_t bytes)
	{
		handles[array] = BMAllocateHandle(static_cast<GSSize>(bytes), BMFlagClear, 0);
		return handles[array] != nullptr;
	}

	template <class T>
	T* Items(Array array) const
	{
		return reinterpret_cast<T*>(*handles[array]);
	}

	GSHandle Release(Array array)
	{
		GSHandle handle = handles[array];
		handles[array] = nullptr;
		return handle;
	}

private:
	GSHandle handles[ArrayCount] = {};
};

// True when the handle holds elements 0 ... count of the size (a record with no elements may have
// no handle).
bool Holds(GSHandle handle, Int32 count, GSSize elementSize)
{
	if (count < 0)
		return false;
	if (count == 0 && handle == nullptr)
		return true;
	return handle != nullptr && BMGetHandleSize(handle) >= (static_cast<GSSize>(count) + 1) * elementSize;
}

}  // namespace

bool CadPolygon::ToHostPolygon(const CadPolygon& polygon, Geometry::Polygon2DData& out)
{
	CadPolygon oriented(polygon);
	oriented.Orient(2, true, true);

	// Sized from the contours actually written: a sub-polygon's own holes count too, empty contours
	// none.
	std::vector<const CadPolygon*> contours;
	if (oriented.GetCount() > 0)
		contours.push_back(&oriented);
	for (Int32 s = 0; s < oriented.GetSubPolygonCount(); ++s) {
		const CadPolygon* hole = oriented.GetSubPolygon(s);
		if (hole->GetCount() > 0)
			contours.push_back(hole);
	}
	std::size_t coordinateCount = 0;
	std::size_t arcCount = 0;
	for (const CadPolygon* contour : contours) {
		coordinateCount += static_cast<std::size_t>(contour->GetCount()) + 1;
		arcCount += static_cast<std::size_t>(contour->GetArcCount(true));
	}

	HostArrays arrays;
	if (!arrays.Allocate(HostArrays::Coordinates, (coordinateCount + 1) * sizeof(HostCoord2D)) ||
		!arrays.Allocate(HostArrays::Arcs, (arcCount + 1) * sizeof(PolyArcRec)) ||
		!arrays.Allocate(HostArrays::VertexData, (coordinateCount + 1) * sizeof(Int32)) ||
		!arrays.Allocate(HostArrays::Extra, sizeof(Int32)) ||
		!arrays.Allocate(HostArrays::ContourEnds, (contours.size() + 1) * sizeof(Int32)))
		return false;

	HostCoord2D* coordinates = arrays.Items<HostCoord2D>(HostArrays::Coordinates);
	PolyArcRec* arcs = arrays.Items<PolyArcRec>(HostArrays::Arcs);
	Int32* vertexData = arrays.Items<Int32>(HostArrays::VertexData);
	Int32* contourEnds = arrays.Items<Int32>(HostArrays::ContourEnds);
	Int32 coordinate = 0;
	Int32 arc = 0;
	Int32 contourIndex = 0;
	for (const CadPolygon* contour : contours) {
		// Vertex 0 comes again at the end, so that its arc closes the contour.
		for (Int32 i = 0; i <= contour->GetCount(); ++i) {
			const PolyPoint& vertex = *contour->GetVertex(i);
			++coordinate;
			coordinates[coordinate] = {vertex.GetX(), vertex.GetY()};
			if (i > 0 && vertex.IsArc())
				arcs[++arc] = {coordinate - 1, coordinate, vertex.GetAngle()};
			vertexData[coordinate] = vertex.GetVertexId();
		}
		contourEnds[++contourIndex] = coordinate;
	}

	Geometry::InitPolygon2DData(&out);
	out.nVertices = coordinate;
	out.vertices = arrays.Release(HostArrays::Coordinates);
	out.nArcs = arc;
	out.arcs = arrays.Release(HostArrays::Arcs);
	out.nContours = contourIndex;
	out.contourEnds = arrays.Release(HostArrays::ContourEnds);
	out.vertexData = arrays.Release(HostArrays::VertexData);
	out.vertexDataSize = sizeof(Int32);
	out.extraData = arrays.Release(HostArrays::Extra);

	Geometry::Box2DData box;
	Geometry::GetPolygon2DDataBoundBox(out, &box);
	Geometry::OrientPolygon2DData(&out);
	out.status |= Geometry::Polygon2DBoxValid | Geometry::Polygon2DOriented | Geometry::Polygon2DComplete;
	out.boundBox = box;
	return true;
}

bool CadPolygon::FromHostPolygon(const Geometry::Polygon2DData& data, CadPolygon& target)
{
	const Int32 coordinateCount = data.nVertices;
	if (!Holds(data.vertices, coordinateCount, sizeof(HostCoord2D)) || !Holds(data.arcs, data.nArcs, sizeof(PolyArcRec)) ||
		!Holds(data.contourEnds, data.nContours, sizeof(Int32)))
		return false;
	const bool hasIds = data.vertexData != nullptr;
	if (hasIds && (data.vertexDataSize < static_cast<Int32>(sizeof(Int32)) ||
				   !Holds(data.vertexData, coordinateCount, data.vertexDataSize)))
		return false;

	// Every index the record names must be one of its coordinates.
	const Int32* ends = data.nContours > 0 ? reinterpret_cast<const Int32*>(*data.contourEnds) : nullptr;
	for (Int32 c = 1; c <= data.nContours; ++c) {
		if (ends[c] < 1 || ends[c] > coordinateCount)
			return false;
	}
	// A coordinate that is no number, or no finite one, makes a vertex of no place.
	const HostCoord2D* coords = coordinateCount > 0 ? reinterpret_cast<const HostCoord2D*>(*data.vertices) : nullptr;
	for (Int32 v = 1; v <= coordinateCount; ++v) {
		if (!std::isfinite(coords[v].x) || !std::isfinite(coords[v].y))
			return false;
	}
	// The edge value of each coordinate: the angle of the last arc ending there.
	std::vector<double> angles(static_cast<std::size_t>(coordinateCount) + 1, 0.0);
	const PolyArcRec* arcs = data.nArcs > 0 ? reinterpret_cast<const PolyArcRec*>(*data.arcs) : nullptr;
	for (Int32 a = 1; a <= data.nArcs; ++a) {
		// An angle that is no number would make an edge of no shape.
		if (arcs[a].begIndex < 1 || arcs[a].begIndex > coordinateCount || arcs[a].endIndex < 1 ||
			arcs[a].endIndex > coordinateCount || !std::isfinite(arcs[a].arcAngle))
			return false;
		angles[static_cast<std::size_t>(arcs[a].endIndex)] = arcs[a].arcAngle;
	}

	target.Clear();
	// The vertices from a few shared host blocks, not one each.
	VertexBatch batch(coordinateCount);
	// The first contour starts after coordinate 0, whatever element 0 of the ends holds.
	Int32 previousEnd = 0;
	for (Int32 c = 1; c <= data.nContours; ++c) {
		CadPolygon* destination = c == 1 ? &target : target.AddSubPolygon();
		// The handles are re-read for every contour: adding a sub-polygon allocates.
		const HostCoord2D* coordinates = reinterpret_cast<const HostCoord2D*>(*data.vertices);
		const char* vertexData = hasIds ? *data.vertexData : nullptr;
		auto append = [&](Int32 v) {
			Int32 id = 0;
			if (vertexData != nullptr)
				std::memcpy(&id, vertexData + static_cast<GSSize>(v) * data.vertexDataSize, sizeof(Int32));
			destination->Append(new PolyPoint(CadPoint(coordinates[v], 0.0), angles[static_cast<std::size_t>(v)], id));
		};
		// The contour's first coordinate is skipped: its repetition at the end, which carries the arc
		// of the closing edge, becomes vertex 0.
		const Int32 last = ends[c];
		if (last >= previousEnd + 2) {
			append(last);
			for (Int32 v = previousEnd + 2; v < last; ++v)
				append(v);
		}
		previousEnd = last;
	}
	return target.IsValid(false);
}

}  // namespace morvanix
