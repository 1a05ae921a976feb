/*
 * Builds images from fixture bytes, from fresh pixel maps and from files on a machine drive, and
 * checks what each gives back: size, resolution, depth, pixels and encoded bytes. Two kinds of
 * content run through the tests: the encoded bytes an image was made from, which come back
 * unchanged even when they cannot be decoded, and the decoded pixel map, without which an image
 * counts as empty. Files are written through machine paths under C:\img and read back through the
 * host path of the same folder, so that folder has to exist before a test body runs.
 */
#include "framework/core/files/DataFile.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"
#include "framework/library/parts/Image.h"
#include "platform/gsroot/BM.h"
#include "platform/gx/Image.h"
#include "platform/gx/PixMap.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/Location.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/support/SourceText.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {
namespace image_test {

using namespace morvanix;

namespace {

std::string Fixture(const std::string& name)
{
	return zeltest::SourceText("tests/images/" + name);
}

// A block without a handle gives an empty string, so it compares equal to empty input. The size is
// passed along because encoded pictures contain zero bytes, at which a plain C string would end.
std::string Bytes(const MemoryBlock& block)
{
	return block.GetHandle() == nullptr ? std::string() : std::string(*block.GetHandle(), block.Size());
}

class ImageTest : public sim::MemoryCheckedTest {
protected:
	// The caller owns the result. The local block is gone on return, so the bytes and pixels that
	// tests ask for later must be held by the image itself.
	static Image* FromBytes(const std::string& bytes)
	{
		MemoryBlock block(bytes.data(), static_cast<GSSize>(bytes.size()));
		return new Image(block);
	}
	// Binary mode keeps line-end bytes as they are. A file that cannot be opened reads as an empty
	// string, which then shows up as an empty image or an unexpected type.
	std::string ReadBack(const std::string& relative) const
	{
		std::ifstream in(machine_.DriveC("img/" + relative), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}
	bool Exists(const std::string& relative) const
	{
		struct stat st;
		return stat(machine_.DriveC("img/" + relative).c_str(), &st) == 0;
	}

	// A fatal failure here makes gtest skip the test body, so no test goes on without its folder.
	void SetUp() override { ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\img")); }

	IO::TemporaryMachineFolder machine_;
};

TEST_F(ImageTest, ResolutionOneOrBoth)
{
	// The two resolutions differ so that swapped axes would show. The map is handed to the image
	// and not disposed of here.
	GSPixMap* map = GX::CreatePixMap(4, 4, 72.0, 96.0);
	Image image(map);
	EXPECT_EQ(image.GetDPIX(), 72);
	EXPECT_EQ(image.GetDPIY(), 96);
	// With false only the named axis changes, with true both do: 72/96 becomes 300/96, then
	// 300/300, then 300/150, and finally 200/200.
	image.SetDPIX(300, false);
	EXPECT_EQ(image.GetDPIX(), 300);
	EXPECT_EQ(image.GetDPIY(), 96);
	image.SetDPIX(300, true);
	EXPECT_EQ(image.GetDPIY(), 300);
	image.SetDPIY(150, false);
	EXPECT_EQ(image.GetDPIX(), 300);
	EXPECT_EQ(image.GetDPIY(), 150);
	image.SetDPIY(200, true);
	EXPECT_EQ(image.GetDPIX(), 200);

	Image empty;
	EXPECT_TRUE(empty.IsEmpty());
	EXPECT_EQ(empty.GetDPIX(), 0);
	EXPECT_EQ(empty.GetColorDepth(), 0);
	EXPECT_EQ(empty.GetBounds().right, 0);
	EXPECT_EQ(empty.GetPixMap(), nullptr);
	EXPECT_EQ(empty.GetEncodedData().GetHandle(), nullptr);
}

TEST_F(ImageTest, StretchKeepsTheAspectFromTheTopLeft)
{
	// Keeping the aspect takes the smaller of the two scales: 200x100 into a 100x100 box gives
	// 0.5, so 100x50, and a top of 20 puts the bottom at 70. For 1000x1 into 10x10 the scale 0.01
	// leaves no height: the stretch is refused, yet the rectangle still comes back with bottom 0.
	struct Case {
		Int32 width, height;
		ScreenRect into;
		bool keep;
		bool stretched;
		ScreenRect result;
	} cases[] = {
		{200, 100, {10, 20, 110, 120}, true, true, {10, 20, 110, 70}},
		{200, 100, {10, 20, 110, 120}, false, true, {10, 20, 110, 120}},
		{200, 100, {0, 0, 100, 100}, true, true, {0, 0, 100, 50}},
		{100, 200, {0, 0, 100, 100}, true, true, {0, 0, 50, 100}},
		{1000, 1, {0, 0, 10, 10}, true, false, {0, 0, 10, 0}},
	};
	for (const Case& c : cases) {
		Image image(GX::CreatePixMap(c.width, c.height, 72.0, 72.0));
		// Stretch writes the fitted rectangle back into its argument, so it gets a copy of the
		// row's.
		ScreenRect into = c.into;
		EXPECT_EQ(image.Stretch(into, c.keep), c.stretched) << c.width << "x" << c.height;
		EXPECT_EQ(into.right, c.result.right);
		EXPECT_EQ(into.bottom, c.result.bottom);
		EXPECT_EQ(into.left, c.result.left);
		EXPECT_EQ(into.top, c.result.top);
		if (c.stretched) {
			EXPECT_EQ(image.GetBounds().right, c.result.right - c.result.left);
			EXPECT_EQ(image.GetBounds().bottom, c.result.bottom - c.result.top);
			EXPECT_EQ(GX::GetPixMapWidth(image.GetPixMap()), c.result.right - c.result.left);
		}
	}
	Image empty;
	ScreenRect into{0, 0, 10, 10};
	EXPECT_FALSE(empty.Stretch(into, true));
	// Right minus left is -100 here, and the image comes out 100 wide.
	ScreenRect inverted{110, 120, 10, 20};
	Image image(GX::CreatePixMap(20, 10, 72.0, 72.0));
	EXPECT_TRUE(image.Stretch(inverted, false));
	EXPECT_EQ(image.GetBounds().right, 100) << "an inverted rectangle counts by its size";
}

TEST_F(ImageTest, UnknownBytesAreKeptButNotDecoded)
{
	// The length is given because the bytes include zeros: 6 letters and 7 more bytes make 13.
	const std::string gif = std::string("GIF89a\x02\x00\x02\x00\x80\x00\x00", 13);
	std::unique_ptr<Image> image(FromBytes(gif));
	EXPECT_TRUE(image->IsEmpty());
	EXPECT_EQ(Bytes(image->GetEncodedData()), gif);
	// With no pixels to encode from, asking for PNG still returns the original bytes, while
	// writing to a file fails.
	EXPECT_EQ(Bytes(image->GetEncodedData(static_cast<Int32>(FTM::PNGType))), gif);
	EXPECT_EQ(image->GetPixMap(), nullptr);
	DataFile out(IO::Location("C:\\img\\gif.png"), DataFile::ReadWriteMode, true);
	EXPECT_FALSE(image->WriteToFile(out));
	std::unique_ptr<Image> copy(image->Clone());
	EXPECT_EQ(Bytes(copy->GetEncodedData()), gif);

	const std::string png = Fixture("gradient_300dpi.png");
	// A PNG's closing chunk takes 12 bytes, so losing 30 also cuts into the data before it. The
	// empty string covers an image made from no bytes at all.
	for (const std::string& bad : {png.substr(0, png.size() - 30), std::string()}) {
		std::unique_ptr<Image> damaged(FromBytes(bad));
		EXPECT_TRUE(damaged->IsEmpty());
		EXPECT_EQ(Bytes(damaged->GetEncodedData()), bad);
	}
}

TEST_F(ImageTest, FixturesDecodeWriteAndEncodeAgain)
{
	struct Case {
		const char* file;
		Int32 dpi;
		Int32 depth;
		const char* written;
	} cases[] = {
		{"gradient_300dpi.png", 300, 24, "a.png"},
		{"gradient_150dpi.jpg", 150, 24, "a.jpg"},
	};
	for (const Case& c : cases) {
		const std::string bytes = Fixture(c.file);
		std::unique_ptr<Image> image(FromBytes(bytes));
		ASSERT_FALSE(image->IsEmpty()) << c.file;
		EXPECT_EQ(image->GetBounds().right, 200);
		EXPECT_EQ(image->GetBounds().bottom, 100);
		EXPECT_EQ(image->GetColorDepth(), c.depth);
		EXPECT_EQ(image->GetDPIX(), c.dpi);
		EXPECT_EQ(image->GetDPIY(), c.dpi);
		// Encoding the pixels afresh would not do here: a JPEG would hardly come out byte for byte
		// the same.
		EXPECT_EQ(Bytes(image->GetEncodedData()), bytes) << "the bytes it was made from";

		DataFile out(IO::Location(std::string("C:\\img\\") + c.written), DataFile::ReadWriteMode, true);
		ASSERT_TRUE(image->WriteToFile(out)) << c.file;
		// The output file object is still in scope, so the bytes must have reached the disk by the
		// time WriteToFile returns. Resolution and width are compared rather than pixels, since
		// JPEG is lossy.
		std::unique_ptr<Image> again(FromBytes(ReadBack(c.written)));
		ASSERT_FALSE(again->IsEmpty()) << c.file;
		EXPECT_EQ(again->GetDPIX(), c.dpi);
		EXPECT_EQ(again->GetBounds().right, 200);

	}
}

TEST_F(ImageTest, EncodedDataRoundTrips)
{
	std::unique_ptr<Image> png(FromBytes(Fixture("gradient_300dpi.png")));
	ASSERT_FALSE(png->IsEmpty());
	GSPixMap* map = GX::CreatePixMap(200, 100, 300.0, 300.0);
	// Copies 80000 bytes in one go, which relies on both maps being 200x100 with four bytes a
	// pixel and no padding between rows.
	std::memcpy(GX::GetPixMapBaseAddress(map), GX::GetPixMapBaseAddress(png->GetPixMap()), 200 * 100 * 4);
	Image fromMap(map);
	// This image was made from a map and has no source bytes to return, so they are encoded now.
	// The pixel comparison below holds only if the default format is lossless.
	const std::string pngBytes = Bytes(fromMap.GetEncodedData());
	std::unique_ptr<Image> decoded(FromBytes(pngBytes));
	ASSERT_FALSE(decoded->IsEmpty());
	EXPECT_EQ(decoded->GetDPIX(), 300);
	EXPECT_EQ(0, std::memcmp(GX::GetPixMapBaseAddress(decoded->GetPixMap()), GX::GetPixMapBaseAddress(png->GetPixMap()),
							 200 * 100 * 4));

	Image jpegFromMap(GX::CreatePixMap(200, 100, 150.0, 150.0));
	const std::string jpegBytes = Bytes(jpegFromMap.GetEncodedData(static_cast<Int32>(FTM::JPEGType)));
	EXPECT_EQ(GX::ImageBase::GetType(jpegBytes.data(), jpegBytes.size()), FTM::JPEGType);
	std::unique_ptr<Image> jpeg(FromBytes(jpegBytes));
	EXPECT_EQ(jpeg->GetDPIX(), 150);
	EXPECT_EQ(jpeg->GetBounds().right, 200);

	// Given away, the block no longer holds the handle.
	MemoryBlock block(pngBytes.data(), static_cast<GSSize>(pngBytes.size()));
	// Passing true moves the handle out of the block.
	Image taken(block, true);
	EXPECT_EQ(block.GetHandle(), nullptr);
	EXPECT_FALSE(taken.IsEmpty());
	Image copy(taken);
	EXPECT_EQ(copy.GetDPIX(), 300);
	EXPECT_EQ(Bytes(copy.GetEncodedData()), pngBytes);
}

TEST_F(ImageTest, WritesByMimeTypeOrNotAtAll)
{
	std::unique_ptr<Image> png(FromBytes(Fixture("alpha_3x2.png")));
	DataFile none(IO::Location("C:\\img\\none.img"), DataFile::ReadWriteMode, false);
	// An unknown type is refused and leaves no file behind.
	EXPECT_FALSE(png->WriteToFile(none, String("image/x-none"), 32));
	EXPECT_FALSE(Exists("none.img"));
	DataFile jpeg(IO::Location("C:\\img\\b.jpg"), DataFile::ReadWriteMode, false);
	// The type is matched whatever its case, and the result is judged by the written bytes, not by
	// the .jpg ending.
	ASSERT_TRUE(png->WriteToFile(jpeg, String("IMAGE/JPEG"), 24));
	const std::string written = ReadBack("b.jpg");
	EXPECT_EQ(GX::ImageBase::GetType(written.data(), written.size()), FTM::JPEGType);
}

TEST_F(ImageTest, FromAFileKeepsOnlyTheBytesRead)
{
	const std::string bytes = Fixture("alpha_3x2.png");
	{
		// The inner scope closes the stream, so the whole picture is on disk before DataFile opens
		// it.
		std::ofstream out(machine_.DriveC("img/c.png"), std::ios::binary);
		out << bytes;
	}
	DataFile file(IO::Location("C:\\img\\c.png"), DataFile::ReadWriteMode, false);
	Image image(file);
	EXPECT_FALSE(image.IsEmpty());
	EXPECT_EQ(Bytes(image.GetEncodedData()), bytes);

	// Read from the middle: only the tail comes, and only the tail is kept.
	DataFile again(IO::Location("C:\\img\\c.png"), DataFile::ReadWriteMode, false);
	// Reading starts at the current position. Without its first 50 bytes the picture has lost its
	// signature and cannot be decoded, but the tail is still kept. The fixture must be at least 50
	// bytes long, or substr throws.
	ASSERT_TRUE(again.SetPosition(50));
	Image tail(again);
	EXPECT_TRUE(tail.IsEmpty());
	EXPECT_EQ(Bytes(tail.GetEncodedData()), bytes.substr(50));
}

}  // namespace

}  // namespace image_test
}  // namespace
