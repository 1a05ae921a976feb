// The graphics stand-in's images. Fixtures in tests/images were made outside this code: the PNGs by
// hand with zlib (a 200x100 RGB gradient with pHYs 300 dpi; a 3x2 RGBA), the JPEG by libjpeg
// (200x100 RGB, JFIF 150 dpi).
#include "platform/gsroot/BM.h"
#include "platform/gx/Image.h"
#include "platform/gx/PixMap.h"
#include "platform/io/FileSystem.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/Location.h"
#include "tests/platform/MachineFixture.h"
#include "tests/support/SourceText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {
namespace gx_image_test {

namespace {

std::string Fixture(const std::string& name)
{
	return zeltest::SourceText("tests/images/" + name);
}

// The type is read from the bytes themselves, so this works only while the signature is intact.
// Tests of damaged or mislabelled data call the constructor with a type of their own.
GX::Image Decode(const std::string& bytes)
{
	return GX::Image(bytes.data(), static_cast<GSSize>(bytes.size()), GX::ImageBase::GetType(bytes.data(), bytes.size()));
}

// Overwrites four bytes in place, highest byte first as PNG stores its numbers: 40000 is 0x9C40
// and becomes 00 00 9C 40. The string must already reach at + 4 bytes.
void PutBig32(std::string& bytes, std::size_t at, UInt32 v)
{
	for (int i = 0; i < 4; ++i)
		bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

}  // namespace

TEST(GXImageTest, FileTypesComeFromTheSignature)
{
	const std::string png = Fixture("gradient_300dpi.png");
	const std::string jpeg = Fixture("gradient_150dpi.jpg");
	ASSERT_GT(png.size(), 100u);
	ASSERT_GT(jpeg.size(), 100u);
	EXPECT_EQ(GX::ImageBase::GetType(png.data(), png.size()), FTM::PNGType);
	EXPECT_EQ(GX::ImageBase::GetType(jpeg.data(), jpeg.size()), FTM::JPEGType);
	// The length is given by hand because the data ends in a zero byte, which a string function
	// would take for the terminator.
	EXPECT_EQ(GX::ImageBase::GetType("GIF89a\x01\x00", 8), FTM::UnknownType);
	// The PNG signature has eight bytes, so seven matching ones are still not enough.
	EXPECT_EQ(GX::ImageBase::GetType(png.data(), 7), FTM::UnknownType) << "a cut signature";
	EXPECT_EQ(GX::ImageBase::GetType(nullptr, 10), FTM::UnknownType);
	EXPECT_EQ(GX::ImageBase::GetType(static_cast<GSConstHandle>(nullptr)), FTM::UnknownType);
}

TEST(GXImageTest, DecodesSizeDepthAndResolution)
{
	const GX::Image png = Decode(Fixture("gradient_300dpi.png"));
	ASSERT_FALSE(png.IsEmpty());
	EXPECT_EQ(png.GetWidth(), 200);
	EXPECT_EQ(png.GetHeight(), 100);
	EXPECT_EQ(png.GetColorDepth(), 24);
	// A pHYs chunk holds whole pixels per metre. The nearest to 300 dpi is 11811, which is
	// 299.9994 dpi, so an exact 300 needs rounding, not cutting.
	EXPECT_EQ(png.GetDPIX(), 300);
	EXPECT_EQ(png.GetDPIY(), 300);
	// Pixel (7, 3) of the gradient: (x, 2y, x+y) and opaque.
	const UInt8* p = &png.GetPixels()[(3 * 200 + 7) * 4];
	// Pixels are held as four bytes each in rows without padding, also for a 24-bit file. The
	// offset is (3 * 200 + 7) * 4 = 2428.
	EXPECT_EQ(std::vector<int>({p[0], p[1], p[2], p[3]}), std::vector<int>({7, 6, 10, 255}));

	const GX::Image alpha = Decode(Fixture("alpha_3x2.png"));
	EXPECT_EQ(alpha.GetColorDepth(), 32);
	EXPECT_EQ(alpha.GetDPIX(), 72) << "no pHYs";
	// Alpha of the last pixel, (2, 1): offset (3 + 2) * 4 + 3 = 23, the final byte of the 24.
	EXPECT_EQ(alpha.GetPixels()[(1 * 3 + 2) * 4 + 3], 130);

	const GX::Image jpeg = Decode(Fixture("gradient_150dpi.jpg"));
	ASSERT_FALSE(jpeg.IsEmpty());
	EXPECT_EQ(jpeg.GetFileType(), FTM::JPEGType);
	EXPECT_EQ(jpeg.GetWidth(), 200);
	EXPECT_EQ(jpeg.GetHeight(), 100);
	EXPECT_EQ(jpeg.GetColorDepth(), 24);
	EXPECT_EQ(jpeg.GetDPIX(), 150);
	EXPECT_EQ(jpeg.GetDPIY(), 150);
}

TEST(GXImageTest, DamagedDataFailsCleanly)
{
	const std::string png = Fixture("gradient_300dpi.png");
	const std::string jpeg = Fixture("gradient_150dpi.jpg");
	ASSERT_FALSE(png.empty() || jpeg.empty());
	std::string badCrc = png;
	// Signature and IHDR take 8 + 25 = 33 bytes, so offset 40 is the last letter of the next
	// chunk's type. The CRC covers type and data, so the stored one no longer matches.
	badCrc[40] = static_cast<char>(badCrc[40] ^ 0x55);  // inside pHYs
	std::string wide = png;
	// The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk type.
	PutBig32(wide, 16, 40000);  // IHDR width, CRC made right again below
	{
		// Recompute the IHDR CRC so only the width is at fault.
		UInt32 c = 0xFFFFFFFFu;
		// Bytes 12 to 28 are what the CRC covers: four of type and thirteen of data. The CRC
		// itself starts at 29. With the old one left in place, this case would fail on the
		// checksum and say nothing about the width.
		for (std::size_t i = 12; i < 29; ++i) {
			c ^= static_cast<UInt8>(wide[i]);
			// CRC-32 bit by bit, lowest bit first: start from all ones, divide by the reflected
			// polynomial, invert at the end.
			for (int k = 0; k < 8; ++k)
				c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
		}
		PutBig32(wide, 29, c ^ 0xFFFFFFFFu);
	}
	std::string jpegWide = jpeg;
	// The type is passed explicitly so that it can contradict the bytes. The 12 bytes cut off for
	// "png without IEND" are that whole chunk: length, type and CRC, with no data.
	struct Case {
		const char* what;
		std::string bytes;
		FTM::TypeID type;
	} cases[] = {
		{"png cut in IDAT", png.substr(0, png.size() / 2), FTM::PNGType},
		{"png without IEND", png.substr(0, png.size() - 12), FTM::PNGType},
		{"png with a bad chunk CRC", badCrc, FTM::PNGType},
		{"png 40000 wide", wide, FTM::PNGType},
		{"png signature only", png.substr(0, 8), FTM::PNGType},
		{"jpeg cut in the scan", jpeg.substr(0, jpeg.size() * 2 / 3), FTM::JPEGType},
		{"jpeg header only", jpeg.substr(0, 20), FTM::JPEGType},
		{"jpeg bytes read as png", jpeg, FTM::PNGType},
		{"png bytes read as jpeg", png, FTM::JPEGType},
		{"unknown type", png, FTM::UnknownType},
	};
	for (const Case& c : cases) {
		const GX::Image image(c.bytes.data(), static_cast<GSSize>(c.bytes.size()), c.type);
		// Failure is all or nothing: an error is set and no partly decoded pixels remain, even
		// where the first half of the file was good.
		EXPECT_TRUE(image.IsEmpty()) << c.what;
		EXPECT_NE(image.GetLastError(), NoError) << c.what;
		EXPECT_TRUE(image.GetPixels().empty()) << c.what;
	}
}

TEST(GXImageTest, EncodesAndDecodesAgain)
{
	GX::Image png = Decode(Fixture("gradient_300dpi.png"));
	// The two axes differ so that a swap of X and Y would show.
	png.SetResolution(120, 240);
	for (Int32 depth : {8, 24, 32}) {
		GSHandle data = nullptr;
		ASSERT_EQ(png.Encode(FTM::PNGType, depth, &data), NoError);
		const GX::Image again(data, FTM::PNGType);
		// Encode hands the handle to the caller, who frees it. The image is still read afterwards,
		// so it must hold its own pixels.
		BMKillHandle(&data);
		ASSERT_FALSE(again.IsEmpty()) << depth;
		EXPECT_EQ(again.GetColorDepth(), depth);
		EXPECT_EQ(again.GetDPIX(), 120);
		EXPECT_EQ(again.GetDPIY(), 240);
		// Only 24 and 32 bits are expected to return the exact pixels; 24 can, because the
		// gradient is opaque and loses nothing with its alpha.
		if (depth != 8) {
			EXPECT_EQ(again.GetPixels(), png.GetPixels()) << depth;
		}
	}
	GSHandle data = nullptr;
	ASSERT_EQ(png.Encode(FTM::JPEGType, 24, &data), NoError);
	const GX::Image jpeg(data, FTM::JPEGType);
	BMKillHandle(&data);
	ASSERT_EQ(jpeg.GetWidth(), 200);
	EXPECT_EQ(jpeg.GetDPIX(), 120);
	double error = 0.0;
	// Mean absolute difference per byte, alpha bytes included. The UInt8 operands are promoted to
	// int, so a negative difference reaches abs intact.
	for (std::size_t i = 0; i < jpeg.GetPixels().size(); ++i)
		error += std::abs(jpeg.GetPixels()[i] - png.GetPixels()[i]);
	EXPECT_LE(error / jpeg.GetPixels().size(), 4.0) << "JPEG comes back nearly the same";

	EXPECT_EQ(png.Encode(FTM::UnknownType, 24, &data), GX::ErrUnknownType);
	// A failed Encode leaves no handle for the caller to free.
	EXPECT_EQ(data, nullptr);
	EXPECT_EQ(GX::Image().Encode(FTM::PNGType, 24, &data), GX::ErrBadImageData);
}

TEST(GXImageTest, PixMapsAndStretching)
{
	GSPixMap* map = GX::CreatePixMap(4, 2, 96.0, 96.0);
	UInt8* base = static_cast<UInt8*>(GX::GetPixMapBaseAddress(map));
	// One row is 4 pixels * 4 bytes = 16 bytes, so i < 16 is the top row.
	for (int i = 0; i < 4 * 2 * 4; ++i)
		base[i] = static_cast<UInt8>(i < 16 ? 200 : 40);  // top row light, bottom row dark
	const GX::Image image(map);
	EXPECT_EQ(image.GetFileType(), FTM::PNGType);
	EXPECT_EQ(image.GetColorDepth(), 32);
	EXPECT_EQ(image.GetDPIX(), 96);

	GSPixMap* half = GX::CreatePixMap(2, 1, 96.0, 96.0);
	ASSERT_TRUE(GX::StretchPixMap(map, half));
	// Each target pixel covers 2x2 source pixels, two of 200 and two of 40: 480 / 4 = 120. Picking
	// a single source pixel would give 200 or 40.
	EXPECT_EQ(static_cast<UInt8*>(GX::GetPixMapBaseAddress(half))[0], 120) << "area average of 200 and 40";
	GSPixMap* big = GX::CreatePixMap(8, 4, 96.0, 96.0);
	ASSERT_TRUE(GX::StretchPixMap(map, big));
	EXPECT_EQ(static_cast<UInt8*>(GX::GetPixMapBaseAddress(big))[0], 200);
	// Offset 96 is the start of the fourth and last row. Enlarging must leave the outer rows at
	// their exact values, not blended.
	EXPECT_EQ(static_cast<UInt8*>(GX::GetPixMapBaseAddress(big))[8 * 3 * 4], 40);
	EXPECT_FALSE(GX::StretchPixMap(nullptr, big));
	EXPECT_FALSE(GX::StretchPixMap(map, nullptr));
	GX::DeletePixMap(big);
	GX::DeletePixMap(half);
	GX::DeletePixMap(map);
	EXPECT_TRUE(GX::Image(static_cast<const GSPixMap*>(nullptr)).IsEmpty());
}

TEST(FileTypeMimeTest, PresetImageTypesAndCaseFreeSearch)
{
	FTM::FileType type;
	ASSERT_TRUE(FTM::FileTypeManager::GetType(FTM::PNGType, &type));
	EXPECT_EQ(type.GetMimeType(), "image/png");
	ASSERT_TRUE(FTM::FileTypeManager::GetType(FTM::JPEGType, &type));
	EXPECT_EQ(type.GetMimeType(), "image/jpeg");
	EXPECT_EQ(FTM::FileTypeManager::SearchForMime("IMAGE/Png"), FTM::PNGType);
	EXPECT_EQ(FTM::FileTypeManager::SearchForMime("image/jpeg"), FTM::JPEGType);
	EXPECT_EQ(FTM::FileTypeManager::SearchForMime("image/x-none"), FTM::UnknownType);
	EXPECT_EQ(FTM::FileTypeManager::SearchForMime(""), FTM::UnknownType);
	EXPECT_EQ(FTM::FileTypeManager::SearchForMime(nullptr), FTM::UnknownType);

	FTM::FileTypeManager manager("mimeTest");
	FTM::FileType svg("Drawing", "svg", 1, 2);
	svg.SetMimeType("image/svg+xml");
	const FTM::TypeID id = manager.AddType(svg);
	// SearchForMime is static and finds types added through a named manager, whereas SearchForType
	// looks only in its own manager.
	EXPECT_EQ(FTM::FileTypeManager::SearchForMime("Image/SVG+XML"), id);
}

class EntryTypeTest : public MachineFixture {};

TEST_F(EntryTypeTest, FolderFileOrNothing)
{
	ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\lib"));
	// Written through the Linux path and looked up below through the Windows one; both name the
	// same file.
	WriteLinuxFile(C("lib/a.gsm"), "x");
	EXPECT_EQ(IO::fileSystem.GetEntryType(IO::Location("C:\\lib")), IO::FileSystem::FolderEntry);
	EXPECT_EQ(IO::fileSystem.GetEntryType(IO::Location("C:\\lib\\a.gsm")), IO::FileSystem::FileEntry);
	EXPECT_EQ(IO::fileSystem.GetEntryType(IO::Location("C:\\lib\\b.gsm")), IO::FileSystem::NoEntry);
	EXPECT_EQ(IO::fileSystem.GetEntryType(IO::Location()), IO::FileSystem::NoEntry);
}

TEST_F(EntryTypeTest, WritesOnlyWhatEncoded)
{
	ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\lib"));
	const GX::Image png = Decode(Fixture("alpha_3x2.png"));
	const IO::Location target("C:\\lib\\out.png");
	ASSERT_EQ(png.WriteToFile(target, FTM::PNGType, 32), NoError);
	const std::string written = ReadLinuxFile(C("lib/out.png"));
	// PNG at 32 bits is lossless, so the alpha values have to survive the trip through the file as
	// well.
	EXPECT_EQ(Decode(written).GetPixels(), png.GetPixels());
	// Encoding has to succeed before the target is created, otherwise a refused type or an empty
	// image would leave a file behind.
	EXPECT_EQ(png.WriteToFile(IO::Location("C:\\lib\\none.png"), FTM::UnknownType, 32), GX::ErrUnknownType);
	EXPECT_FALSE(LinuxExists(C("lib/none.png")));
	EXPECT_EQ(GX::Image().WriteToFile(IO::Location("C:\\lib\\empty.png"), FTM::PNGType, 32), GX::ErrBadImageData);
	EXPECT_FALSE(LinuxExists(C("lib/empty.png")));
	// Here the encoding is fine and the folder is missing, so the error comes from writing and
	// must still reach the caller.
	EXPECT_NE(png.WriteToFile(IO::Location("C:\\missing\\x.png"), FTM::PNGType, 32), NoError);
}

}  // namespace gx_image_test
}  // namespace
