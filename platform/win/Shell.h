// The shell's "open": starts a program of the machine as a child process. Only programs can be
// opened (there are no document associations).
#pragma once

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr INT SW_SHOWNORMAL = 1;
constexpr INT SE_ERR_ACCESSDENIED = 5;
constexpr INT SE_ERR_OOM = 8;
constexpr INT SE_ERR_NOASSOC = 31;

// verb "open" (or null): file is the Windows path of the program, its double quotes dropped;
// parameters are split at blanks outside double quotes, and the quotes dropped; directory (may be
// null) is the Windows path of the working folder. Answers a value above 32 when the program was
// started, else ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, SE_ERR_ACCESSDENIED (not executable),
// SE_ERR_NOASSOC (another verb) or SE_ERR_OOM. Finished children of earlier calls are reaped first.
// The child's environment is this process's with ZEL_MACHINE set to the machine folder's Linux path.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show);

namespace zelwin {

// The value of a HINSTANCE answer of ShellExecuteA.
inline std::intptr_t ShellResult(HINSTANCE answer)
{
	return reinterpret_cast<std::intptr_t>(answer);
}

// Splits a parameter text as ShellExecuteA does.
std::vector<std::string> SplitShellParameters(const std::string& parameters);

// Children started through the shell: collects the finished ones (none is left a zombie) and
// answers how many still run.
Int32 ReapShellChildren();
// Waits until every started child has ended and collects it; answers the exit status of the last
// one that was collected (-1 when none was waiting or it did not exit normally).
Int32 WaitShellChildren();

} // namespace zelwin
