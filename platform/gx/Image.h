// The host's raster images: decoded from and encoded to PNG and JPEG, with a file type, a colour
// depth (8 grey, 24 RGB, 32 RGBA) and a resolution. Pixels are kept as RGBA, 4 bytes a pixel, rows
// packed, as pixel maps hold them.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/io/FileTypeManager.h"

#include <vector>

struct GSPixMap;

namespace IO {
class Location;
}

namespace GX {

constexpr GSErrCode ErrUnknownType = static_cast<GSErrCode>(0x810B0001u);
constexpr GSErrCode ErrBadImageData = static_cast<GSErrCode>(0x810B0002u);
constexpr GSErrCode ErrEncodeFailed = static_cast<GSErrCode>(0x810B0003u);
constexpr GSErrCode ErrWriteFailed = static_cast<GSErrCode>(0x810B0004u);

// Neither side of a decoded image may pass this.
constexpr Int32 MaxImageSide = 32767;

class ImageBase {
public:
	// The file type of encoded bytes by their signature: FTM::PNGType, FTM::JPEGType, else
	// FTM::UnknownType (null or short data too).
	static FTM::TypeID GetType(GSConstHandle data);
	static FTM::TypeID GetType(const void* bytes, GSSize size);
};

class Image : public ImageBase {
public:
	// The empty image.
	Image() = default;
	// Decodes the handle's bytes as the given type; a failure (unknown type, damaged or truncated
	// data, a side over MaxImageSide) leaves the image empty and GetLastError tells why.
	Image(GSConstHandle data, FTM::TypeID type);
	Image(const void* bytes, GSSize size, FTM::TypeID type);
	// A 32-bit PNG image of the pixel map's pixels and resolution (empty for null).
	explicit Image(const GSPixMap* pixMap);

	bool IsEmpty() const { return width_ == 0 || height_ == 0; }
	GSErrCode GetLastError() const { return lastError_; }

	FTM::TypeID GetFileType() const { return fileType_; }
	Int32 GetWidth() const { return width_; }
	Int32 GetHeight() const { return height_; }
	Int32 GetColorDepth() const { return depth_; }
	Int32 GetDPIX() const { return dpiX_; }
	Int32 GetDPIY() const { return dpiY_; }
	void SetResolution(Int32 dpiX, Int32 dpiY);
	const std::vector<UInt8>& GetPixels() const { return pixels_; }

	// A new pixel map of the pixels at the image's resolution; null for an empty image or when
	// none can be made. The caller deletes it.
	GSPixMap* CreatePixMap() const;
	// Encodes in the type (PNG or JPEG) and depth (8, 24 or 32; JPEG keeps no alpha) into a new
	// handle the caller owns.
	GSErrCode Encode(FTM::TypeID type, Int32 depth, GSHandle* data) const;
	// Encodes first and writes the file only when that succeeded.
	GSErrCode WriteToFile(const IO::Location& location, FTM::TypeID type, Int32 depth) const;

private:
	void Decode(const UInt8* bytes, GSSize size, FTM::TypeID type);

	FTM::TypeID fileType_ = FTM::UnknownType;
	Int32 width_ = 0;
	Int32 height_ = 0;
	Int32 depth_ = 0;
	Int32 dpiX_ = 0;
	Int32 dpiY_ = 0;
	std::vector<UInt8> pixels_;
	GSErrCode lastError_ = NoError;
};

// Resamples the source map into the destination map (each pixel the area average of what it
// covers); false when either is null or has no pixels.
bool StretchPixMap(const GSPixMap* source, GSPixMap* destination);

}  // namespace GX
