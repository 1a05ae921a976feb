/*
 * Wraps a host pixel map: size and pixel address are asked of the map on each call, and the
 * destructor deletes it.
 */
#include "framework/library/Image.h"

#include "platform/gx/PixMap.h"

namespace morvanix {

Image::Image(GSPixMap* pixMap) : pixMap_(pixMap)
{
}

Image::~Image()
{
	GX::DeletePixMap(pixMap_);
}

Int32 Image::GetWidth() const
{
	return GX::GetPixMapWidth(pixMap_);
}

Int32 Image::GetHeight() const
{
	return GX::GetPixMapHeight(pixMap_);
}

const UInt8* Image::GetPixels() const
{
	return static_cast<const UInt8*>(GX::GetPixMapBaseAddress(pixMap_));
}

}  // namespace morvanix
