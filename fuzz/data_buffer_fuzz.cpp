// Arbitrary bytes read through a DataBufferIn in UTF-8 (99) or Shift-JIS (32), from memory or from a
// file where they sit just before and across the end of the first buffer load. Four header bytes
// choose the source and a cycle of operations (ReadUntil on a few stop texts with each choice of
// consuming and including the stop, Skip, ReadChar); the rest is the data.
//
// A model walks the same bytes: every text read must be the data at the model's position, stop at
// the first stop character (or at the end, or at an invalid or cut character), and lines and
// columns must count the characters consumed; so the pieces read and skipped concatenate to the
// data whenever the reading succeeds.
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/CH.h"
#include "platform/io/MachineFolder.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "fuzz/FuzzCheck.h"

namespace {

using morvanix::DataBufferIn;

const char* const StopTexts[] = {
	"<",
	"\n",
	"&;",
	"\xC3\xA9",          // e acute in UTF-8; two one-byte characters in Shift-JIS
	"\r>\x82\xA0",       // a Shift-JIS hiragana at the end; invalid UTF-8 there, a stray byte
	"",                  // read to the end
	"\xE2\x82\xAC\x93\xFA",  // the euro sign in UTF-8; a Shift-JIS kanji after bytes of its own
};
constexpr int StopCount = sizeof StopTexts / sizeof StopTexts[0];

// The data the buffer reads, with the model's view of it.
class Model {
public:
	Model(const std::string& bytes, Int32 encoding) : bytes(bytes), encoding(encoding) {}

	// Bytes of the character at offset at: 0 when invalid, zero or cut by the end.
	Int32 CharBytes(std::size_t at) const
	{
		char padded[9];
		std::memset(padded, 0xFF, sizeof padded);
		const std::size_t available = bytes.size() - at;
		std::memcpy(padded, bytes.data() + at, available < 8 ? available : 8);
		const Int32 n = CHCharBytes(padded, encoding);
		return n > 0 && static_cast<std::size_t>(n) <= available ? n : 0;
	}

	// Whether the character of n bytes at offset at is one of the stop text's characters.
	bool IsStop(const char* stops, std::size_t at, Int32 n) const
	{
		for (const char* p = stops; *p != 0;) {
			Int32 m = CHCharBytes(p, encoding);
			if (m <= 0)
				m = 1;
			if (m == n && std::memcmp(p, bytes.data() + at, static_cast<std::size_t>(n)) == 0)
				return true;
			p += m;
		}
		return false;
	}

	void Count(std::size_t at, Int32 n)
	{
		const char c = bytes[at];
		if (n == 1 && c == '\r') {
			++line;
			column = 0;
			afterCR = true;
		} else if (n == 1 && c == '\n') {
			if (!afterCR) {
				++line;
				column = 0;
			}
			afterCR = false;
		} else {
			afterCR = false;
		}
		++column;
	}

	const std::string& bytes;
	Int32 encoding;
	std::size_t position = 0;
	Int32 line = 1;
	Int32 column = 0;
	bool afterCR = false;
};

// One ReadUntil against the model; false when the reading is over.
bool ReadOnce(DataBufferIn& in, Model& model, const char* stops, bool consume, bool include)
{
	morvanix::String out;
	const Int32 answer = in.ReadUntil(stops, &out, consume, include);
	const std::string text(out.CStr());
	std::size_t at = model.position;
	for (;;) {
		if (at >= model.bytes.size()) {
			zelfuzz::Check(answer == DataBufferIn::EndOfData && text == model.bytes.substr(model.position));
			model.position = at;
			return false;
		}
		const Int32 n = model.CharBytes(at);
		if (n == 0) {
			zelfuzz::Check(answer == DataBufferIn::ReadFailed && text == model.bytes.substr(model.position, at - model.position));
			return false;
		}
		if (model.IsStop(stops, at, n)) {
			zelfuzz::Check(answer == DataBufferIn::StopFound);
			std::string expected = model.bytes.substr(model.position, at - model.position);
			if (include)
				expected += model.bytes.substr(at, static_cast<std::size_t>(n));
			zelfuzz::Check(text == expected);
			if (consume) {
				model.Count(at, n);
				at += static_cast<std::size_t>(n);
			}
			model.position = at;
			return true;
		}
		model.Count(at, n);
		at += static_cast<std::size_t>(n);
	}
}

// The file the file source reads, one per process.
std::string FilePath()
{
	return "/tmp/zel_data_buffer_fuzz_" + std::to_string(static_cast<long>(getpid())) + ".bin";
}

void Run(DataBufferIn& in, Model& model, const uint8_t* operations)
{
	// Each operation moves on or ends the reading, so this ends.
	for (std::size_t step = 0; step < model.bytes.size() + 8; ++step) {
		const uint8_t op = operations[step % 3];
		// Low four bits: a stop text, Skip(1 ... 5) or ReadChar; the top two: consume and include.
		const int kind = op & 15;
		zelfuzz::Check(in.GetLine() == model.line && in.GetColumn() == model.column);
		if (kind >= StopCount && kind < StopCount + 5) {
			// The model follows by bytes, lines and columns untouched.
			const Int32 n = kind - StopCount + 1;
			in.Skip(n);
			model.position = model.position + n < model.bytes.size() ? model.position + n : model.bytes.size();
			continue;
		}
		if (kind >= StopCount + 5) {
			char c = 0;
			if (!in.ReadChar(c)) {
				zelfuzz::Check(model.position == model.bytes.size());
				return;
			}
			zelfuzz::Check(model.position < model.bytes.size() && c == model.bytes[model.position]);
			++model.position;
			continue;
		}
		const bool consume = (op & 0x40) != 0;
		const bool include = (op & 0x80) != 0;
		if (!ReadOnce(in, model, StopTexts[kind], consume, include))
			break;
		// A stop left unconsumed is read next as itself.
		if (!consume && !ReadOnce(in, model, StopTexts[kind], true, true))
			break;
	}
	zelfuzz::Check(in.GetLine() == model.line && in.GetColumn() == model.column);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 4 || size > 8192)
		return 0;
	const Int32 encoding = (data[0] & 1) != 0 ? 32 : CHUTF8Code;
	const bool fromFile = (data[0] & 2) != 0;
	const uint8_t* operations = data + 1;
	std::string bytes(reinterpret_cast<const char*>(data + 4), size - 4);

	if (!fromFile) {
		DataBufferIn in(bytes.data(), static_cast<Int32>(bytes.size()), encoding);
		Model model(bytes, encoding);
		Run(in, model, operations);
		return 0;
	}
	// The data starts a few bytes before the end of the first load, so that characters, line ends
	// and stops fall across it.
	const std::size_t lead = static_cast<std::size_t>(DataBufferIn::BufferSize) - (data[0] >> 2);
	bytes.insert(0, std::string(lead, 'a'));
	const std::string path = FilePath();
	{
		std::FILE* file = std::fopen(path.c_str(), "wb");
		if (file == nullptr)
			return 0;
		const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
		if (std::fclose(file) != 0 || !written)
			return 0;
	}
	std::string windowsPath;
	zelfuzz::Check(IO::MachineFolder::ToWindowsPath(path, &windowsPath));
	{
		morvanix::DataFile file(morvanix::String(windowsPath.c_str()), morvanix::DataFile::ReadWriteMode, false);
		DataBufferIn in(&file, encoding);
		Model model(bytes, encoding);
		// One character loads the buffer; skipping the rest of the lead keeps the load's end where
		// it is and spares the model the lead.
		char c = 0;
		zelfuzz::Check(in.ReadChar(c) && c == 'a');
		in.Skip(static_cast<Int32>(lead) - 1);
		model.position = lead;
		Run(in, model, operations);
	}
	std::remove(path.c_str());
	return 0;
}
