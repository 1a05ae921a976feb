// Opening a program (or document) with the operating system's shell.
#pragma once

namespace morvanix {

class String;

// The shell's "open" of file with the parameter text, in a normal window. True when the shell
// started it, false when it could not (a missing program, for one).
bool OpenWithShell(const String& file, const String& parameters);
bool OpenWithShell(const String& file);

} // namespace morvanix
