#include "sim/host/project/ProjectReadBack.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

// Compares what is written with an expected text as it comes, in chunks of its buffer: the
// second text is never held.
class ComparingSink : public std::streambuf {
public:
	explicit ComparingSink(const std::string& expected) : expected(expected) { setp(buffer, buffer + sizeof buffer); }

	// Whether all that was written is the expected text, whole.
	bool Same()
	{
		Compare();
		return same && at == expected.size();
	}

protected:
	int_type overflow(int_type c) override
	{
		Compare();
		if (!traits_type::eq_int_type(c, traits_type::eof())) {
			*pptr() = traits_type::to_char_type(c);
			pbump(1);
		}
		return traits_type::not_eof(c);
	}

private:
	void Compare()
	{
		const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
		if (same && (count > expected.size() - at || std::memcmp(expected.data() + at, pbase(), count) != 0))
			same = false;
		at += same ? count : 0;
		setp(buffer, buffer + sizeof buffer);
	}

	const std::string& expected;
	std::size_t at = 0;
	bool same = true;
	char buffer[1 << 16];
};

// Bytes of a line shown on either side of the first difference.
constexpr std::size_t ShownBefore = 24;
constexpr std::size_t ShownAfter = 56;

// Line number (from 1) of the line holding byte at, with where it begins and ends.
struct LineAt {
	std::size_t number = 1;
	std::size_t begin = 0;
	std::size_t end = 0;
};

LineAt FindLine(const std::string& text, std::size_t at)
{
	LineAt line;
	line.number = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
	const std::size_t before = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
	line.begin = before == std::string::npos ? 0 : before + 1;
	const std::size_t after = text.find('\n', line.begin);
	line.end = after == std::string::npos ? text.size() : after;
	return line;
}

// The part of a line around column, quoted, "..." where it is cut; "the end of the text" past it.
std::string Shown(const std::string& text, const LineAt& line, std::size_t column)
{
	if (line.begin >= text.size() && line.begin == line.end)
		return "the end of the text";
	const std::size_t length = line.end - line.begin;
	const std::size_t from = column > ShownBefore ? column - ShownBefore : 0;
	const std::size_t to = std::min(length, column + ShownAfter);
	return Quote((from > 0 ? "..." : "") + text.substr(line.begin + from, to - from) + (to < length ? "..." : ""));
}

}  // namespace

std::string FirstDifference(const std::string& written, const std::string& readBack)
{
	const auto parted = std::mismatch(written.begin(), written.end(), readBack.begin(), readBack.end());
	if (parted.first == written.end() && parted.second == readBack.end())
		return std::string();
	const std::size_t at = static_cast<std::size_t>(parted.first - written.begin());
	// The same line in both, as they agree up to at.
	const LineAt inWritten = FindLine(written, at);
	const LineAt inReadBack = FindLine(readBack, at);
	const std::size_t column = at - inWritten.begin;
	return "line " + std::to_string(inWritten.number) + ": written " + Shown(written, inWritten, column) +
		   ", read back as " + Shown(readBack, inReadBack, column);
}

bool ReadsBackAsWritten(const std::string& written, std::string& why)
{
	HostStore fresh;
	std::string error;
	if (!ReadProjectFile(written, fresh, error)) {
		why = error;
		return false;
	}
	ComparingSink sink(written);
	{
		std::ostream out(&sink);
		WriteProjectFile(fresh, out);
	}
	if (sink.Same())
		return true;
	// Only a text that parts is written whole, to say where.
	why = FirstDifference(written, WriteProjectFile(fresh));
	return why.empty();
}

}  // namespace sim
