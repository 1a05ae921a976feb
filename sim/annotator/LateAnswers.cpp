/*
 * Keeps undelivered answers as numbered files in one folder, the extension telling whether an
 * answer is held or released. Store writes a new file behind those present, Release renames held
 * files, and DeliverNext copies the lowest released one into its exchange folder and deletes it.
 * All state is in the folder, which is listed anew by each operation, so separate processes can
 * take part.
 */
#include "sim/annotator/LateAnswers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "platform/io/LinuxPath.h"
#include "platform/io/MachineFolder.h"

namespace annotator {

namespace {

const char HeldExtension[] = ".held";
const char ReleasedExtension[] = ".ready";

struct Entry {
	unsigned long number = 0;
	bool released = false;
	std::string path;
};

bool EndsWith(const std::string& text, const std::string& end)
{
	return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The answers in the folder, oldest first.
std::vector<Entry> Entries()
{
	std::vector<Entry> entries;
	DIR* folder = ::opendir(LateAnswers::Folder().c_str());
	if (folder == nullptr)
		return entries;
	while (const dirent* item = ::readdir(folder)) {
		const std::string name = item->d_name;
		const bool held = EndsWith(name, HeldExtension);
		if (!held && !EndsWith(name, ReleasedExtension))
			continue;
		char* end = nullptr;
		// Reads the leading digits only: "00000012.held" gives 12. A name that starts with no
		// number leaves end at its start and is skipped.
		const unsigned long number = std::strtoul(name.c_str(), &end, 10);
		if (end == name.c_str())
			continue;
		entries.push_back(Entry{number, !held, LateAnswers::Folder() + "/" + name});
	}
	::closedir(folder);
	// readdir promises no order, and both Store and DeliverNext rely on ascending numbers.
	std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
	return entries;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
	int reason = 0;
	return IO::LinuxPath::WriteRegular(path, bytes, reason);
}

// Line 1 the folder, line 2 whether a result and a flag come ("1 0"), then the result's bytes.
bool Store(const LateAnswers::Answer& answer, bool released)
{
	IO::MachineFolder::MakeLinuxFolders(LateAnswers::Folder());
	const std::vector<Entry> entries = Entries();
	// One past the highest number present, held and released counted together, so a new answer
	// sorts behind all others. With 00000002.ready and 00000005.held the next is 6; an empty
	// folder starts at 1.
	const unsigned long number = entries.empty() ? 1 : entries.back().number + 1;
	char name[32];
	std::snprintf(name, sizeof name, "%08lu%s", number, released ? ReleasedExtension : HeldExtension);
	return WriteFile(LateAnswers::Folder() + "/" + name, answer.folder + "\n" + (answer.hasResult ? "1" : "0") + " " +
															 (answer.hasFlag ? "1" : "0") + "\n" + answer.result);
}

bool Load(const std::string& path, LateAnswers::Answer& answer)
{
	std::string text;
	int reason = 0;
	if (!IO::LinuxPath::ReadRegular(path, text, reason))
		return false;
	std::istringstream in(text);
	std::string marks;
	// The marks line must be exactly three characters, as in "1 0", because positions 0 and 2 are
	// read below.
	if (!std::getline(in, answer.folder) || !std::getline(in, marks) || marks.size() != 3)
		return false;
	answer.hasResult = marks[0] == '1';
	answer.hasFlag = marks[2] == '1';
	std::ostringstream rest;
	// Copies everything after the second line unchanged, line breaks included, which getline would
	// not do.
	rest << in.rdbuf();
	answer.result = rest.str();
	return true;
}

void Log(const std::string& line)
{
	int reason = 0;
	IO::LinuxPath::WriteRegular(IO::MachineFolder::Get() + "/annotator/log.txt", line + "\n", reason, O_APPEND);
}

}  // namespace

const char LateAnswers::ResultName[] = "VURAradov.xml";
const char LateAnswers::FlagName[] = "VEZUdev.txt";

std::string LateAnswers::Folder()
{
	return IO::MachineFolder::Get() + "/annotator/late";
}

bool LateAnswers::Hold(const Answer& answer)
{
	return Store(answer, false);
}

std::size_t LateAnswers::Release()
{
	std::size_t count = 0;
	for (const Entry& entry : Entries()) {
		if (entry.released)
			continue;
		// sizeof counts the terminating zero, so one is taken off to cut just the extension. The
		// number stays, and with it the answer's place in the order.
		const std::string released =
			entry.path.substr(0, entry.path.size() - (sizeof HeldExtension - 1)) + ReleasedExtension;
		if (std::rename(entry.path.c_str(), released.c_str()) == 0)
			++count;
	}
	return count;
}

bool LateAnswers::AnyReleased()
{
	for (const Entry& entry : Entries()) {
		if (entry.released)
			return true;
	}
	return false;
}

bool LateAnswers::Queue(const Answer& answer)
{
	return Store(answer, true);
}

bool LateAnswers::DeliverNext()
{
	const std::vector<Entry> entries = Entries();
	// The list is sorted, so this is the oldest released answer; held ones before it are passed
	// over.
	auto first = std::find_if(entries.begin(), entries.end(), [](const Entry& entry) { return entry.released; });
	if (first == entries.end())
		return false;
	Answer answer;
	if (!Load(first->path, answer)) {
		// An entry that cannot be read would otherwise stay first and block those behind it on
		// every poll.
		std::remove(first->path.c_str());
		Log("late answer unreadable: dropped");
		return false;
	}
	// A flag file still there means the previous answer has not been taken. The entry is left for
	// a later call.
	struct stat flag;
	if (::stat((answer.folder + FlagName).c_str(), &flag) == 0)
		return false;
	// Written before the flag, so whoever sees the flag finds the result complete. If either write
	// fails the entry stays, and the next call tries both again.
	if (answer.hasResult && !WriteFile(answer.folder + ResultName, answer.result)) {
		Log("late answer: cannot write the result file");
		return false;
	}
	if (answer.hasFlag && !WriteFile(answer.folder + FlagName, "done\r\n")) {
		Log("late answer: cannot write the flag file");
		return false;
	}
	std::remove(first->path.c_str());
	Log(std::string("answer arrives:") + (answer.hasResult ? " result" : "") + (answer.hasFlag ? " flag" : "") +
		(answer.hasResult || answer.hasFlag ? "" : " nothing"));
	return true;
}

std::size_t LateAnswers::Count()
{
	return Entries().size();
}

void LateAnswers::Clear()
{
	for (const Entry& entry : Entries())
		std::remove(entry.path.c_str());
}

}  // namespace annotator
