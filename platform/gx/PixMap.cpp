/*
 * Keeps each pixel map as a heap object behind a pointer whose struct the header only declares, so
 * callers reach its size, resolution and bytes through these functions. Creation and deletion keep
 * a live count in step, and two one-shot switches force failures; all three are plain globals
 * without a lock.
 */
#include "platform/gx/PixMap.h"

#include <new>
#include <vector>

struct GSPixMap {
	Int32 width;
	Int32 height;
	double hResolution;
	double vResolution;
	std::vector<UInt8> pixels;
};

namespace {

Int64 livePixMaps = 0;
bool failCreate = false;
bool failBaseAddress = false;

}  // namespace

namespace GX {

GSPixMap* CreatePixMap(Int32 width, Int32 height, double hResolution, double vResolution)
{
	// The switch clears itself as it fires, before the size is looked at, so a call with a bad
	// size uses it up too.
	if (failCreate) {
		failCreate = false;
		return nullptr;
	}
	if (width < 1 || height < 1)
		return nullptr;
	GSPixMap* pixMap = new (std::nothrow) GSPixMap{width, height, hResolution, vResolution, {}};
	if (pixMap == nullptr)
		return nullptr;
	try {
		// Widened before multiplying: 32767 x 32767 x 4 is 4294705156, more than an Int32 holds.
		pixMap->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
	} catch (const std::bad_alloc&) {
		// Not counted yet, so DeletePixMap would lower the count wrongly here.
		delete pixMap;
		return nullptr;
	}
	++livePixMaps;
	return pixMap;
}

void* GetPixMapBaseAddress(GSPixMap* pixMap)
{
	if (pixMap == nullptr)
		return nullptr;
	if (failBaseAddress) {
		failBaseAddress = false;
		return nullptr;
	}
	return pixMap->pixels.data();
}

void DeletePixMap(GSPixMap* pixMap)
{
	if (pixMap == nullptr)
		return;
	delete pixMap;
	--livePixMaps;
}

Int32 GetPixMapWidth(const GSPixMap* pixMap)
{
	return pixMap != nullptr ? pixMap->width : 0;
}

Int32 GetPixMapHeight(const GSPixMap* pixMap)
{
	return pixMap != nullptr ? pixMap->height : 0;
}

double GetPixMapHResolution(const GSPixMap* pixMap)
{
	return pixMap != nullptr ? pixMap->hResolution : 0.0;
}

double GetPixMapVResolution(const GSPixMap* pixMap)
{
	return pixMap != nullptr ? pixMap->vResolution : 0.0;
}

Int32 GetPixMapRowBytes(const GSPixMap* pixMap)
{
	return pixMap != nullptr ? pixMap->width * 4 : 0;
}

}  // namespace GX

namespace GXTest {

Int64 LivePixMapCount()
{
	return livePixMaps;
}

void FailNextCreate(bool on)
{
	failCreate = on;
}

void FailNextBaseAddress(bool on)
{
	failBaseAddress = on;
}

}  // namespace GXTest
