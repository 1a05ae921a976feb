#include "sim/hostprog/Transcript.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "sim/host/session/SessionScript.h"

namespace hostprog {

void Transcript::Mask(const std::string& text, const std::string& replacement)
{
	if (text.empty())
		return;
	masks.emplace_back(text, replacement);
	std::stable_sort(masks.begin(), masks.end(),
					 [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

namespace {

// A character that may go on a file or folder name (bytes of UTF-8 sequences too).
bool InName(char c)
{
	const unsigned char byte = static_cast<unsigned char>(c);
	return byte >= 0x80 || std::isalnum(byte) != 0 || std::strchr("_-.~+", c) != nullptr;
}

// The masked text stands at a path's place: not inside a longer name or below another folder. A
// name may go on after it past a separator ("<projects>/demo.zrp").
bool StandsAsPath(const std::string& text, std::size_t at, const std::string& path)
{
	if (at > 0) {
		const char before = text[at - 1];
		if (InName(before) || (before == '/' && path.front() != '/'))
			return false;
	}
	const std::size_t end = at + path.size();
	return end == text.size() || path.back() == '/' || !InName(text[end]);
}

}  // namespace

std::string Transcript::Masked(std::string text) const
{
	for (const auto& mask : masks) {
		std::size_t at = 0;
		while ((at = text.find(mask.first, at)) != std::string::npos) {
			if (!StandsAsPath(text, at, mask.first)) {
				++at;
				continue;
			}
			text.replace(at, mask.first.size(), mask.second);
			at += mask.second.size();
		}
	}
	return text;
}

void Transcript::Line(int depth, const std::string& text)
{
	out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << Masked(text) << '\n';
	out.flush();
}

std::string Transcript::Quoted(const std::string& text)
{
	return sim::QuotedText(text);
}

}  // namespace hostprog
