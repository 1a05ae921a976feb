/*
 * Starts programs of the machine as child processes and keeps their process ids in one shared
 * list. A start request first collects finished children, then checks verb, program and folder,
 * builds the arguments and environment, spawns, and records the new id. Reaping polls that list
 * without blocking, while waiting blocks until it is empty.
 */
#include "platform/win/Shell.h"

#include "platform/io/MachineFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelwin {

namespace {

std::vector<pid_t>& Children()
{
	static std::vector<pid_t> children;
	return children;
}

HINSTANCE Answer(std::intptr_t value)
{
	return reinterpret_cast<HINSTANCE>(value);
}

// Removes every double quote, not just an outer pair, and then trims spaces; a text of spaces
// alone becomes empty.
std::string DropQuotes(const char* text)
{
	std::string out;
	for (const char* p = text; *p != '\0'; ++p)
		if (*p != '"')
			out += *p;
	// Blanks around a quoted path are no part of it.
	size_t first = out.find_first_not_of(' ');
	size_t last = out.find_last_not_of(' ');
	return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

// Only verb is lower-cased, so expected must be given in lower case. The final comparison holds
// only if both texts end together, so "ope" does not match "open".
bool SameVerb(const char* verb, const char* expected)
{
	for (; *verb != '\0' && *expected != '\0'; ++verb, ++expected) {
		char c = *verb;
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
		if (c != *expected)
			return false;
	}
	return *verb == *expected;
}

} // namespace

// Quotes toggle a state instead of ending a word, so a "b c"d "" gives three parameters: a, b cd
// and an empty one. An unclosed quote runs to the end of the text.
std::vector<std::string> SplitShellParameters(const std::string& parameters)
{
	std::vector<std::string> out;
	std::string current;
	bool inWord = false;
	bool quoted = false;
	for (char c : parameters) {
		if (c == '"') {
			quoted = !quoted;
			inWord = true; // "" is an empty parameter
		} else if ((c == ' ' || c == '\t') && !quoted) {
			if (inWord)
				out.push_back(current);
			current.clear();
			inWord = false;
		} else {
			current += c;
			inWord = true;
		}
	}
	if (inWord)
		out.push_back(current);
	return out;
}

Int32 ReapShellChildren()
{
	std::vector<pid_t>& children = Children();
	for (size_t i = 0; i < children.size();) {
		int status = 0;
		pid_t done = waitpid(children[i], &status, WNOHANG);
		// ECHILD means the process is no longer ours to collect, so its id is dropped too. After
		// an erase the next id sits at i, so i stays put.
		if (done == children[i] || (done < 0 && errno == ECHILD))
			children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
		else
			++i;
	}
	return static_cast<Int32>(children.size());
}

// Waits in start order, so the result belongs to the child started last among those still listed,
// not to the one that finished last.
Int32 WaitShellChildren()
{
	Int32 result = -1;
	std::vector<pid_t>& children = Children();
	while (!children.empty()) {
		int status = 0;
		pid_t done = waitpid(children.front(), &status, 0);
		// A signal interrupted the wait; the child is still uncollected and must stay listed.
		if (done < 0 && errno == EINTR)
			continue;
		result = (done > 0 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
		children.erase(children.begin());
	}
	return result;
}

} // namespace zelwin

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT)
{
	using namespace zelwin;
	ReapShellChildren();
	if (verb != nullptr && !SameVerb(verb, "open"))
		return Answer(SE_ERR_NOASSOC);
	if (file == nullptr)
		return Answer(ERROR_FILE_NOT_FOUND);
	std::string program;
	if (!IO::MachineFolder::ToLinuxPath(DropQuotes(file), &program))
		return Answer(ERROR_PATH_NOT_FOUND);
	struct stat st;
	if (stat(program.c_str(), &st) != 0)
		return Answer(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
	if (!S_ISREG(st.st_mode) || access(program.c_str(), X_OK) != 0)
		return Answer(SE_ERR_ACCESSDENIED);
	std::string folder;
	if (directory != nullptr && directory[0] != '\0') {
		if (!IO::MachineFolder::ToLinuxPath(DropQuotes(directory), &folder) || stat(folder.c_str(), &st) != 0 ||
			!S_ISDIR(st.st_mode))
			return Answer(ERROR_PATH_NOT_FOUND);
	}

	std::vector<std::string> words = SplitShellParameters(parameters != nullptr ? parameters : "");
	std::vector<char*> argv;
	// argv holds pointers into program and words, so neither may change before the spawn.
	argv.push_back(const_cast<char*>(program.c_str()));
	for (std::string& word : words)
		argv.push_back(const_cast<char*>(word.c_str()));
	argv.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	if (posix_spawn_file_actions_init(&actions) != 0)
		return Answer(SE_ERR_OOM);
	int prepared = 0;
	if (!folder.empty())
		prepared = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
	// The child sees this process's environment with the machine folder named in it, so a program
	// of the machine maps its Windows paths as the host does.
	const std::string machine = "ZEL_MACHINE=" + IO::MachineFolder::Get();
	std::vector<char*> environment;
	// An inherited ZEL_MACHINE entry is left out so that the child finds just the one appended
	// below; 12 is the length of "ZEL_MACHINE=".
	for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
		if (std::strncmp(*entry, "ZEL_MACHINE=", 12) != 0)
			environment.push_back(*entry);
	}
	environment.push_back(const_cast<char*>(machine.c_str()));
	environment.push_back(nullptr);
	pid_t pid = 0;
	// posix_spawn returns its error number directly, so a failed preparation can share the cleanup
	// and error mapping below.
	int started = prepared != 0 ? prepared
								: posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment.data());
	posix_spawn_file_actions_destroy(&actions);
	if (started != 0)
		return Answer(started == ENOMEM ? SE_ERR_OOM : started == ENOENT ? ERROR_FILE_NOT_FOUND : SE_ERR_ACCESSDENIED);
	Children().push_back(pid);
	// Any value above 32 reports success.
	return Answer(42);
}
