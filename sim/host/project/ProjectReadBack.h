// The check of a save: a project's file text opens to what was saved. The text is read into a
// fresh store, one statement at a time, and written again, and the two texts must be the same
// bytes: the second is compared as it is written, never held. The writer renders all
// the host holds that a project keeps, so a text that comes back the same has carried it all; one
// that reads otherwise (or not at all) would open changed, or not open, and is no save.
#pragma once

#include <string>

namespace sim {

// True when written reads back into the same text. Otherwise false with why: the reader's own
// refusal ("line N: reason"), or the first line where the texts part, "line N: written "...", read
// back as "..."", each shortened to the neighbourhood of the first byte that differs.
bool ReadsBackAsWritten(const std::string& written, std::string& why);

// The first line where two texts part, as ReadsBackAsWritten names it; "" when they are the same.
std::string FirstDifference(const std::string& written, const std::string& readBack);

}  // namespace sim
