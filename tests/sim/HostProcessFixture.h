// Host program runs as real processes: zelrove-host started on a session script in a machine
// folder, optionally held inside its save by the preloaded save gate (tests/sim/gate/SaveGate.cpp),
// and waited for. Shared by the suites that play whole sessions across processes.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/MachineFolder.h"
#include "tests/support/FolderFiles.h"

extern char** environ;

namespace hostprocesstest {

inline void WriteAll(const std::string& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

// A host program run: its process, and the file its transcript goes to.
struct Session {
	pid_t pid = -1;
	std::string transcript;
	int exitCode = -1;
	std::string Output() const { return zeltest::FileBytes(transcript); }
};

class HostProcessTest : public ::testing::Test {
protected:
	// A session still held after a failed check is let go and waited for before its machine goes.
	~HostProcessTest() override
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

	IO::TemporaryMachineFolder machine_;
	int reached_ = -1;
	int go_ = -1;
	pid_t heldPid_ = -1;
};

}  // namespace hostprocesstest
