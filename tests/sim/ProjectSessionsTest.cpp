// Two sessions of the host program on one project, as two real processes on one machine folder.
// Session B is held inside its save by the preloaded save gate (tests/sim/gate/SaveGate.cpp): its
// whole new project is on the disk in its own temporary, not yet in place. Session A then opens,
// edits and saves the project from start to end. No clock is involved: B waits on a pipe that the
// test closes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/stat.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <dirent.h>

#include <gtest/gtest.h>

#include "platform/io/MachineFolder.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/SourceText.h"

extern char** environ;

namespace {
namespace project_sessions_test {

const char* const Project = "# Zel Rove project\nplan current window\n  wall @w1 layer=1 begin=0,0 end=4,0\nmodel\n";

void WriteAll(const std::string& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

using zeltest::NamesIn;

// A host program run: its process, and the file its transcript goes to.
struct Session {
	pid_t pid = -1;
	std::string transcript;
	int exitCode = -1;
	std::string Output() const { return zeltest::FileBytes(transcript); }
};

class ProjectSessionsTest : public ::testing::Test {
protected:
	ProjectSessionsTest()
	{
		projects_ = machine_.DriveC("Projects");
		IO::MachineFolder::MakeLinuxFolders(projects_);
		WriteAll(projects_ + "/shared.zrp", Project);
	}
	// A session still held after a failed check is let go and waited for before its machine goes.
	~ProjectSessionsTest() override
	{
		for (int descriptor : {reached_, go_})
			if (descriptor >= 0)
				::close(descriptor);
		if (heldPid_ > 0) {
			Session held;
			held.pid = heldPid_;
			Finish(held);
		}
	}

	// Starts zelrove-host on the session text; held: inside the save gate, which it reports on
	// reached_ and leaves when go_ is closed. gate: more of the gate's settings (the gate is
	// preloaded when there are any, also for a session not held). machine: another machine folder
	// than the test's.
	Session Start(const std::string& name, const std::string& script, bool held,
				  const std::vector<std::string>& gate = std::vector<std::string>(), const std::string& machine = "")
	{
		Session session;
		const std::string root = machine.empty() ? machine_.LinuxPath() : machine;
		const std::string scriptPath = root + "/" + name + ".zss";
		WriteAll(scriptPath, script);
		session.transcript = root + "/" + name + ".out";
		const std::string empty = root + "/no-projects";
		IO::MachineFolder::MakeLinuxFolders(empty);
		std::vector<std::string> arguments{ZEL_HOST_PATH, "--machine", root, "--session", scriptPath,
										   "--projects", empty, "--seconds", "120"};
		std::vector<std::string> environment;
		for (char** entry = environ; *entry != nullptr; ++entry) {
			if (std::strncmp(*entry, "ASAN_OPTIONS=", 13) != 0 && std::strncmp(*entry, "LD_PRELOAD=", 11) != 0)
				environment.push_back(*entry);
		}
		const char* asan = std::getenv("ASAN_OPTIONS");
		std::string asanOptions = asan != nullptr ? asan : "";
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, session.transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
										 0644);
		int gateReached[2] = {-1, -1};
		int gateGo[2] = {-1, -1};
		if (held) {
			EXPECT_EQ(::pipe2(gateReached, O_CLOEXEC), 0);
			EXPECT_EQ(::pipe2(gateGo, O_CLOEXEC), 0);
			posix_spawn_file_actions_adddup2(&actions, gateReached[1], 3);
			posix_spawn_file_actions_adddup2(&actions, gateGo[0], 4);
			environment.push_back("ZEL_SAVE_GATE=3,4");
		}
		if (held || !gate.empty()) {
			environment.insert(environment.end(), gate.begin(), gate.end());
			environment.push_back(std::string("LD_PRELOAD=") + ZEL_SAVE_GATE_PATH);
			// The gate comes before the sanitizer's runtime in the preloaded list.
			asanOptions += std::string(asanOptions.empty() ? "" : ":") + "verify_asan_link_order=0";
		}
		if (!asanOptions.empty())
			environment.push_back("ASAN_OPTIONS=" + asanOptions);
		std::vector<char*> argv, envp;
		for (std::string& argument : arguments)
			argv.push_back(&argument[0]);
		argv.push_back(nullptr);
		for (std::string& entry : environment)
			envp.push_back(&entry[0]);
		envp.push_back(nullptr);
		EXPECT_EQ(posix_spawn(&session.pid, ZEL_HOST_PATH, &actions, nullptr, argv.data(), envp.data()), 0);
		posix_spawn_file_actions_destroy(&actions);
		if (held) {
			::close(gateReached[1]);
			::close(gateGo[0]);
			reached_ = gateReached[0];
			go_ = gateGo[1];
			heldPid_ = session.pid;
		}
		return session;
	}

	// Waits until the held session is inside its save: false when it ended without reaching it.
	bool WaitUntilHeld()
	{
		char byte = 0;
		ssize_t got;
		do
			got = ::read(reached_, &byte, 1);
		while (got < 0 && errno == EINTR);
		return got == 1;
	}

	void Release()
	{
		::close(go_);
		go_ = -1;
	}

	void Finish(Session& session)
	{
		if (session.pid == heldPid_)
			heldPid_ = -1;
		if (session.pid <= 0)
			return;
		int status = 0;
		while (::waitpid(session.pid, &status, 0) < 0 && errno == EINTR) {
		}
		session.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	}

	Session Play(const std::string& name, const std::string& script, const std::string& machine = "")
	{
		Session session = Start(name, script, false, {}, machine);
		Finish(session);
		return session;
	}

	std::string ProjectText() const { return zeltest::FileBytes(projects_ + "/shared.zrp"); }
	std::vector<std::string> Names() const { return NamesIn(projects_); }

	IO::TemporaryMachineFolder machine_;
	std::string projects_;
	int reached_ = -1;
	int go_ = -1;
	pid_t heldPid_ = -1;
};

const char* const SaveMovedRight = "open shared\nmove @w1 1,0\nsave\nclose\n";
const char* const SaveMovedUp = "open shared\nmove @w1 0,2\nsave\nclose\n";
// The user's move is the wall's first change of the session: its modification stamp 1 is saved.
const char* const MovedRight = "wall @w1 stamp=1 layer=1 begin=1,0 end=5,0";
const char* const MovedUp = "wall @w1 stamp=1 layer=1 begin=0,2 end=4,2";

// While B's save is under way, A's save neither removes nor renames B's temporary: A puts its own
// whole project in place; then B's rename puts B's whole project in place (the last save wins), and
// nothing is left beside it.
TEST_F(ProjectSessionsTest, ASaveLeavesAnotherSessionsSaveUnderWayAlone)
{
	Session b = Start("b", SaveMovedRight, true);
	ASSERT_TRUE(WaitUntilHeld()) << "session B did not reach its save:\n" << (Finish(b), b.Output());
	const std::vector<std::string> held = Names();
	ASSERT_EQ(held.size(), 2u) << "B's temporary beside the project";
	const std::string temporary = held[0] == "shared.zrp" ? held[1] : held[0];
	EXPECT_EQ(temporary.compare(0, 11, "shared.zrp."), 0) << temporary;
	const std::string bText = zeltest::FileBytes(projects_ + "/" + temporary);
	EXPECT_NE(bText.find(MovedRight), std::string::npos) << bText;

	Session a = Play("a", SaveMovedUp);
	EXPECT_EQ(a.exitCode, 0) << a.Output();
	EXPECT_NE(a.Output().find("saved \"C:\\\\Projects\\\\shared.zrp\""), std::string::npos) << a.Output();
	EXPECT_NE(ProjectText().find(MovedUp), std::string::npos) << ProjectText();
	EXPECT_EQ(Names(), held) << "A's save touched B's temporary or left its own";
	EXPECT_EQ(zeltest::FileBytes(projects_ + "/" + temporary), bText);

	Release();
	Finish(b);
	EXPECT_EQ(b.exitCode, 0) << b.Output();
	EXPECT_NE(b.Output().find("saved \"C:\\\\Projects\\\\shared.zrp\""), std::string::npos) << b.Output();
	EXPECT_EQ(ProjectText(), bText);
	EXPECT_EQ(Names(), std::vector<std::string>{"shared.zrp"});
}

// B killed inside its save: its temporary stays, locked by nobody. A's next save puts A's whole
// project in place and removes it; the project opens.
TEST_F(ProjectSessionsTest, ASaveKilledMidwayCostsNothingAndItsTemporaryGoesAtTheNextSave)
{
	Session b = Start("b", SaveMovedRight, true);
	ASSERT_TRUE(WaitUntilHeld()) << "session B did not reach its save:\n" << (Finish(b), b.Output());
	ASSERT_EQ(::kill(b.pid, SIGKILL), 0);
	Finish(b);
	ASSERT_EQ(Names().size(), 2u);
	EXPECT_EQ(ProjectText(), Project);

	Session a = Play("a", SaveMovedUp);
	EXPECT_EQ(a.exitCode, 0) << a.Output();
	EXPECT_NE(ProjectText().find(MovedUp), std::string::npos) << ProjectText();
	EXPECT_EQ(Names(), std::vector<std::string>{"shared.zrp"});
	Session opened = Play("opened", "open shared\nclose\n");
	EXPECT_EQ(opened.exitCode, 0) << opened.Output();
}

// A project file that is a link, put in a shared projects folder (sticky, everyone may write) by
// the time the save looks at it, after the project was opened as a new one. The save follows it
// only when the link is the saving user's own or the folder owner's, as the kernel's
// protected_symlinks rule allows to open(2): a link another user put there would lead the save to
// overwrite a file of that user's choosing. A save that follows a link names its target.
TEST_F(ProjectSessionsTest, ASaveFollowsALinkInASharedFolderOnlyWhereItsOwnerMayLeadIt)
{
	const uid_t self = ::geteuid();
	const uid_t folderOwner = self == 0 ? 65534 : self;
	ASSERT_EQ(::chmod(projects_.c_str(), 01777), 0);
	if (self == 0) {
		ASSERT_EQ(::chown(projects_.c_str(), folderOwner, static_cast<gid_t>(-1)), 0);
	}
	struct Case {
		const char* owner;
		uid_t uid;
		bool followed;
	};
	// Another user's link needs root to be made here; the saving user's own needs nobody.
	std::vector<Case> cases{{"the saving user", self, true}};
	if (self == 0) {
		cases.push_back({"the folder's owner", folderOwner, true});
		cases.push_back({"another user", 12345, false});
	}
	for (std::size_t i = 0; i < cases.size(); ++i) {
		const Case& row = cases[i];
		SCOPED_TRACE(row.owner);
		const std::string name = "fresh" + std::to_string(i);
		const std::string link = projects_ + "/" + name + ".zrp";
		const std::string notes = machine_.LinuxPath() + "/notes" + std::to_string(i) + ".txt";
		WriteAll(notes, "my notes\n");
		Session session = Start(name, "open " + name + "\nsave\nclose\n", true, {"ZEL_SAVE_GATE_LSTAT=/" + name + ".zrp"});
		ASSERT_TRUE(WaitUntilHeld()) << "the session did not reach its save:\n" << (Finish(session), session.Output());
		ASSERT_EQ(::symlink(notes.c_str(), link.c_str()), 0);
		if (self == 0) {
			ASSERT_EQ(::lchown(link.c_str(), row.uid, static_cast<gid_t>(-1)), 0);
		}
		Release();
		Finish(session);
		const std::string output = session.Output();
		EXPECT_NE(output.find("new project \"" + name + "\""), std::string::npos) << output;
		struct stat status;
		ASSERT_EQ(::lstat(link.c_str(), &status), 0);
		EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link stays a link";
		if (row.followed) {
			EXPECT_EQ(session.exitCode, 0) << output;
			std::string shown;
			ASSERT_TRUE(IO::MachineFolder::ToWindowsPath(notes, &shown));
			EXPECT_NE(output.find("saved \"C:\\\\Projects\\\\" + name + ".zrp\""), std::string::npos) << output;
			EXPECT_NE(output.find("through a link to " + shown), std::string::npos) << output;
			EXPECT_EQ(zeltest::FileBytes(notes).compare(0, 18, "# Zel Rove project"), 0) << zeltest::FileBytes(notes);
		} else {
			EXPECT_NE(session.exitCode, 0) << output;
			EXPECT_EQ(output.find("saved"), std::string::npos) << output;
			EXPECT_NE(output.find("it is a link another user put in a shared folder"), std::string::npos) << output;
			EXPECT_EQ(zeltest::FileBytes(notes), "my notes\n");
		}
	}
}

// A FIFO under a project's name is refused at once, as a folder of that name is: opening it for
// reading would wait for a writer that never comes.
TEST_F(ProjectSessionsTest, OpeningAFifoOrAFolderUnderAProjectsNameIsRefusedAtOnce)
{
	ASSERT_EQ(::mkfifo((projects_ + "/piped.zrp").c_str(), 0644), 0);
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(projects_ + "/folder.zrp"));
	const std::pair<const char*, const char*> cases[] = {{"piped", "it is no regular file"}, {"folder", "Is a directory"}};
	for (const auto& row : cases) {
		const std::string name = row.first;
		Session session = Play(name, "open " + name + "\nclose\n");
		EXPECT_NE(session.exitCode, 0) << session.Output();
		EXPECT_NE(session.Output().find("the project file of \"" + name + "\" does not read: C:\\Projects\\" + name +
										".zrp: " + row.second),
				  std::string::npos)
			<< session.Output();
	}
}

// The folder's new entry cannot be flushed after the rename (the gate fails every fsync of a
// folder): the save is in place and told as saved, with a warning that a power loss may undo it.
TEST_F(ProjectSessionsTest, AFolderThatCannotBeFlushedIsToldAndTheSaveKept)
{
	Session session = Start("a", SaveMovedRight, false, {"ZEL_FAIL_FOLDER_FSYNC=1"});
	Finish(session);
	EXPECT_EQ(session.exitCode, 0) << session.Output();
	EXPECT_NE(session.Output().find("saved \"C:\\\\Projects\\\\shared.zrp\""), std::string::npos) << session.Output();
	EXPECT_NE(session.Output().find("warning: the folder C:\\Projects could not be written to the disk (Input/output error)"),
			  std::string::npos)
		<< session.Output();
	EXPECT_NE(ProjectText().find(MovedRight), std::string::npos) << ProjectText();
	EXPECT_EQ(Names(), std::vector<std::string>{"shared.zrp"});
}

// ---- Seeded random whole sessions of the host program, checked against a model ----
//
// Each session is a new host process on one kept machine folder: it opens a project (the shipped
// demo house, a test project or one generated from the seed), with the add-on loaded before or
// after the open, and plays Place Annotation, Label Element, moves, turns, mirrors, deletes (owners
// with their parts, labels with what they label; never of an element on a locked layer), window changes, an unload and load with the project
// open, and a close and open again that drops what was not saved; it ends with a save or a close.
// Between sessions the specification may be revised on disk. After every save a fresh process opens
// the file with the add-on loaded and saves it again: the bytes must stay the same, and the file
// must hold what the model says (elements by GUID and drawing, annotation texts and records, wall
// ends, labels linked, the current drawing), each new element under a GUID never seen before in the
// project. A failing sequence is shortened to its fewest acts and printed.
//
// CI plays the seeds of CiSeeds; ZEL_SESSION_SEEDS=N plays N seeds more from ZEL_SESSION_FIRST_SEED
// (default 1000) by hand.

struct Item {
	std::string kind, id, database, content, hidden, owner;
	bool filtered = false;  // holds filter flags of its own: the label walk may pass it over
	bool observed = false;  // the add-on is told of its edits (and so follows them with its labels)
	double ends[4] = {0, 0, 0, 0};
	int layer = 0;
	std::vector<std::string> links;
	std::string target;  // a new label's element
};

struct Snapshot {
	std::map<std::string, Item> items;
	std::vector<std::string> databases;
	std::string current;
	std::set<int> layers, locked, hidden;
	int textLayer = 0, labelLayer = 0;
};

std::vector<std::string> Words(const std::string& line)
{
	std::vector<std::string> words;
	std::string word;
	bool quoted = false, any = false;
	for (std::size_t i = 0; i < line.size(); ++i) {
		const char c = line[i];
		if (quoted && c == '\\' && i + 1 < line.size()) {
			word += line[++i];
		} else if (c == '"') {
			quoted = !quoted;
			any = true;
		} else if (!quoted && c == ' ') {
			if (any || !word.empty())
				words.push_back(word);
			word.clear();
			any = false;
		} else {
			word += c;
		}
	}
	if (any || !word.empty())
		words.push_back(word);
	return words;
}

std::string KeyOf(const std::vector<std::string>& words, const std::string& key)
{
	for (const std::string& word : words)
		if (word.compare(0, key.size() + 1, key + "=") == 0)
			return word.substr(key.size() + 1);
	return "";
}

void Pair(const std::string& text, double* out)
{
	if (!text.empty())
		std::sscanf(text.c_str(), "%lf,%lf", &out[0], &out[1]);
}

// The project file as the model sees it.
Snapshot ReadSnapshot(const std::string& text)
{
	static const std::set<std::string> notParts{"link", "joins", "select", "memo", "userdata", "polygon", "quantity",
												 "param", "outline", "tabs", "runs", "bytes", "cutline"};
	Snapshot snapshot;
	std::istringstream in(text);
	std::string line, heredoc, database;
	Item* element = nullptr;
	// The elements a line stands under, by indent: a part's owner is the nearest (a curtain wall's
	// frame under its segment belongs to the segment).
	std::vector<std::pair<std::size_t, std::string>> parents;
	while (std::getline(in, line)) {
		if (!heredoc.empty()) {
			if (line == heredoc)
				heredoc.clear();
			else if (element != nullptr && line.find("<hiddenNumber>") != std::string::npos) {
				const std::size_t from = line.find('>') + 1;
				element->hidden = line.substr(from, line.find('<', from) - from);
			}
			continue;
		}
		const std::size_t marker = line.find("<<");
		if (marker != std::string::npos)
			heredoc = line.substr(marker + 2);
		const std::size_t indent = line.find_first_not_of(' ');
		if (indent == std::string::npos || line[indent] == '#')
			continue;
		std::vector<std::string> words = Words(line.substr(indent, marker == std::string::npos ? std::string::npos
																								 : marker - indent));
		if (words.empty())
			continue;
		if (indent == 0) {
			element = nullptr;
			parents.clear();
			database.clear();
			if (words[0] == "layer" && words.size() > 1)
				snapshot.layers.insert(std::stoi(words[1]));
			if (words[0] == "defaults" && words.size() > 1 && words[1] == "text" && !KeyOf(words, "layer").empty())
				snapshot.textLayer = std::stoi(KeyOf(words, "layer"));
			if (words[0] == "layer" && words.size() > 1 &&
				std::find(words.begin(), words.end(), "locked") != words.end())
				snapshot.locked.insert((std::stoi(words[1])));
			if (words[0] == "layer" && words.size() > 1 &&
				std::find(words.begin(), words.end(), "hidden") != words.end())
				snapshot.hidden.insert(std::stoi(words[1]));
			if (words[0] == "defaults" && words.size() > 1 && words[1] == "label" && !KeyOf(words, "layer").empty())
				snapshot.labelLayer = (std::stoi(KeyOf(words, "layer")));
			static const std::set<std::string> kinds{"plan", "section", "detail", "model", "layout", "master",
													 "elevation", "interior", "worksheet", "document3d"};
			if (kinds.count(words[0]) != 0) {
				database = words[0] + (words.size() > 1 && words[1].find('=') == std::string::npos &&
												 words[1] != "current" && words[1] != "window"
											 ? " " + words[1]
											 : "");
				snapshot.databases.push_back(database);
				if (std::find(words.begin(), words.end(), "current") != words.end())
					snapshot.current = database;
			}
			continue;
		}
		if (database.empty() || words.size() < 2)
			continue;
		if (indent == 2 || (indent > 2 && notParts.count(words[0]) == 0 && (words[1][0] == '@' || words[1][0] == '{'))) {
			if (indent == 2 && words[0] == "select")
				continue;
			while (!parents.empty() && parents.back().first >= indent)
				parents.pop_back();
			Item item;
			item.kind = words[0];
			item.id = words[1];
			item.database = database;
			item.content = KeyOf(words, "content");
			item.filtered = !KeyOf(words, "filter").empty();
			item.observed = std::find(words.begin(), words.end(), "observed") != words.end();
			item.owner = indent == 2 ? KeyOf(words, "owner") : parents.empty() ? "" : parents.back().second;
			parents.emplace_back(indent, words[1]);
			const std::string layer = KeyOf(words, "layer");
			item.layer = layer.empty() ? 0 : (std::stoi(layer));
			Pair(KeyOf(words, "begin"), item.ends);
			Pair(KeyOf(words, "end"), item.ends + 2);
			element = &(snapshot.items[item.id] = item);
		} else if (element != nullptr && words[0] == "link") {
			element->links.push_back(words[1]);
		}
	}
	return snapshot;
}

enum class Do { Session, Revise, Place, Label, Delete, Move, Rotate, Mirror, Window, Reload, Reopen, End };

struct Act {
	Do what;
	std::string name;  // the project of a session, the element or database of an act
	std::string clause;
	double a = 0, b = 0, c = 0;
	bool flag = false;  // Session: the add-on loaded after the open; End: saved
	double d = 0;  // Mirror: across the line through a,b and c,d
};

std::string Number(double value)
{
	std::ostringstream out;
	out << value;
	return out.str();
}

std::string ActText(const Act& act)
{
	switch (act.what) {
	case Do::Session: return "new process: " + std::string(act.flag ? "open " + act.name + ", load" : "load, open " + act.name);
	case Do::Revise: return "revise the specification on disk";
	case Do::Place: return "Place Annotation " + act.clause + " at " + Number(act.a) + "," + Number(act.b);
	case Do::Label: return "Label Element " + act.name + " with " + act.clause;
	case Do::Delete: return "delete " + act.name;
	case Do::Move: return "move " + act.name + " " + Number(act.a) + "," + Number(act.b);
	case Do::Rotate: return "rotate " + act.name + " " + Number(act.a) + "," + Number(act.b) + " " + Number(act.c);
	case Do::Mirror:
		return "mirror " + act.name + " " + Number(act.a) + "," + Number(act.b) + " " + Number(act.c) + "," + Number(act.d);
	case Do::Window: return "window " + act.name;
	case Do::Reload: return "unload, load";
	case Do::Reopen: return "close, open again";
	case Do::End: return act.flag ? "save, close" : "close";
	}
	return "";
}

// The two versions of the specification on disk: clause, text.
const std::map<std::string, std::string> SpecificationTexts[2] = {
	{{"H110", "Facing brickwork <type A>"}, {"H120", "Mortar 1:1:6"}},
	{{"H110", "Facing brickwork <type A>"}, {"H120", "Mortar 1:1:4"}, {"H130", "Lead flashing"}}};

std::string SpecificationFile(int version)
{
	static const char* const titles[] = {"H110", "Clay facing brickwork", "H120", "Mortar", "H130", "Flashing"};
	std::string text;
	int number = 110;
	for (int i = 0; i < 3; ++i, number += 10) {
		const auto found = SpecificationTexts[version].find(titles[2 * i]);
		if (found == SpecificationTexts[version].end())
			continue;
		text += "[clause]\nsection=F10\ncode=F10/" + std::to_string(number) + "\nnumber=" + std::to_string(number) +
				"\nrevision=" + std::to_string(version + 1) + "\ntitle=" + titles[2 * i + 1] +
				"\nhiddenNumber=" + titles[2 * i] + "\ntext=" + found->second + "\n";
	}
	return text;
}

// A project of the seed: walls and a column in the plan, a text on a locked layer, a wall in a
// section.
std::string GeneratedProject(std::mt19937& random)
{
	std::uniform_int_distribution<int> coordinate(-20, 20);
	std::ostringstream out;
	out << "# Zel Rove project\nlayer 1 name=\"Walls\"\nlayer 2 name=\"Annotation\"\nlayer 4 name=\"Locked\" locked\n"
		<< "storey 0 level=0 name=\"Ground\" current\ndefaults text layer=2\ndefaults label layer=2\n"
		<< "plan title=\"Floor Plan\" current window\n";
	const int walls = 2 + static_cast<int>(random() % 3);
	for (int i = 1; i <= walls; ++i)
		out << "  wall @g" << i << " layer=1 begin=" << coordinate(random) << ',' << coordinate(random)
			<< " end=" << coordinate(random) << ',' << coordinate(random) << " thickness=0.3 height=3\n";
	out << "  column @c1 layer=1 origin=" << coordinate(random) << ",1 width=0.5 depth=0.5 height=3\n"
		<< "  text @k1 layer=4 memoFlag=1 content=\"Locked note\"\n"
		<< "section 1,101 title=\"S-01\" name=\"Section A\" scale=50\n"
		<< "  wall @s1 layer=1 begin=0,0 end=5,0 thickness=0.3 height=3\n";
	return out.str();
}

class WholeSessions : public ProjectSessionsTest {
protected:
	struct Model {
		std::map<std::string, Snapshot> saved;
		std::set<std::string> everSeen;
		int specification = 0;
	};

	// Plays the acts in a fresh machine folder; on failure, false with why.
	bool PlayActs(const std::vector<Act>& acts, std::string& why, int label)
	{
		IO::TemporaryMachineFolder machine;
		const std::string root = machine.LinuxPath();
		const std::string projects = machine.DriveC("Projects");
		IO::MachineFolder::MakeLinuxFolders(projects);
		IO::MachineFolder::MakeLinuxFolders(machine.DriveC("Specs"));
		Model model;
		const std::map<std::string, std::string> files{
			{"demo", zeltest::FileBytes(zeltest::SourcePath("sim/host/projects/demo.zrp"))},
			{"mixed", zeltest::FileBytes(zeltest::SourcePath("tests/sim/sessions/Mixed.zrp"))},
			{"gen", generated_}};
		for (const auto& file : files) {
			WriteAll(projects + "/" + file.first + ".zrp", file.second);
			model.saved[file.first] = ReadSnapshot(file.second);
			for (const auto& item : model.saved[file.first].items)
				model.everSeen.insert(file.first + item.first);
		}
		WriteAll(root + "/spec0.zsp", SpecificationFile(0));
		WriteAll(root + "/spec1.zsp", SpecificationFile(1));
		WriteAll(machine.DriveC("Specs") + "/House.zsp", SpecificationFile(0));
		std::size_t i = 0;
		int run = 0;
		while (i < acts.size()) {
			const Act& start = acts[i++];
			if (start.what == Do::Revise) {
				model.specification = 1 - model.specification;
				WriteAll(machine.DriveC("Specs") + "/House.zsp", SpecificationFile(model.specification));
				continue;
			}
			if (start.what != Do::Session)
				continue;
			const std::string project = start.name;
			Snapshot live = model.saved[project];
			std::vector<Item> pending;
			std::string script = start.flag ? "open " + project + "\nload\n" : "load\nopen " + project + "\n";
			script += "annotator \"spec C:\\\\Specs\\\\House.zsp\"\nmenu 1\n";
			bool saved = false;
			for (; i < acts.size() && acts[i].what != Do::Session && acts[i].what != Do::Revise; ++i) {
				const Act& act = acts[i];
				auto target = live.items.find(act.name);
				const bool here = target != live.items.end() && target->second.database == live.current;
				// No user edits an element on a locked layer (the player refuses it).
				const bool editable = here && live.locked.count(target->second.layer) == 0;
				const auto& clauses = SpecificationTexts[model.specification];
				if (act.what == Do::Place && clauses.count(act.clause) != 0) {
					script += ToolLayerAnswer(live, "text", live.textLayer);
					script += "annotator \"clause " + act.clause + "\"\ninput click " + Number(act.a) + "," +
							  Number(act.b) + "\ninput click " + Number(act.a + 2) + "," + Number(act.b + 0.5) +
							  "\nmenu 3\n";
					Item item;
					item.kind = "text";
					item.database = live.current;
					item.content = clauses.at(act.clause);
					item.hidden = act.clause;
					pending.push_back(item);
				} else if (act.what == Do::Label && here && clauses.count(act.clause) != 0 &&
						   (target->second.kind == "wall" || target->second.kind == "column" ||
							target->second.kind == "text") &&
						   live.locked.count(target->second.layer) == 0 &&
						   live.hidden.count(target->second.layer) == 0 && !target->second.filtered) {
					script += "select " + act.name + "\nannotator \"clause " + act.clause + "\"\n";
					script += ToolLayerAnswer(live, "label", live.labelLayer);
					script += "menu 2\n";
					Item item;
					item.kind = "label";
					item.database = live.current;
					item.content = clauses.at(act.clause);
					item.hidden = act.clause;
					item.target = act.name;
					pending.push_back(item);
				} else if (act.what == Do::Delete && editable) {
					script += "delete " + act.name + "\n";
					std::vector<std::string> going{act.name};
					for (std::size_t g = 0; g < going.size(); ++g) {
						const auto found = live.items.find(going[g]);
						if (found == live.items.end())
							continue;
						for (const std::string& link : found->second.links) {
							if (!found->second.observed)
								break;
							const auto linked = live.items.find(link);
							if (linked != live.items.end() && linked->second.kind == "label" &&
								live.locked.count(linked->second.layer) == 0)
								going.push_back(link);
						}
						for (const auto& other : live.items)
							if (other.second.owner == going[g])
								going.push_back(other.first);
						// A new label of it goes too.
						pending.erase(std::remove_if(pending.begin(), pending.end(),
													 [&](const Item& p) { return p.target == going[g]; }),
									  pending.end());
						live.items.erase(found);
					}
				} else if (act.what == Do::Mirror && editable) {
					script += "mirror " + act.name + " " + Number(act.a) + "," + Number(act.b) + " " + Number(act.c) +
							  "," + Number(act.d) + "\n";
					if (target->second.kind == "wall") {
						// Across the line through the two points; the ends keep their places in the record.
						const double dx = act.c - act.a, dy = act.d - act.b;
						double* ends = target->second.ends;
						for (int k = 0; k < 4; k += 2) {
							const double t = ((ends[k] - act.a) * dx + (ends[k + 1] - act.b) * dy) / (dx * dx + dy * dy);
							ends[k] = 2.0 * (act.a + t * dx) - ends[k];
							ends[k + 1] = 2.0 * (act.b + t * dy) - ends[k + 1];
						}
					}
				} else if ((act.what == Do::Move || act.what == Do::Rotate) && editable) {
					// Only a wall's ends are followed here.
					double ignored[4] = {0, 0, 0, 0};
					double* ends = target->second.kind == "wall" ? target->second.ends : ignored;
					if (act.what == Do::Move) {
						script += "move " + act.name + " " + Number(act.a) + "," + Number(act.b) + "\n";
						for (int k = 0; k < 4; k += 2) {
							ends[k] += act.a;
							ends[k + 1] += act.b;
						}
					} else {
						script += "rotate " + act.name + " " + Number(act.a) + "," + Number(act.b) + " " +
								  Number(act.c) + "\n";
						const double angle = act.c * 3.14159265358979323846 / 180.0;
						for (int k = 0; k < 4; k += 2) {
							const double x = ends[k] - act.a, y = ends[k + 1] - act.b;
							ends[k] = act.a + x * std::cos(angle) - y * std::sin(angle);
							ends[k + 1] = act.b + x * std::sin(angle) + y * std::cos(angle);
						}
					}
				} else if (act.what == Do::Window &&
						   std::find(live.databases.begin(), live.databases.end(), act.name) != live.databases.end()) {
					script += "window " + act.name + "\n";
					live.current = act.name;
				} else if (act.what == Do::Reload) {
					script += "unload\nload\n";
				} else if (act.what == Do::Reopen) {
					script += "close\nopen " + project + "\nannotator \"spec C:\\\\Specs\\\\House.zsp\"\nmenu 1\n";
					live = model.saved[project];
					pending.clear();
				} else if (act.what == Do::End) {
					saved = act.flag;
					break;
				}
			}
			if (i < acts.size() && acts[i].what == Do::End)
				++i;
			script += saved ? "save\nclose\nunload\n" : "close\nunload\n";
			const std::string name = "run" + std::to_string(label) + "-" + std::to_string(++run);
			Session session = Play(name, script, root);
			if (session.exitCode != 0) {
				why = "session " + std::to_string(run) + " failed:\n" + script + "---\n" + Tail(session.Output());
				return false;
			}
			if (!saved)
				continue;
			const std::string path = projects + "/" + project + ".zrp";
			const std::string text = zeltest::FileBytes(path);
			Session again = Play(name + "-check", "load\nopen " + project + "\nsave\nclose\nunload\n", root);
			if (again.exitCode != 0 || zeltest::FileBytes(path) != text) {
				why = "session " + std::to_string(run) + ": a fresh process did not save " + project +
					  " again to the same bytes:\n" + Tail(again.Output());
				return false;
			}
			if (!Compare(project, live, pending, ReadSnapshot(text), model, why)) {
				why = "session " + std::to_string(run) + ", " + project + ".zrp: " + why + "\n" + script;
				return false;
			}
			model.saved[project] = live;
		}
		return true;
	}

	// The user's answer when the tool's layer cannot take a new element: another layer chosen for a
	// missing one, a locked or hidden one unlocked and shown.
	static std::string ToolLayerAnswer(Snapshot& live, const std::string& tool, int& layer)
	{
		if (live.layers.count(layer) == 0 && !live.layers.empty()) {
			layer = *live.layers.begin();
			return "alert 1\nsettool " + tool + " layer=" + std::to_string(layer) + "\n";
		}
		if (live.locked.count(layer) == 0 && live.hidden.count(layer) == 0)
			return "";
		live.locked.erase(layer);
		live.hidden.erase(layer);
		return "alert 3\n";
	}

	static std::string Tail(const std::string& output)
	{
		return output.size() > 3000 ? output.substr(output.size() - 3000) : output;
	}

	// The saved file against the model; the new elements found take their GUIDs into live.
	static bool Compare(const std::string& project, Snapshot& live, std::vector<Item>& pending, const Snapshot& file,
						Model& model, std::string& why)
	{
		if (file.current != live.current) {
			why = "the current drawing is " + file.current + ", not " + live.current;
			return false;
		}
		for (const auto& expected : live.items) {
			const auto found = file.items.find(expected.first);
			if (found == file.items.end()) {
				why = expected.second.kind + " " + expected.first + " is gone";
				return false;
			}
			const Item& a = found->second;
			const Item& e = expected.second;
			bool same = a.kind == e.kind && a.database == e.database && a.content == e.content && a.hidden == e.hidden;
			for (int k = 0; k < 4; ++k)
				same = same && (e.kind != "wall" || std::fabs(a.ends[k] - e.ends[k]) < 1e-6);
			if (!same) {
				why = e.kind + " " + e.id + " in " + a.database + " shows \"" + a.content + "\" (" + a.hidden +
					  ") from " + Number(a.ends[0]) + "," + Number(a.ends[1]) + " to " + Number(a.ends[2]) + "," +
					  Number(a.ends[3]) + "; the model: " + e.database + ", \"" + e.content + "\" (" + e.hidden +
					  ") from " + Number(e.ends[0]) + "," + Number(e.ends[1]) + " to " + Number(e.ends[2]) + "," +
					  Number(e.ends[3]);
				return false;
			}
		}
		std::vector<const Item*> fresh;
		for (const auto& item : file.items)
			if (live.items.count(item.first) == 0)
				fresh.push_back(&item.second);
		if (fresh.size() != pending.size()) {
			why = std::to_string(fresh.size()) + " new elements saved, the model made " + std::to_string(pending.size());
			for (const Item* item : fresh)
				why += "\n  " + item->kind + " " + item->id + " \"" + item->content + "\"";
			return false;
		}
		for (Item& expected : pending) {
			auto match = std::find_if(fresh.begin(), fresh.end(), [&](const Item* a) {
				return a != nullptr && a->kind == expected.kind && a->database == expected.database &&
					   a->content == expected.content && a->hidden == expected.hidden &&
					   (expected.target.empty() || [&] {
						   const auto owner = file.items.find(expected.target);
						   return owner != file.items.end() &&
								  std::count(owner->second.links.begin(), owner->second.links.end(), a->id) != 0;
					   }());
			});
			if (match == fresh.end()) {
				why = "no new " + expected.kind + " \"" + expected.content + "\" (" + expected.hidden + ") in " +
					  expected.database + (expected.target.empty() ? "" : " linked from " + expected.target);
				return false;
			}
			const Item& found = **match;
			*match = nullptr;
			if (!model.everSeen.insert(project + found.id).second) {
				why = "the new " + found.kind + " \"" + found.content + "\" has GUID " + found.id +
					  ", given before in this project";
				return false;
			}
			expected.id = found.id;
			expected.layer = found.layer;
			if (!expected.target.empty()) {
				live.items[expected.target].links.push_back(found.id);
				live.items[expected.target].observed = true;
			}
			live.items[found.id] = expected;
		}
		live.locked = file.locked;
		live.hidden = file.hidden;
		return true;
	}

	// The acts of a seed, drawn against a model of what each project holds.
	std::vector<Act> Draw(std::mt19937& random, int sessions)
	{
		std::vector<Act> acts;
		std::map<std::string, Snapshot> projects{{"demo", ReadSnapshot(zeltest::FileBytes(
																 zeltest::SourcePath("sim/host/projects/demo.zrp")))},
												 {"mixed", ReadSnapshot(zeltest::FileBytes(zeltest::SourcePath(
															   "tests/sim/sessions/Mixed.zrp")))},
												 {"gen", ReadSnapshot(generated_)}};
		const char* const names[] = {"gen", "gen", "demo", "mixed"};
		const char* const clauses[] = {"H110", "H120", "H130"};
		auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
		auto coordinate = [&] { return pick(31) - 15 + 0.5 * pick(2); };
		for (int s = 0; s < sessions; ++s) {
			if (pick(4) == 0)
				acts.push_back(Act{Do::Revise, "", "", 0, 0, 0, false});
			const std::string project = names[pick(4)];
			acts.push_back(Act{Do::Session, project, "", 0, 0, 0, pick(3) == 0});
			Snapshot& live = projects[project];
			const int count = 3 + pick(6);
			for (int n = 0; n < count; ++n) {
				std::vector<std::string> here;
				for (const auto& item : live.items)
					if (item.second.database == live.current)
						here.push_back(item.first);
				const std::string element = here.empty() ? std::string("@none") : here[pick(static_cast<int>(here.size()))];
				switch (pick(11)) {
				case 0:
				case 1: acts.push_back(Act{Do::Place, "", clauses[pick(3)], coordinate(), coordinate(), 0, false}); break;
				case 2: acts.push_back(Act{Do::Label, element, clauses[pick(3)], 0, 0, 0, false}); break;
				case 3: acts.push_back(Act{Do::Delete, element, "", 0, 0, 0, false}); break;
				case 4: acts.push_back(Act{Do::Move, element, "", coordinate(), coordinate(), 0, false}); break;
				case 5:
					acts.push_back(Act{Do::Rotate, element, "", coordinate(), coordinate(), 45.0 * (1 + pick(7)), false});
					break;
				case 6: {
					const std::string database = pick(2) == 0 ? "plan" : "section 1,101";
					acts.push_back(Act{Do::Window, database, "", 0, 0, 0, false});
					live.current = database;
					break;
				}
				case 7: acts.push_back(Act{Do::Reload, "", "", 0, 0, 0, false}); break;
				case 10: {
					// Two different points: the second a whole step off the first.
					Act mirror{Do::Mirror, element, "", coordinate(), coordinate(), 0, false};
					mirror.c = mirror.a + 1 + pick(5);
					mirror.d = mirror.b + pick(11) - 5;
					acts.push_back(mirror);
					break;
				}
				case 8: acts.push_back(Act{Do::Reopen, "", "", 0, 0, 0, false}); break;
				default: acts.push_back(Act{Do::Delete, element, "", 0, 0, 0, false}); break;
				}
			}
			acts.push_back(Act{Do::End, "", "", 0, 0, 0, pick(5) != 0});
		}
		return acts;
	}

	// The fewest acts that still fail: one act left out at a time while the rest still fails.
	std::vector<Act> Shorten(std::vector<Act> acts, std::string& why)
	{
		int label = 100;
		for (bool shorter = true; shorter;) {
			shorter = false;
			for (std::size_t i = 0; i < acts.size(); ++i) {
				std::vector<Act> fewer = acts;
				fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
				std::string fewerWhy;
				if (!PlayActs(fewer, fewerWhy, ++label)) {
					acts = fewer;
					why = fewerWhy;
					shorter = true;
					--i;
				}
			}
		}
		return acts;
	}

	// sessions: how many, 0 for a number of the seed's.
	void PlaySeed(unsigned seed, int sessions)
	{
		std::mt19937 random(seed);
		generated_ = GeneratedProject(random);
		const std::vector<Act> acts = Draw(random, sessions != 0 ? sessions : 3 + static_cast<int>(random() % 4));
		std::string why;
		if (PlayActs(acts, why, 0))
			return;
		const std::vector<Act> fewest = Shorten(acts, why);
		std::string script;
		for (const Act& act : fewest)
			script += "  " + ActText(act) + "\n";
		ADD_FAILURE() << "seed " << seed << ": " << acts.size() << " acts fail, and these " << fewest.size()
					  << " still do:\n"
					  << script << why;
	}

	std::string generated_;
};

// Each session costs a host process or two (about a CPU-second each under the sanitizers): CI
// plays one seed of three sessions.
const unsigned CiSeeds[] = {1};

TEST_F(WholeSessions, EverySaveOfSeededSessionsHoldsWhatTheModelSaysAndSavesAgainToTheSameBytes)
{
	for (unsigned seed : CiSeeds)
		PlaySeed(seed, 3);
	const char* more = std::getenv("ZEL_SESSION_SEEDS");
	const char* first = std::getenv("ZEL_SESSION_FIRST_SEED");
	const unsigned from = first != nullptr ? static_cast<unsigned>(std::strtoul(first, nullptr, 10)) : 1000u;
	const unsigned count = more != nullptr ? static_cast<unsigned>(std::strtoul(more, nullptr, 10)) : 0u;
	for (unsigned seed = from; seed < from + count; ++seed)
		PlaySeed(seed, 0);
}

}  // namespace project_sessions_test
}  // namespace
