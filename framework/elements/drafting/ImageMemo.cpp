/*
 * Keeps a picture as an owned Image, decoupled from the host memo's encoded handle. Load builds
 * the Image from a duplicate of that handle, and Store writes back a duplicate of its encoded
 * data.
 */
#include "framework/elements/drafting/ImageMemo.h"

#include <memory>

#include "framework/core/memory/Memory.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/library/parts/Image.h"
#include "framework/model/memos/ElementMemoStore.h"

namespace morvanix {

namespace {

constexpr Int32 PictureGet = 35;
constexpr Int32 PictureAddress = 36;

}  // namespace

ImageMemo::ImageMemo(const ImageMemo& other) : Memo(other), image(other.image != nullptr ? other.image->Clone() : nullptr)
{
}

ImageMemo::~ImageMemo()
{
	delete image;
}

bool ImageMemo::Store(MemoStore& store)
{
	EnsureLoaded(MemoMask);
	if (IsLoaded() && image != nullptr) {
		// The image keeps its own handle; the memo gets a separate one that it can free.
		GSHandle copy = MemDuplicateHandle(image->GetEncodedData().GetHandle());
		GSHandle* field = store.Address(PictureAddress);
		MemFreeHandle(*field);
		*field = copy;
	}
	return true;
}

void ImageMemo::Load(MemoStore& store)
{
	delete image;
	image = nullptr;
	// Set before the early return, so a memo without a picture still counts as loaded, with a null
	// image.
	SetLoaded(true);
	const GSHandle picture = store.Get(PictureGet);
	if (picture == nullptr)
		return;
	MemoryBlock block;
	block.Attach(MemDuplicateHandle(picture));
	image = new Image(block, true);
}

Image* ImageMemo::GetImage()
{
	EnsureLoaded(MemoMask);
	return image;
}

void ImageMemo::SetImage(Image* given)
{
	if (given != image)
		delete image;
	image = given;
	SetLoaded(true);
}

}  // namespace morvanix
