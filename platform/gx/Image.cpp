/*
 * Decodes PNG and JPEG bytes into tightly packed RGBA pixels, encodes such pixels back, and scales
 * pixel maps by area averaging. PNG data is walked chunk by chunk before libpng sees it, while
 * JPEG data goes through libjpeg with errors turned into a jump back to one frame. An image takes
 * its size, depth, resolution and type only after its pixels have been decoded, so a refused input
 * leaves just an error code. Encoding builds a memory handle, which WriteToFile then writes out
 * and releases.
 */
#include "platform/gx/Image.h"

#include "platform/gsroot/BM.h"
#include "platform/gx/PixMap.h"
#include "platform/io/Location.h"
#include "platform/io/LinuxPath.h"

#include <png.h>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace GX {

namespace {

const UInt8 PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr Int32 DefaultDPI = 72;
// The largest row count of pixels a decoder asks memory for; past it the data is refused.
constexpr UInt64 MaxPixelCount = UInt64(1) << 28;

UInt32 ReadBig32(const UInt8* p)
{
	return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

void WriteBig32(UInt8* p, UInt32 v)
{
	p[0] = UInt8(v >> 24);
	p[1] = UInt8(v >> 16);
	p[2] = UInt8(v >> 8);
	p[3] = UInt8(v);
}

// The CRC that PNG chunks use: the register starts as all ones and is inverted at the end. The
// table is filled at the first call and reused.
UInt32 Crc32(const UInt8* bytes, std::size_t size)
{
	static UInt32 table[256];
	static bool made = false;
	if (!made) {
		for (UInt32 n = 0; n < 256; ++n) {
			UInt32 c = n;
			for (int k = 0; k < 8; ++k)
				c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
			table[n] = c;
		}
		made = true;
	}
	UInt32 c = 0xFFFFFFFFu;
	for (std::size_t i = 0; i < size; ++i)
		c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
	return c ^ 0xFFFFFFFFu;
}

// What the chunk walk finds out before libpng is given the bytes.
struct PngFacts {
	UInt32 width = 0;
	UInt32 height = 0;
	UInt32 rawBytes = 0;  // capped: only compared against what the data can inflate to
	UInt64 idatBytes = 0;
	Int32 dpiX = DefaultDPI;
	Int32 dpiY = DefaultDPI;
};

// Rounds to the nearest whole value: 2835 per metre is 72.009, which gives 72. Zero or an absurd
// density falls back to the default.
Int32 DpiFromPerMetre(UInt32 perMetre)
{
	const double dpi = std::floor(perMetre * 0.0254 + 0.5);
	return dpi >= 1.0 && dpi <= 1000000.0 ? static_cast<Int32>(dpi) : DefaultDPI;
}

// Walks every chunk inside the bytes: each must fit and carry a right CRC, IHDR must come first
// and IEND must be reached. Refuses what cannot be the image it claims to be.
bool WalkPng(const UInt8* bytes, std::size_t size, PngFacts* facts)
{
	if (size < 8 || std::memcmp(bytes, PngSignature, 8) != 0)
		return false;
	std::size_t at = 8;
	bool first = true;
	while (true) {
		// Twelve bytes is the smallest chunk: length, type and CRC with no data. Since at never
		// passes size, the subtraction cannot wrap.
		if (size - at < 12)
			return false;
		const UInt32 length = ReadBig32(bytes + at);
		// The length is compared with what is left rather than added to at, so a huge value cannot
		// overflow the sum.
		if (length > 0x7FFFFFFFu || size - at - 12 < length)
			return false;
		const UInt8* type = bytes + at + 4;
		const UInt8* data = type + 4;
		// The CRC covers the type and the data but not the length field, hence length + 4 bytes
		// starting at the type.
		if (Crc32(type, length + 4) != ReadBig32(data + length))
			return false;
		// Works both ways: a first chunk other than IHDR is refused, and so is a second IHDR later
		// on.
		if (first != (std::memcmp(type, "IHDR", 4) == 0))
			return false;
		if (first) {
			if (length != 13)
				return false;
			facts->width = ReadBig32(data);
			facts->height = ReadBig32(data + 4);
			const UInt32 bitDepth = data[8];
			// Samples per pixel, indexed by PNG colour type; 0 marks the numbers 1 and 5, which
			// are not colour types.
			const UInt32 channels[] = {1, 0, 3, 1, 2, 0, 4};
			const UInt32 colourType = data[9];
			if (colourType > 6 || channels[colourType] == 0 || bitDepth == 0 || bitDepth > 16)
				return false;
			if (facts->width == 0 || facts->height == 0 || facts->width > UInt32(MaxImageSide) ||
				facts->height > UInt32(MaxImageSide))
				return false;
			// Bits are rounded up to whole bytes, plus one filter byte per row: 10 RGB pixels of 8
			// bits are 240 bits, so 30 + 1 = 31 bytes.
			const UInt64 rowBytes = (UInt64(facts->width) * channels[colourType] * bitDepth + 7) / 8 + 1;
			const UInt64 raw = rowBytes * facts->height;
			facts->rawBytes = raw > 0xFFFFFFFFu ? 0xFFFFFFFFu : UInt32(raw);
			first = false;
		} else if (std::memcmp(type, "pHYs", 4) == 0 && length == 9 && data[8] == 1) {
			// Unit 1 means pixels per metre. With the other unit the chunk gives only an aspect
			// ratio, so the default resolution stays.
			facts->dpiX = DpiFromPerMetre(ReadBig32(data));
			facts->dpiY = DpiFromPerMetre(ReadBig32(data + 4));
		} else if (std::memcmp(type, "IDAT", 4) == 0) {
			facts->idatBytes += length;
		} else if (std::memcmp(type, "IEND", 4) == 0) {
			// The walk stops here, so bytes after IEND are neither checked nor refused.
			break;
		}
		at += 12 + std::size_t(length);
	}
	// Deflate expands at most about 1032 to 1; allow twice that (interlacing adds rows).
	return UInt64(facts->rawBytes) <= facts->idatBytes * 2064 + 4096;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, and the handlers
// cast that to the whole struct.
struct JpegError {
	jpeg_error_mgr manager;
	std::jmp_buf jump;
	bool prematureEnd;
};

// libjpeg requires that this handler not return to it, so it leaves by a jump.
void OnJpegError(j_common_ptr info)
{
	// Back to the one setjmp in the C-only frame below; only libjpeg's own frames are skipped.
	std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Negative levels are warnings, the others trace messages. Only running out of data is recorded;
// other warnings do not stop the decoding.
void OnJpegMessage(j_common_ptr info, int level)
{
	// libjpeg goes on after running out of data (a made-up end); we count that as damage.
	if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
		reinterpret_cast<JpegError*>(info->err)->prematureEnd = true;
}

// Replaces libjpeg's default, which prints messages to stderr.
void OnJpegOutput(j_common_ptr)
{
}

void SetUpJpegError(JpegError* error)
{
	// This fills in every handler, so the replacements have to come after it.
	jpeg_std_error(&error->manager);
	error->manager.error_exit = OnJpegError;
	error->manager.emit_message = OnJpegMessage;
	error->manager.output_message = OnJpegOutput;
	error->prematureEnd = false;
}

// Decoded rows land in a malloc block grown (doubling) as rows arrive, so truncated data never
// claims much more memory than the rows it holds. Only plain C data lives in this frame (setjmp).
struct JpegOut {
	UInt8* pixels;
	UInt32 width;
	UInt32 height;
	int components;
	int densityUnit;
	UInt32 densityX;
	UInt32 densityY;
};

// On success out->pixels is a malloc block of width * height * 4 bytes that the caller frees; on
// failure it is null.
bool DecodeJpeg(const UInt8* bytes, std::size_t size, JpegOut* out)
{
	jpeg_decompress_struct info;
	JpegError error;
	SetUpJpegError(&error);
	info.err = &error.manager;
	// Set before setjmp, so an error raised before the first row arrives frees null, which does
	// nothing.
	out->pixels = nullptr;
	// Returns 0 when first called and 1 when OnJpegError jumps back, so this block is the cleanup
	// for a fatal error in any libjpeg call below.
	if (setjmp(error.jump) != 0) {
		jpeg_destroy_decompress(&info);
		std::free(out->pixels);
		out->pixels = nullptr;
		return false;
	}
	jpeg_create_decompress(&info);
	// Big progressive images need whole-image buffers; keep them within bounds.
	info.mem->max_memory_to_use = 512L * 1024L * 1024L;
	jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
	// The sizes are checked from the header alone, before the decompressor starts or memory for
	// any row is asked for.
	if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || error.prematureEnd ||
		info.image_width > UInt32(MaxImageSide) || info.image_height > UInt32(MaxImageSide) ||
		UInt64(info.image_width) * info.image_height > MaxPixelCount) {
		jpeg_destroy_decompress(&info);
		return false;
	}
	// The component count of the stored image, not of the RGBA output; Decode uses it to tell grey
	// from colour.
	out->components = info.num_components;
	// Without a JFIF marker the file has stated no density, so the unit is set to 0, which leads
	// to the default resolution.
	out->densityUnit = info.saw_JFIF_marker ? info.density_unit : 0;
	out->densityX = info.X_density;
	out->densityY = info.Y_density;
	// Reading the header chooses a default output format, so this must follow it and precede the
	// start. Each pixel then takes four bytes, with opaque alpha.
	info.out_color_space = JCS_EXT_RGBA;
	jpeg_start_decompress(&info);
	out->width = info.output_width;
	out->height = info.output_height;
	const std::size_t rowBytes = std::size_t(out->width) * 4;
	std::size_t rows = 0;
	std::size_t capacity = 0;
	// For a height of 50 the block grows to 16, 32 and then 50 rows, the last step being clipped
	// to the height.
	while (info.output_scanline < info.output_height && !error.prematureEnd) {
		if (rows == capacity) {
			// Doubling keeps the copies of a moving block linear in the image's size; the first
			// rows come without a block sized for the whole image, which cut data may never fill.
			const std::size_t wanted = std::min<std::size_t>(capacity == 0 ? 16 : capacity * 2, out->height);
			UInt8* grown = static_cast<UInt8*>(std::realloc(out->pixels, rowBytes * wanted));
			if (grown == nullptr)
				break;
			out->pixels = grown;
			capacity = wanted;
		}
		// Worked out anew for each row, because realloc may have moved the block.
		JSAMPROW row = out->pixels + rowBytes * rows;
		if (jpeg_read_scanlines(&info, &row, 1) != 1)
			break;
		++rows;
	}
	// An incomplete image is destroyed without being finished, since libjpeg treats finishing
	// before the last row as an error.
	if (rows != out->height || error.prematureEnd) {
		jpeg_destroy_decompress(&info);
		std::free(out->pixels);
		out->pixels = nullptr;
		return false;
	}
	// Finishing reads on to the end marker and may only now find the data cut short, so the flag
	// is looked at again afterwards.
	jpeg_finish_decompress(&info);
	const bool ended = !error.prematureEnd;
	jpeg_destroy_decompress(&info);
	if (!ended) {
		std::free(out->pixels);
		out->pixels = nullptr;
	}
	return ended;
}

// Encodes RGB or grey rows made from RGBA pixels; the result is a malloc block the caller frees.
bool EncodeJpeg(const UInt8* rgba, UInt32 width, UInt32 height, bool grey, Int32 dpiX, Int32 dpiY,
				unsigned char** data, unsigned long* size)
{
	jpeg_compress_struct info;
	JpegError error;
	SetUpJpegError(&error);
	info.err = &error.manager;
	const int components = grey ? 1 : 3;
	// One row of output samples, reused for the whole image. It is allocated before setjmp so that
	// the error path can free it.
	JSAMPLE* row = static_cast<JSAMPLE*>(std::malloc(std::size_t(width) * components));
	*data = nullptr;
	*size = 0;
	if (row == nullptr)
		return false;
	if (setjmp(error.jump) != 0) {
		jpeg_destroy_compress(&info);
		std::free(row);
		std::free(*data);
		*data = nullptr;
		return false;
	}
	jpeg_create_compress(&info);
	jpeg_mem_dest(&info, data, size);
	info.image_width = width;
	info.image_height = height;
	info.input_components = components;
	info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
	// The defaults depend on the input colour space, so that is set first; quality and density
	// come later because this call would overwrite them.
	jpeg_set_defaults(&info);
	jpeg_set_quality(&info, 92, TRUE);
	info.write_JFIF_header = TRUE;
	// Unit 1 is dots per inch. The fields hold 16 bits, so a value outside 1 to 65535 is replaced
	// by the default instead of being cut.
	info.density_unit = 1;
	info.X_density = static_cast<UINT16>(dpiX > 0 && dpiX <= 65535 ? dpiX : DefaultDPI);
	info.Y_density = static_cast<UINT16>(dpiY > 0 && dpiY <= 65535 ? dpiY : DefaultDPI);
	jpeg_start_compress(&info, TRUE);
	for (UInt32 y = 0; y < height; ++y) {
		const UInt8* source = rgba + std::size_t(y) * width * 4;
		for (UInt32 x = 0; x < width; ++x, source += 4) {
			if (grey) {
				// The weights add up to 1000, so white stays 255 and no sum leaves the byte range;
				// pure red gives 76245 / 1000 = 76.
				row[x] = static_cast<JSAMPLE>((source[0] * 299 + source[1] * 587 + source[2] * 114) / 1000);
			} else {
				row[x * 3] = source[0];
				row[x * 3 + 1] = source[1];
				row[x * 3 + 2] = source[2];
			}
		}
		JSAMPROW rows = row;
		jpeg_write_scanlines(&info, &rows, 1);
	}
	jpeg_finish_compress(&info);
	jpeg_destroy_compress(&info);
	std::free(row);
	return true;
}

// Copies the bytes into a new handle that the caller owns; null when the allocation fails.
GSHandle HandleOf(const void* bytes, std::size_t size)
{
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(size), 0, 0);
	if (handle != nullptr && size > 0)
		std::memcpy(*handle, bytes, size);
	return handle;
}

}  // namespace

FTM::TypeID ImageBase::GetType(GSConstHandle data)
{
	if (data == nullptr)
		return FTM::UnknownType;
	return GetType(*data, BMGetHandleSize(data));
}

// Looks at the opening bytes only, so a recognised type does not mean that the data will decode.
// Three bytes settle JPEG, while PNG needs its full eight.
FTM::TypeID ImageBase::GetType(const void* bytes, GSSize size)
{
	if (bytes == nullptr || size < 3)
		return FTM::UnknownType;
	const UInt8* b = static_cast<const UInt8*>(bytes);
	if (size >= 8 && std::memcmp(b, PngSignature, 8) == 0)
		return FTM::PNGType;
	if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
		return FTM::JPEGType;
	return FTM::UnknownType;
}

Image::Image(GSConstHandle data, FTM::TypeID type)
{
	if (data == nullptr) {
		lastError_ = ErrBadImageData;
		return;
	}
	Decode(reinterpret_cast<const UInt8*>(*data), BMGetHandleSize(data), type);
}

Image::Image(const void* bytes, GSSize size, FTM::TypeID type)
{
	Decode(static_cast<const UInt8*>(bytes), size, type);
}

Image::Image(const GSPixMap* pixMap)
{
	const Int32 width = GetPixMapWidth(pixMap);
	const Int32 height = GetPixMapHeight(pixMap);
	if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide) {
		lastError_ = ErrBadImageData;
		return;
	}
	const UInt8* base = static_cast<const UInt8*>(GetPixMapBaseAddress(const_cast<GSPixMap*>(pixMap)));
	if (base == nullptr) {
		lastError_ = ErrBadImageData;
		return;
	}
	// Takes the pixel map as rows of width * 4 bytes with no padding between them, the same layout
	// that pixels_ has.
	pixels_.assign(base, base + std::size_t(width) * std::size_t(height) * 4);
	width_ = width;
	height_ = height;
	depth_ = 32;
	// A pixel map comes from no file format, so it is treated as a PNG with alpha.
	fileType_ = FTM::PNGType;
	dpiX_ = static_cast<Int32>(std::lround(GetPixMapHResolution(pixMap)));
	dpiY_ = static_cast<Int32>(std::lround(GetPixMapVResolution(pixMap)));
}

// The caller's type selects the decoder and is not checked against GetType; data of another format
// fails in the decoder. Bad data is reported through lastError_, while running out of memory for
// the pixels throws.
void Image::Decode(const UInt8* bytes, GSSize size, FTM::TypeID type)
{
	if (bytes == nullptr || size <= 0) {
		lastError_ = ErrBadImageData;
		return;
	}
	if (type == FTM::PNGType) {
		PngFacts facts;
		if (!WalkPng(bytes, std::size_t(size), &facts)) {
			lastError_ = ErrBadImageData;
			return;
		}
		png_image png;
		std::memset(&png, 0, sizeof png);
		png.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_memory(&png, bytes, std::size_t(size))) {
			lastError_ = ErrBadImageData;
			return;
		}
		// These flags describe the stored image and must be read before format is overwritten with
		// the wanted output below.
		const bool colour = (png.format & PNG_FORMAT_FLAG_COLOR) != 0;
		const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
		// The inflation check used the walk's dimensions, so libpng must have found the same ones
		// for that check to hold.
		if (png.width != facts.width || png.height != facts.height ||
			UInt64(png.width) * png.height > MaxPixelCount) {
			png_image_free(&png);
			lastError_ = ErrBadImageData;
			return;
		}
		png.format = PNG_FORMAT_RGBA;
		std::vector<UInt8> pixels;
		try {
			// At the largest allowed pixel count this is 1 GiB, so failure is a real case;
			// libpng's state is freed before the exception goes on.
			pixels.resize(std::size_t(png.width) * png.height * 4);
		} catch (const std::bad_alloc&) {
			png_image_free(&png);
			throw;
		}
		// Frees its own state on failure too.
		if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
			lastError_ = ErrBadImageData;
			return;
		}
		pixels_.swap(pixels);
		width_ = Int32(png.width);
		height_ = Int32(png.height);
		// The depth tells what the source held, though the pixels are RGBA in each case: 32 with
		// alpha, 24 for colour, 8 for plain grey.
		depth_ = alpha ? 32 : (colour ? 24 : 8);
		dpiX_ = facts.dpiX;
		dpiY_ = facts.dpiY;
		fileType_ = FTM::PNGType;
	} else if (type == FTM::JPEGType) {
		JpegOut out;
		if (!DecodeJpeg(bytes, std::size_t(size), &out)) {
			lastError_ = ErrBadImageData;
			return;
		}
		try {
			// The vector may throw, and nothing else owns the malloc block, so it is freed on both
			// ways out.
			pixels_.assign(out.pixels, out.pixels + std::size_t(out.width) * out.height * 4);
		} catch (...) {
			std::free(out.pixels);
			throw;
		}
		std::free(out.pixels);
		width_ = Int32(out.width);
		height_ = Int32(out.height);
		depth_ = out.components == 1 ? 8 : 24;
		if (out.densityUnit == 1 && out.densityX > 0 && out.densityY > 0) {
			dpiX_ = Int32(out.densityX);
			dpiY_ = Int32(out.densityY);
		} else if (out.densityUnit == 2 && out.densityX > 0 && out.densityY > 0) {
			// Unit 2 is dots per centimetre: 118 * 2.54 = 299.72, which rounds to 300 per inch.
			dpiX_ = Int32(std::lround(out.densityX * 2.54));
			dpiY_ = Int32(std::lround(out.densityY * 2.54));
		} else {
			dpiX_ = dpiY_ = DefaultDPI;
		}
		fileType_ = FTM::JPEGType;
	} else {
		lastError_ = ErrUnknownType;
	}
}

void Image::SetResolution(Int32 dpiX, Int32 dpiY)
{
	dpiX_ = dpiX;
	dpiY_ = dpiY;
}

// Answers a new pixel map holding a copy of the pixels, for the caller to delete; null for an
// empty image or when the map cannot be made.
GSPixMap* Image::CreatePixMap() const
{
	if (IsEmpty())
		return nullptr;
	// The qualifier is needed because the member function of the same name hides the free one.
	GSPixMap* pixMap = GX::CreatePixMap(width_, height_, dpiX_, dpiY_);
	if (pixMap == nullptr)
		return nullptr;
	void* base = GetPixMapBaseAddress(pixMap);
	if (base == nullptr) {
		DeletePixMap(pixMap);
		return nullptr;
	}
	std::memcpy(base, pixels_.data(), pixels_.size());
	return pixMap;
}

// Depth 8 writes grey and, for PNG, 24 writes RGB and other values RGBA. JPEG has no alpha, so any
// depth but 8 gives RGB. The handle is the caller's to release and stays null on error.
GSErrCode Image::Encode(FTM::TypeID type, Int32 depth, GSHandle* data) const
{
	if (data == nullptr)
		return ErrEncodeFailed;
	*data = nullptr;
	if (IsEmpty())
		return ErrBadImageData;
	if (type == FTM::JPEGType) {
		unsigned char* bytes = nullptr;
		unsigned long size = 0;
		if (!EncodeJpeg(pixels_.data(), UInt32(width_), UInt32(height_), depth == 8, dpiX_, dpiY_, &bytes, &size))
			return ErrEncodeFailed;
		*data = HandleOf(bytes, size);
		std::free(bytes);
		return *data != nullptr ? NoError : ErrEncodeFailed;
	}
	if (type != FTM::PNGType)
		return ErrUnknownType;

	png_image png;
	std::memset(&png, 0, sizeof png);
	png.version = PNG_IMAGE_VERSION;
	png.width = UInt32(width_);
	png.height = UInt32(height_);
	const std::size_t count = std::size_t(width_) * std::size_t(height_);
	std::vector<UInt8> rows;
	if (depth == 8) {
		png.format = PNG_FORMAT_GRAY;
		rows.resize(count);
		for (std::size_t i = 0; i < count; ++i) {
			const UInt8* p = &pixels_[i * 4];
			rows[i] = UInt8((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
		}
	} else if (depth == 24) {
		png.format = PNG_FORMAT_RGB;
		rows.resize(count * 3);
		for (std::size_t i = 0; i < count; ++i)
			std::memcpy(&rows[i * 3], &pixels_[i * 4], 3);
	} else {
		png.format = PNG_FORMAT_RGBA;
		rows = pixels_;
	}
	// With no memory given, libpng only answers the size needed. Under 33 bytes there would be no
	// signature and IHDR to insert after.
	png_alloc_size_t size = 0;
	if (!png_image_write_to_memory(&png, nullptr, &size, 0, rows.data(), 0, nullptr) || size < 33)
		return ErrEncodeFailed;
	// Room for the pHYs chunk that follows IHDR (8 signature + 25 IHDR bytes).
	std::vector<UInt8> bytes(std::size_t(size) + 21);
	if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rows.data(), 0, nullptr))
		return ErrEncodeFailed;
	// The chunk by hand: 4 bytes of length, 4 of type, 9 of data and 4 of CRC make 21.
	UInt8 phys[21];
	WriteBig32(phys, 9);
	std::memcpy(phys + 4, "pHYs", 4);
	// Dots per inch become pixels per metre: 72 / 0.0254 = 2834.6, stored as 2835, which
	// DpiFromPerMetre turns back into 72.
	WriteBig32(phys + 8, UInt32(std::lround((dpiX_ > 0 ? dpiX_ : DefaultDPI) / 0.0254)));
	WriteBig32(phys + 12, UInt32(std::lround((dpiY_ > 0 ? dpiY_ : DefaultDPI) / 0.0254)));
	phys[16] = 1;
	// Covers the 4 type bytes and 9 data bytes, as WalkPng checks when reading.
	WriteBig32(phys + 17, Crc32(phys + 4, 13));
	// Moves everything after IHDR up by 21 bytes to open the gap. The ranges overlap, so memcpy
	// would not do; pHYs has to stand before the image data.
	std::memmove(bytes.data() + 33 + 21, bytes.data() + 33, std::size_t(size) - 33);
	std::memcpy(bytes.data() + 33, phys, 21);
	*data = HandleOf(bytes.data(), std::size_t(size) + 21);
	return *data != nullptr ? NoError : ErrEncodeFailed;
}

// The path is resolved before the costly encoding. Encoding errors are passed on as they are; path
// and file trouble both give ErrWriteFailed.
GSErrCode Image::WriteToFile(const IO::Location& location, FTM::TypeID type, Int32 depth) const
{
	std::string path;
	if (location.ToLinuxPath(&path) != NoError)
		return ErrWriteFailed;
	GSHandle data = nullptr;
	const GSErrCode err = Encode(type, depth, &data);
	if (err != NoError)
		return err;
	const std::size_t size = std::size_t(BMGetHandleSize(data));
	// Only into a regular file: a FIFO or a device of that name is refused, not waited on.
	int reason = 0;
	const bool written = IO::LinuxPath::WriteRegular(path, std::string(*data, size), reason);
	// Released before the outcome is examined, so success and failure both free it.
	BMKillHandle(&data);
	if (!written) {
		// A file the write had begun is no image; anything else of that name was never opened.
		if (reason != EINVAL && reason != EISDIR && reason != ENXIO && reason != ENOENT && reason != EACCES)
			std::remove(path.c_str());
		return ErrWriteFailed;
	}
	return NoError;
}

namespace {

// For each destination position the source positions it covers and their shares.
struct Share {
	Int32 index;
	double weight;
};

// Each destination position covers a span of source / destination units, and the weights are the
// covered parts of that span. From 3 to 2 the span is 1.5: position 0 takes source 0 with 2/3 and
// source 1 with 1/3. From 2 to 4 each position takes one source with weight 1.
std::vector<std::vector<Share>> Shares(Int32 source, Int32 destination)
{
	std::vector<std::vector<Share>> shares(static_cast<std::size_t>(destination));
	const double scale = double(source) / double(destination);
	for (Int32 d = 0; d < destination; ++d) {
		const double from = d * scale;
		const double to = from + scale;
		Int32 first = Int32(std::floor(from));
		for (Int32 s = first; s < source && s < to; ++s) {
			const double covered = std::min(to, double(s + 1)) - std::max(from, double(s));
			if (covered > 0.0)
				shares[std::size_t(d)].push_back(Share{s, covered / scale});
		}
		// If rounding leaves a span covering nothing, the nearest valid source is taken whole, so
		// every position has a share and the weights still add up to 1.
		if (shares[std::size_t(d)].empty())
			shares[std::size_t(d)].push_back(Share{std::min(first, source - 1), 1.0});
	}
	return shares;
}

}  // namespace

// Scales in two passes, each averaging along one direction, with the four channels treated
// independently. False means that a map has no size or no pixels.
bool StretchPixMap(const GSPixMap* source, GSPixMap* destination)
{
	const Int32 sw = GetPixMapWidth(source), sh = GetPixMapHeight(source);
	const Int32 dw = GetPixMapWidth(destination), dh = GetPixMapHeight(destination);
	if (sw < 1 || sh < 1 || dw < 1 || dh < 1)
		return false;
	const UInt8* from = static_cast<const UInt8*>(GetPixMapBaseAddress(const_cast<GSPixMap*>(source)));
	UInt8* to = static_cast<UInt8*>(GetPixMapBaseAddress(destination));
	if (from == nullptr || to == nullptr)
		return false;
	// The shares depend only on the column or the row, so they are worked out once and reused for
	// the whole map.
	const std::vector<std::vector<Share>> xs = Shares(sw, dw);
	const std::vector<std::vector<Share>> ys = Shares(sh, dh);
	// Rows first, into a source-height by destination-width buffer, then columns.
	std::vector<double> across(std::size_t(sh) * std::size_t(dw) * 4, 0.0);
	for (Int32 y = 0; y < sh; ++y)
		for (Int32 x = 0; x < dw; ++x)
			for (const Share& share : xs[std::size_t(x)])
				for (int c = 0; c < 4; ++c)
					across[(std::size_t(y) * dw + x) * 4 + c] +=
						share.weight * from[(std::size_t(y) * sw + share.index) * 4 + c];
	for (Int32 y = 0; y < dh; ++y)
		for (Int32 x = 0; x < dw; ++x)
			for (int c = 0; c < 4; ++c) {
				double value = 0.0;
				for (const Share& share : ys[std::size_t(y)])
					value += share.weight * across[(std::size_t(share.index) * dw + x) * 4 + c];
				// Rounding happens only here, since the buffer between the passes keeps fractions:
				// 99.5 becomes 100. The limits catch sums that rounding errors push slightly out
				// of range.
				to[(std::size_t(y) * dw + x) * 4 + c] = UInt8(std::min(255.0, std::max(0.0, std::floor(value + 0.5))));
			}
	return true;
}

}  // namespace GX
