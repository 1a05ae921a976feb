// A vertex of a roof polygon that carries the host's per-vertex edge record, roof value and
// material.
#pragma once

#include "framework/geometry/polygons/PolyPoint.h"
#include "framework/model/attributes/Finish.h"
#include "platform/api/RoofRecords.h"

namespace morvanix {

class RoofPoint : public PolyPoint {
public:
	// Every field 0.
	RoofPoint();
	RoofPoint(const PolyPoint& point, const RoofEdgeRecord& edge, Int32 roofValue, Int32 material);
	RoofPoint(const RoofPoint& other) = default;
	RoofPoint& operator=(const RoofPoint& other) = default;

	PolyPoint* Clone() const override { return new RoofPoint(*this); }

	Finish GetFinish() const { return Finish(static_cast<Int16>(material)); }

	RoofEdgeRecord edge;
	Int32 roofValue;
	Int32 material;
};

}  // namespace morvanix
