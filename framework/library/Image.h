// A raster image over a host pixel map, which it owns: the map is deleted with the image.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

struct GSPixMap;

namespace morvanix {

class Image : public GS::HostAllocated {
public:
	// Takes over the pixel map (null: an empty image).
	explicit Image(GSPixMap* pixMap);
	~Image();
	Image(const Image&) = delete;
	Image& operator=(const Image&) = delete;

	GSPixMap* GetPixMap() const { return pixMap_; }
	Int32 GetWidth() const;
	Int32 GetHeight() const;
	// The first byte of the pixels (4 a pixel, rows packed); null for an empty image.
	const UInt8* GetPixels() const;

private:
	GSPixMap* pixMap_;
};

}  // namespace morvanix
