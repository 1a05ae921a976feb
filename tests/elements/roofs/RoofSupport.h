// Roof records and polygons for the roof tests.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "framework/geometry/polygons/CadPolygon.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/RoofRecords.h"

namespace rooftest {

// Builds zeroed host records and closed polygons for the roof tests, and gives typed views of a
// record. The casts return references into the same storage, so a write through one changes the
// ElementRecord it came from.
inline ElementRecord RoofRecord(Int32 kind)
{
	ElementRecord record;
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.head.typeID = 9;
	reinterpret_cast<ShelterElementRecord&>(record).kind = kind;
	return record;
}

inline RoofElementRecord& AsRoof(ElementRecord& record)
{
	return reinterpret_cast<RoofElementRecord&>(record);
}

inline PolyRoofElementRecord& AsPolyRoof(ElementRecord& record)
{
	return reinterpret_cast<PolyRoofElementRecord&>(record);
}

struct XY {
	double x, y;
};

// A closed contour of plain vertices.
inline std::unique_ptr<morvanix::CadPolygon> Contour(const std::vector<XY>& points)
{
	std::unique_ptr<morvanix::CadPolygon> polygon(
		new morvanix::CadPolygon(static_cast<Int32>(points.size()), 0, true));
	// Ids are raised before use, so they run from 1 in the order of the points: three points get
	// 1, 2 and 3.
	Int32 id = 0;
	for (const XY& p : points)
		polygon->Append(new morvanix::PolyPoint(morvanix::CadPoint(p.x, p.y, 0.0), 0.0, ++id));
	return polygon;
}

}  // namespace rooftest
