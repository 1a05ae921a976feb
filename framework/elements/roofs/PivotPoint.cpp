/*
 * Builds pivot vertices either with an all-zero pivot record or with a copy of a given one.
 */
#include "framework/elements/roofs/PivotPoint.h"

#include <cstring>

namespace morvanix {

PivotPoint::PivotPoint() : PolyPoint()
{
	std::memset(&record, 0, sizeof record);
}

PivotPoint::PivotPoint(const PivotRecord& given, const CadPoint& point, double angle, Int32 vertexId)
	: PolyPoint(point, angle, vertexId), record(given)
{
}

}  // namespace morvanix
