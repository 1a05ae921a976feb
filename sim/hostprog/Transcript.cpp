#include "sim/hostprog/Transcript.h"

#include <algorithm>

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

std::string Transcript::Masked(std::string text) const
{
	for (const auto& mask : masks) {
		std::size_t at = 0;
		while ((at = text.find(mask.first, at)) != std::string::npos) {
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
