// Arbitrary bytes as an image file: two header bytes give a stretch target, the rest is the file.
// Whatever decodes must give a pixel map of its bounds, encode to a PNG that decodes to the same
// size and resolution, and stretch to the target; what does not decode must keep its bytes.
// Every host handle and pixel map made is freed at the end.
#include "framework/core/memory/MemoryBlock.h"
#include "framework/library/parts/Image.h"
#include "platform/gsroot/BM.h"
#include "platform/gx/Image.h"
#include "platform/gx/PixMap.h"
#include "platform/io/FileTypeManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 2)
		return 0;
	const Int16 width = static_cast<Int16>(data[0] % 64) - 8;
	const Int16 height = static_cast<Int16>(data[1] % 64) - 8;
	const Int64 handles = BMTest::LiveHandleCount();
	const Int64 maps = GXTest::LivePixMapCount();
	{
		morvanix::MemoryBlock block(data + 2, static_cast<GSSize>(size - 2));
		morvanix::Image image(block);
		const morvanix::MemoryBlock& kept = image.GetEncodedData();
		if (image.IsEmpty()) {
			zelfuzz::Check(kept.Size() == static_cast<GSSize>(size - 2));
			zelfuzz::Check(size == 2 || std::memcmp(*kept.GetHandle(), data + 2, size - 2) == 0);
		} else {
			const morvanix::ScreenRect bounds = image.GetBounds();
			GSPixMap* map = image.GetPixMap();
			zelfuzz::Check(map != nullptr && GX::GetPixMapWidth(map) == bounds.right && GX::GetPixMapHeight(map) == bounds.bottom);
			GSHandle png = nullptr;
			const morvanix::Image copy(image);
			zelfuzz::Check(copy.GetBounds().right == bounds.right && copy.GetColorDepth() == image.GetColorDepth());
			GX::Image decoded(static_cast<const GSPixMap*>(map));
			zelfuzz::Check(decoded.Encode(FTM::PNGType, image.GetColorDepth(), &png) == NoError);
			GX::Image again(png, FTM::PNGType);
			BMKillHandle(&png);
			zelfuzz::Check(again.GetWidth() == bounds.right && again.GetHeight() == bounds.bottom);
			zelfuzz::Check(again.GetDPIX() == decoded.GetDPIX() || decoded.GetDPIX() <= 0);
			morvanix::ScreenRect into{3, 4, static_cast<Int16>(3 + width), static_cast<Int16>(4 + height)};
			const bool stretched = image.Stretch(into, (data[0] & 0x40) != 0);
			if (stretched)
				zelfuzz::Check(image.GetBounds().right == std::abs(into.right - into.left) &&
					  image.GetBounds().bottom == std::abs(into.bottom - into.top));
		}
	}
	zelfuzz::Check(BMTest::LiveHandleCount() == handles);
	zelfuzz::Check(GXTest::LivePixMapCount() == maps);
	return 0;
}
