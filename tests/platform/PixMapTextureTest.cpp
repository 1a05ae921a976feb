// The stand-ins of the host's pixel maps, model textures and host-made location copies.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gx/PixMap.h"
#include "platform/io/Location.h"
#include "platform/modeler/Material.h"
#include "platform/modeler/Texture.h"

namespace {
namespace pix_map_texture_test {

namespace {

TEST(PixMapTest, MadeAtItsSizeAndResolutionAndCountedWhileLive)
{
	// Later counts are compared with the count at the start, not with zero, so pixel maps that are
	// already live do no harm.
	const Int64 live = GXTest::LivePixMapCount();
	GSPixMap* pixMap = GX::CreatePixMap(3, 2, 72.0, 72.0);
	ASSERT_NE(pixMap, nullptr);
	EXPECT_EQ(GXTest::LivePixMapCount(), live + 1);
	EXPECT_EQ(GX::GetPixMapWidth(pixMap), 3);
	EXPECT_EQ(GX::GetPixMapHeight(pixMap), 2);
	// Four bytes a pixel and no padding: 3 * 4 = 12. Two such rows make the 24 bytes filled below.
	EXPECT_EQ(GX::GetPixMapRowBytes(pixMap), 12);
	EXPECT_EQ(GX::GetPixMapHResolution(pixMap), 72.0);
	auto* bytes = static_cast<UInt8*>(GX::GetPixMapBaseAddress(pixMap));
	ASSERT_NE(bytes, nullptr);
	std::memset(bytes, 0xAB, 24);  // the whole raster is writable
	GX::DeletePixMap(pixMap);
	GX::DeletePixMap(nullptr);
	EXPECT_EQ(GXTest::LivePixMapCount(), live);
}

TEST(PixMapTest, FailureSwitchesAndBadSizes)
{
	const Int64 live = GXTest::LivePixMapCount();
	// The first create uses up the switch, so the two calls after it fail on their own account,
	// for a width of 0 and a height of -1.
	GXTest::FailNextCreate(true);
	EXPECT_EQ(GX::CreatePixMap(2, 2, 72.0, 72.0), nullptr);
	EXPECT_EQ(GX::CreatePixMap(0, 2, 72.0, 72.0), nullptr);
	EXPECT_EQ(GX::CreatePixMap(2, -1, 72.0, 72.0), nullptr);

	GSPixMap* pixMap = GX::CreatePixMap(2, 2, 72.0, 72.0);
	ASSERT_NE(pixMap, nullptr) << "a failure switch serves one call only";
	// The switch hits the next base address call only; the pixel map stays valid and the second
	// call answers its address.
	GXTest::FailNextBaseAddress(true);
	EXPECT_EQ(GX::GetPixMapBaseAddress(pixMap), nullptr);
	EXPECT_NE(GX::GetPixMapBaseAddress(pixMap), nullptr);
	EXPECT_EQ(GX::GetPixMapBaseAddress(nullptr), nullptr);
	GX::DeletePixMap(pixMap);
	EXPECT_EQ(GXTest::LivePixMapCount(), live);
}

TEST(ModelTextureTest, WritesWidthTimesHeightTimesFourBytes)
{
	const std::vector<UInt8> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
	const GSModeler::Texture texture("Brick", 2, 3, pixels);
	const GSModeler::Texture copy = texture;
	// 2 * 3 * 4 = 24 bytes of raster, then 4 guard bytes that must keep 0xEE.
	std::vector<UInt8> out(24 + 4, 0xEE);
	copy.GetPixels(out.data());
	EXPECT_EQ(std::vector<UInt8>(out.begin(), out.begin() + 24), pixels);
	EXPECT_EQ(out[24], 0xEE) << "nothing past the raster";
	EXPECT_EQ(copy.GetName(), "Brick");

	// Too few pixels are padded with zeros, never read past.
	const GSModeler::Texture short_("Short", 2, 2, {9});
	// The raster takes 2 * 2 * 4 = 16 bytes but only one is given. Filling with 0xEE first shows
	// that the last zero is written, not left over.
	std::vector<UInt8> padded(16, 0xEE);
	short_.GetPixels(padded.data());
	EXPECT_EQ(padded[0], 9);
	EXPECT_EQ(padded[15], 0);

	GSModeler::Material material;
	EXPECT_FALSE(material.HasTexture());
	// 0 is a valid index, so a material without a texture must start with another value.
	material.textureIndex = 0;
	EXPECT_TRUE(material.HasTexture());
}

TEST(LocationCopyTest, EveryCopyIsCountedUntilDeleted)
{
	const Int64 live = IO::LiveLocationCopies();
	const IO::Location source("C:\\Textures\\brick.jpg");
	// The copy is equal in value but a separate object, and it stays in the live count until
	// DeleteLocationCopy gets it.
	IO::Location* copy = IO::NewLocationCopy(source);
	EXPECT_EQ(*copy, source);
	EXPECT_NE(copy, &source);
	EXPECT_EQ(IO::LiveLocationCopies(), live + 1);
	IO::DeleteLocationCopy(copy);
	IO::DeleteLocationCopy(nullptr);
	EXPECT_EQ(IO::LiveLocationCopies(), live);
}

}  // namespace

}  // namespace pix_map_texture_test
}  // namespace
