// The memo part of a picture's pixels: one Image (its encoded bytes are the host memo's picture
// handle, byte 68), owned.
#pragma once

#include "framework/model/memos/Memo.h"

namespace morvanix {

class Image;

class ImageMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 0xEFFFFFFFu;

	ImageMemo() = default;
	// Copies the image.
	ImageMemo(const ImageMemo& other);
	ImageMemo& operator=(const ImageMemo&) = delete;
	~ImageMemo() override;

	bool HasData() const override { return true; }
	// A duplicate of the image's encoded data into the store's picture handle; true.
	bool Store(MemoStore& store) override;
	// A new image of a duplicate of the store's picture handle, or none; true.
	void Load(MemoStore& store) override;

	Image* GetImage();
	// Takes the image (the held one deleted); the part counts as loaded.
	void SetImage(Image* image);
	bool HoldsImage() const { return image != nullptr; }

private:
	Image* image = nullptr;
};

}  // namespace morvanix
