// A vertex of a multi-plane roof's pivot polygon that carries the host's 28-byte pivot record of
// the edge ending at it, kept whole.
#pragma once

#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/api/RoofRecords.h"

namespace morvanix {

class PivotPoint : public PolyPoint {
public:
	// A zero record.
	PivotPoint();
	PivotPoint(const PivotRecord& record, const CadPoint& point, double angle, Int32 vertexId);
	PivotPoint(const PivotPoint& other) = default;
	PivotPoint& operator=(const PivotPoint& other) = default;

	PolyPoint* Clone() const override { return new PivotPoint(*this); }
	virtual PivotRecord* GetPivotData() { return &record; }
	const PivotRecord& GetPivotRecord() const { return record; }

private:
	PivotRecord record;
};

}  // namespace morvanix
