#include "framework/core/os/OpenWithShell.h"

#include "framework/core/text/String.h"
#include "platform/win/Shell.h"

namespace morvanix {

namespace {

// Answers above this value mean the shell started the program.
constexpr std::intptr_t LastShellError = 32;

bool Open(const char* file, const char* parameters)
{
	const HINSTANCE answer = ShellExecuteA(nullptr, "open", file, parameters, nullptr, SW_SHOWNORMAL);
	return zelwin::ShellResult(answer) > LastShellError;
}

} // namespace

bool OpenWithShell(const String& file, const String& parameters)
{
	return Open(file.CStr(), parameters.CStr());
}

bool OpenWithShell(const String& file)
{
	return Open(file.CStr(), nullptr);
}

} // namespace morvanix
