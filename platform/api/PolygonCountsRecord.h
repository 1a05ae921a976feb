// The four counts of a host polygon held in an element record: coordinates, contours, arcs and a
// fourth word of the host's.
#pragma once

#include "platform/gsroot/GSTypes.h"

struct PolygonCountsRecord {
	Int32 coordinateCount;
	Int32 contourCount;
	Int32 arcCount;
	UInt32 word;
};
static_assert(sizeof(PolygonCountsRecord) == 16, "");
