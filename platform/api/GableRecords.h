// The host's gable: one cutting plane of a wall, column, beam or library-part element, kept in the
// element memo's gable handle (byte 20) as consecutive 88-byte records. The framework keeps the
// record whole; the stand-in host reads only the plane for its project files.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

struct GableRecord {
	double xCoeff;  // the plane a x + b y + c z = d
	double yCoeff;
	double zCoeff;
	double pCoeff;
	double a;  // the cut's outline corners
	double b;
	double c;
	double d;
	double e;
	double f;
	Int32 flags;
	Int32 reserved;
};
static_assert(offsetof(GableRecord, pCoeff) == 24, "");
static_assert(offsetof(GableRecord, flags) == 80, "");
static_assert(sizeof(GableRecord) == 88, "");
