// The session's transcript: one line per fact, written at once (so a run that hangs still shows
// how far it came), with machine-dependent texts masked so that two runs compare equal.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hostprog {

class Transcript {
public:
	explicit Transcript(std::ostream& out) : out(out) {}

	// Every later line shows replacement in place of text (longest texts first) where text stands
	// as a path: not inside a longer name, nor below another folder.
	void Mask(const std::string& text, const std::string& replacement);

	// A line at the given depth (two blanks a level).
	void Line(int depth, const std::string& text);

	// A text in double quotes with \", \\ and control characters escaped.
	static std::string Quoted(const std::string& text);

private:
	std::string Masked(std::string text) const;

	std::ostream& out;
	std::vector<std::pair<std::string, std::string>> masks;
};

}  // namespace hostprog
