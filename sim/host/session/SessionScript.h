// The session script (.zss) that drives the stand-in host as the scripted user: one statement a
// line, a word and its arguments separated by blanks, texts in double quotes (\" and \\ inside),
// "#" starting a comment outside quotes. Every word and its arguments are checked before anything
// runs: an unknown word, a missing or extra argument, or a bad number fails with the line.
//
// Words: load, unload (the add-on library); open NAME, save, close, quit (project acts, with the
// host's notifications 4, 8, 32 and 64); notify CODE (any project notification, decimal or 0x hex);
// alert BUTTON (the user answers the next alert with button 1, 2 or 3); menu ITEM and menu ID ITEM
// (the user chooses the item of menu 32500, or of the menu of that string-list id; numbers from 0
// to 32767; an item no user can choose, a separator, a number the menu has no item of or a menu the
// add-on did not register, fails the act, named); annotator LINE (a line for the stand-in annotator's answer script); cancel-progress
// after N (the user cancels the next progress window at its N-th cancel check, N from 1); window
// DATABASE [ID] (the user brings a database's window to the front: "window section 1,101");
// select ELEMENT... (the user selects these elements of the current database in order: @name or
// {GUID}); settool KIND KEY=VALUE... (the user's choice at the next 'SETD' for the kind: "settool
// text layer=3"; with no key the user confirms the dialog unchanged); dialog ID click|double|check ITEM, dialog ID type ITEM "TEXT", dialog ID close (the
// user's act on the next modal dialog of resource ID, queued in order); input track X,Y, input click
// X,Y, input add, input remove, input done, input escape (the user's next act in the host's
// interactive input, queued like alert answers before the menu act they answer; X and Y are finite
// decimal numbers); move ELEMENT DX,DY, rotate ELEMENT X,Y DEGREES, mirror ELEMENT X,Y X,Y (across
// the line through two different points), delete ELEMENT (the user edits
// an element of the current database, what it owns going along: one batch of element
// notifications; an element on a locked layer fails the run, as no user can edit it); copy FILE PATH (a file beside the script to a machine path, C:\...); show PATH
// LINES (the first lines of a machine file, LINES from 1 to 10000, into the transcript); palette select|add|deselect PATH, palette
// expand|collapse PATH [all], palette click ITEM, palette resize DH,DV, palette close (the user's
// act on the open annotation palette, played at once; PATH is the item texts from the top item
// down joined by "/"); objs PART, objs cancel (the user's answer to the next object settings
// dialog: confirmed with the library part of that index, or cancelled). A word may take more than
// one number of arguments.
#pragma once

#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace sim {

struct SessionStep {
	Int32 line = 0;
	std::string word;
	std::vector<std::string> arguments;
	// The last numeric argument, for the words that take one.
	UInt32 number = 0;
	// Every numeric argument, in order.
	std::vector<UInt32> numbers;
	// The X,Y of an input track or click; DX,DY of a move; X,Y and the degrees of a rotate; the two
	// points of a mirror's line.
	std::vector<double> coordinates;
	// The folder of the script file (its source name's; "." without one): where copy finds files.
	std::string folder;
};

// A text in double quotes as transcripts show it: \" and \\ escaped, \n, \t and other control
// characters as escapes.
std::string QuotedText(const std::string& text);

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
