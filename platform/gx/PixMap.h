// The host's pixel maps: a width x height raster at a resolution, 4 bytes a pixel, rows packed.
// Tests can make the next creation or the next base-address query fail, and count the live maps.
#pragma once

#include "platform/gsroot/GSTypes.h"

struct GSPixMap;

namespace GX {

// A new pixel map (zero-filled); null when it cannot be made (a size below 1 too).
GSPixMap* CreatePixMap(Int32 width, Int32 height, double hResolution, double vResolution);
// The first byte of its pixels; null for null or when the query is made to fail.
void* GetPixMapBaseAddress(GSPixMap* pixMap);
// Null does nothing.
void DeletePixMap(GSPixMap* pixMap);

Int32 GetPixMapWidth(const GSPixMap* pixMap);
Int32 GetPixMapHeight(const GSPixMap* pixMap);
double GetPixMapHResolution(const GSPixMap* pixMap);
double GetPixMapVResolution(const GSPixMap* pixMap);
// Bytes a row (width x 4).
Int32 GetPixMapRowBytes(const GSPixMap* pixMap);

}  // namespace GX

namespace GXTest {

Int64 LivePixMapCount();
void FailNextCreate(bool on);
void FailNextBaseAddress(bool on);

}  // namespace GXTest
