// The session script (.zss) that drives the stand-in host as the scripted user: one statement a
// line, a word and its arguments separated by blanks, texts in double quotes (\" and \\ inside),
// "#" starting a comment outside quotes. Every word and its arguments are checked before anything
// runs: an unknown word, a missing or extra argument, or a bad number fails with the line.
//
// Words: load, unload (the add-on library); open NAME, save, close, quit (project acts, with the
// host's notifications 4, 8, 32 and 64); notify CODE (any project notification, decimal or 0x hex);
// alert BUTTON (the user answers the next alert with button 1, 2 or 3).
#pragma once

#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace sim {

struct SessionStep {
	Int32 line = 0;
	std::string word;
	std::vector<std::string> arguments;
	// The numeric argument, for the words that take one.
	UInt32 number = 0;
};

class SessionScript {
public:
	// Parses the text (named source in errors); on failure keeps no steps and Error() says
	// "source:line: reason".
	bool Parse(const std::string& text, const std::string& source);
	// Reads and parses a file; a file that cannot be read fails too.
	bool ParseFile(const std::string& path);

	const std::vector<SessionStep>& Steps() const { return steps; }
	const std::string& Error() const { return error; }

	// Longest script line and file accepted, so a stray binary file fails quickly.
	static constexpr std::size_t MaxLineBytes = 4096;
	static constexpr std::size_t MaxFileBytes = 4u << 20;

private:
	std::vector<SessionStep> steps;
	std::string error;
};

}  // namespace sim
