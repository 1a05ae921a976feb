/*
 * Moves one picture between encoded bytes, a decoded host image and a pixel map. SetEncodedData
 * and SetPixMap each drop all three forms before storing a new one and decoding it, and most
 * constructors end in one of them. The missing forms are made and cached when a getter asks, which
 * is why those getters are not const. Measurements and file writing rely on the decoded image
 * alone.
 */
#include "framework/library/parts/Image.h"

#include "framework/core/files/DataFile.h"
#include "framework/core/files/File.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gx/Image.h"
#include "platform/gx/PixMap.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/Location.h"

#include <cmath>
#include <cstdlib>
#include <new>

namespace morvanix {

namespace {

// Turns the standard allocation failure into the host's exception, so callers meet the same type
// whether a handle or an image could not be made.
template <typename... Args>
GX::Image* NewHostImage(Args&&... args)
{
	try {
		return new GX::Image(std::forward<Args>(args)...);
	} catch (const std::bad_alloc&) {
		throw GS::OutOfMemoryException();
	}
}

}  // namespace

Image::Image() = default;

Image::Image(const MemoryBlock& encoded)
{
	GSHandle copy = nullptr;
	if (encoded.GetHandle() != nullptr && BMHandleToHandle(encoded.GetHandle(), &copy) != NoError)
		throw GS::OutOfMemoryException();
	SetEncodedData(copy);
}

Image::Image(MemoryBlock& encoded, bool take)
{
	GSHandle handle = nullptr;
	if (take)
		handle = encoded.Release();
	else if (encoded.GetHandle() != nullptr && BMHandleToHandle(encoded.GetHandle(), &handle) != NoError)
		throw GS::OutOfMemoryException();
	SetEncodedData(handle);
}

Image::Image(DataFile& file)
{
	const UInt32 length = file.GetLength();
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(length), BMFlagClear, 0);
	// An empty file may come back without a handle; only a null for a nonzero length is a failure.
	if (handle == nullptr && length > 0)
		throw GS::OutOfMemoryException();
	// Goes in as the bytes wanted and comes back as the bytes read; a failed read counts as none.
	UInt32 count = length;
	if (length > 0 && !file.Read(*handle, count))
		count = 0;
	// A short read keeps only what came, never the zeros behind it.
	if (count < length) {
		if (count == 0) {
			BMKillHandle(&handle);
		} else {
			// With 1000 bytes expected and 600 read, the handle is cut to 600. If that fails the
			// old handle is still ours, so it is freed before the throw.
			GSHandle shorter = BMReallocHandle(handle, static_cast<GSSize>(count), 0, 0);
			if (shorter == nullptr) {
				BMKillHandle(&handle);
				throw GS::OutOfMemoryException();
			}
			handle = shorter;
		}
	}
	SetEncodedData(handle);
}

Image::Image(GSPixMap* pixMap)
{
	SetPixMap(pixMap);
}

// The pixel map stays null here, so two images never delete the same one; the copy makes its own
// on demand.
Image::Image(const Image& other) : encoded_(other.encoded_)
{
	if (other.image_ != nullptr)
		image_ = NewHostImage(*other.image_);
}

Image::~Image()
{
	Clear();
}

Image* Image::Clone() const
{
	return new Image(*this);
}

void Image::Clear()
{
	delete image_;
	image_ = nullptr;
	encoded_.Attach(nullptr);
	GX::DeletePixMap(pixMap_);
	pixMap_ = nullptr;
}

// Judged by the decoded image only: bytes of an unknown format are kept, yet the image counts as
// empty.
bool Image::IsEmpty() const
{
	return image_ == nullptr || image_->IsEmpty();
}

const MemoryBlock& Image::GetEncodedData()
{
	return GetEncodedData(0);
}

const MemoryBlock& Image::GetEncodedData(Int32 fileType)
{
	// Bytes already held are returned as they are, whatever file type is asked for. A failed
	// encoding caches nothing, so the next call tries again.
	if (encoded_.GetHandle() == nullptr && !IsEmpty()) {
		const FTM::TypeID type = fileType > 0 ? static_cast<FTM::TypeID>(fileType) : image_->GetFileType();
		GSHandle data = nullptr;
		if (image_->Encode(type, image_->GetColorDepth(), &data) == NoError)
			encoded_.Attach(data);
	}
	return encoded_;
}

GSPixMap* Image::GetPixMap()
{
	if (pixMap_ == nullptr && !IsEmpty())
		pixMap_ = image_->CreatePixMap();
	return pixMap_;
}

Int32 Image::GetDPIX() const
{
	return IsEmpty() ? 0 : image_->GetDPIX();
}

Int32 Image::GetDPIY() const
{
	return IsEmpty() ? 0 : image_->GetDPIY();
}

void Image::SetDPIX(Int32 dpi, bool both)
{
	// At 72 by 96, setting 150 gives 150 by 96, or 150 by 150 with both set.
	if (!IsEmpty())
		image_->SetResolution(dpi, both ? dpi : image_->GetDPIY());
}

void Image::SetDPIY(Int32 dpi, bool both)
{
	if (!IsEmpty())
		image_->SetResolution(both ? dpi : image_->GetDPIX(), dpi);
}

Int32 Image::GetColorDepth() const
{
	return IsEmpty() ? 0 : image_->GetColorDepth();
}

ScreenRect Image::GetBounds() const
{
	ScreenRect bounds;
	if (!IsEmpty()) {
		bounds.right = static_cast<Int16>(image_->GetWidth());
		bounds.bottom = static_cast<Int16>(image_->GetHeight());
	}
	return bounds;
}

void Image::SetEncodedData(GSHandle handle)
{
	Clear();
	// Attached before decoding, so the block already owns the handle if making the image throws.
	encoded_.Attach(handle);
	const FTM::TypeID type = GX::ImageBase::GetType(handle);
	if (type != FTM::UnknownType)
		image_ = NewHostImage(static_cast<GSConstHandle>(handle), type);
}

void Image::SetPixMap(GSPixMap* pixMap)
{
	// The map passed in must not be the one this image holds, because Clear deletes that one
	// first.
	Clear();
	pixMap_ = pixMap;
	if (pixMap != nullptr)
		image_ = NewHostImage(static_cast<const GSPixMap*>(pixMap));
}

bool Image::Stretch(ScreenRect& destination, bool keepAspect)
{
	GSPixMap* source = GetPixMap();
	if (source == nullptr)
		return false;
	const ScreenRect bounds = GetBounds();
	const Int32 sourceWidth = bounds.right - bounds.left;
	const Int32 sourceHeight = bounds.bottom - bounds.top;
	// The smaller scale wins so that both sides fit: a 200 by 100 image in a 100 by 100 rectangle
	// has scales 0.5 and 1.0, and becomes 100 by 50. Fractions of a pixel are dropped.
	if (keepAspect) {
		const double sx = std::abs(destination.right - destination.left) / static_cast<double>(sourceWidth);
		const double sy = std::abs(destination.bottom - destination.top) / static_cast<double>(sourceHeight);
		const double s = sx < sy ? sx : sy;
		destination.right = static_cast<Int16>(destination.left + static_cast<Int32>(sourceWidth * s));
		destination.bottom = static_cast<Int16>(destination.top + static_cast<Int32>(sourceHeight * s));
	}
	const Int32 width = std::abs(destination.right - destination.left);
	const Int32 height = std::abs(destination.bottom - destination.top);
	GSPixMap* stretched = GX::CreatePixMap(width, height, GetDPIX(), GetDPIX());
	if (stretched == nullptr)
		return false;
	if (!GX::StretchPixMap(source, stretched)) {
		GX::DeletePixMap(stretched);
		return false;
	}
	// This also frees the source map and the old encoded bytes, so the next request for encoded
	// data encodes the resampled picture.
	SetPixMap(stretched);
	return true;
}

bool Image::WriteToFile(const File& file) const
{
	if (IsEmpty())
		return false;
	return image_->WriteToFile(file.GetLocation(), image_->GetFileType(), image_->GetColorDepth()) == NoError;
}

bool Image::WriteToFile(const File& file, const String& mimeType, Int16 colorDepth) const
{
	const FTM::TypeID type = FTM::FileTypeManager::SearchForMime(mimeType.CStr());
	if (type == FTM::UnknownType || IsEmpty())
		return false;
	return image_->WriteToFile(file.GetLocation(), type, colorDepth) == NoError;
}

}  // namespace morvanix
