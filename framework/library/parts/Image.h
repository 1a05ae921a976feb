// A raster image kept in two forms that follow each other: the encoded bytes of a file format
// (PNG, JPEG, or bytes of a format nobody here reads) and the decoded host image, with a pixel
// map made from it on demand.
#pragma once

#include "framework/core/memory/MemoryBlock.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

struct GSPixMap;

namespace GX {
class Image;
}

namespace morvanix {

class DataFile;
class File;
class String;

// A rectangle of screen pixels.
struct ScreenRect {
	Int16 left = 0;
	Int16 top = 0;
	Int16 right = 0;
	Int16 bottom = 0;
};

class Image : public GS::HostAllocated {
public:
	Image();
	// A duplicate of the block's handle becomes the encoded data; with take set the block gives
	// its handle up instead.
	explicit Image(const MemoryBlock& encoded);
	Image(MemoryBlock& encoded, bool take);
	// The bytes the file gives (read from its start) become the encoded data.
	explicit Image(DataFile& file);
	// Takes over the pixel map (null: an empty image) and decodes an image from it.
	explicit Image(GSPixMap* pixMap);
	// The encoded bytes and the decoded image; no pixel map.
	Image(const Image& other);
	Image& operator=(const Image&) = delete;
	virtual ~Image();
	virtual Image* Clone() const;

	bool IsEmpty() const;
	// The encoded data, made now from the image in its own file type and depth when there is none.
	const MemoryBlock& GetEncodedData();
	// The same, made in the given file type (0 or below: the image's own).
	const MemoryBlock& GetEncodedData(Int32 fileType);
	// The cached pixel map, made from the image on first use; the image keeps it.
	GSPixMap* GetPixMap();

	Int32 GetDPIX() const;
	Int32 GetDPIY() const;
	void SetDPIX(Int32 dpi, bool both);
	void SetDPIY(Int32 dpi, bool both);
	Int32 GetColorDepth() const;
	ScreenRect GetBounds() const;

	// Replaces everything: the handle (taken over) becomes the encoded data and is decoded when
	// its type is known.
	void SetEncodedData(GSHandle handle);
	// Replaces everything by the pixel map (taken over).
	void SetPixMap(GSPixMap* pixMap);

	// Resamples into the rectangle; keeping the aspect shrinks it to the image's proportions with
	// its top-left fixed, and the rectangle tells the result.
	bool Stretch(ScreenRect& destination, bool keepAspect);

	bool WriteToFile(const File& file) const;
	// In the file type known for the MIME type; false, writing nothing, when none is.
	bool WriteToFile(const File& file, const String& mimeType, Int16 colorDepth) const;

private:
	void Clear();

	GX::Image* image_ = nullptr;
	MemoryBlock encoded_;
	GSPixMap* pixMap_ = nullptr;
};

}  // namespace morvanix
