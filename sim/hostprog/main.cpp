// zelrove-host: the stand-in host program. Loads the add-on library, runs a session script and
// writes the transcript to standard output.
//
//   zelrove-host [--machine DIR] [--addon LIBRARY] [--annotator PROGRAM] [--session SCRIPT] [--steps N]
//                [--seconds N] [--projects DIR] [--checks on|off]
//
// --checks off leaves out the stand-in host's invariant checks and the transcript's element report,
// which every test and session keeps on: the benchmarks measure an act beside the same act without
// them (bench/host_acts.cpp).
//
// "open NAME" reads the machine's C:\Projects\NAME.zrp, else NAME.zrp in the projects folder (by
// default sim/host/projects of the source tree), else starts an empty project.
//
// The annotator (by default the stand-in one built beside the host) is named in the machine's
// registry before the session starts. The clocks are fake from the start: a wait for the
// annotator sleeps no real time, each of its sleeps waits for the annotators started instead.
//
// Exit codes: 0 the session succeeded; 1 it failed (see the transcript); 2 bad options, a bad
// script, or an add-on library that cannot be loaded or lacks an export; 3 the wall-clock guard.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

#include "platform/io/MachineFolder.h"
#include "platform/win/Clock.h"
#include "platform/win/Shell.h"
#include "sim/annotator/LateAnswers.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHost.h"
#include "sim/hostprog/HostSession.h"
#include "sim/hostprog/Transcript.h"

#ifndef ZEL_DEFAULT_ADDON
#define ZEL_DEFAULT_ADDON "libzelrove.so"
#endif
#ifndef ZEL_DEFAULT_ANNOTATOR
#define ZEL_DEFAULT_ANNOTATOR "zel-annotator"
#endif
#ifndef ZEL_DEFAULT_SESSION
#define ZEL_DEFAULT_SESSION "sim/host/sessions/demo.zss"
#endif

namespace {

constexpr int WallClockExit = 3;
// Time the session has, once the guard ran out, to reach a host call and stop there with its
// transcript written; an add-on that calls the host no more is stopped without it.
constexpr unsigned WallClockGrace = 5;

volatile std::sig_atomic_t wallClockExpired = 0;

void WallClockExpired(int)
{
	if (wallClockExpired == 0) {
		wallClockExpired = 1;
		alarm(WallClockGrace);
		return;
	}
	static const char message[] = "zelrove-host: the wall-clock guard stopped the session\n";
	const ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
	(void)ignored;
	_exit(WallClockExit);
}

struct Options {
	std::string machine;
	std::string addon = ZEL_DEFAULT_ADDON;
	std::string annotator = ZEL_DEFAULT_ANNOTATOR;
	std::string session = ZEL_DEFAULT_SESSION;
	std::string projects = ZEL_DEFAULT_PROJECTS;
	unsigned long long steps = 100000;
	unsigned long long seconds = 120;
	bool checks = true;
};

bool ReadCount(const char* text, unsigned long long& value)
{
	if (text == nullptr || *text < '0' || *text > '9')
		return false;
	char* end = nullptr;
	errno = 0;
	value = std::strtoull(text, &end, 10);
	return errno == 0 && *end == 0 && value > 0;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
	for (int i = 1; i < argc; ++i) {
		const std::string option = argv[i];
		const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
		if (option == "--help" || option == "-h")
			return false;
		if (value == nullptr) {
			std::cerr << "zelrove-host: " << option << " needs a value\n";
			return false;
		}
		++i;
		if (option == "--machine")
			options.machine = value;
		else if (option == "--addon")
			options.addon = value;
		else if (option == "--annotator")
			options.annotator = value;
		else if (option == "--session")
			options.session = value;
		else if (option == "--projects")
			options.projects = value;
		else if (option == "--steps" && ReadCount(value, options.steps))
			continue;
		else if (option == "--seconds" && ReadCount(value, options.seconds) && options.seconds <= 86400)
			continue;
		else if (option == "--checks" && (std::strcmp(value, "on") == 0 || std::strcmp(value, "off") == 0))
			options.checks = std::strcmp(value, "on") == 0;
		else {
			std::cerr << "zelrove-host: bad option " << option << " " << value << "\n";
			return false;
		}
	}
	return true;
}

}  // namespace

int main(int argc, char** argv)
{
	Options options;
	if (!ParseOptions(argc, argv, options)) {
		std::cerr << "usage: zelrove-host [--machine DIR] [--addon LIBRARY] [--annotator PROGRAM] [--session SCRIPT] "
					 "[--steps N] [--seconds N] [--projects DIR] [--checks on|off]\n";
		return 2;
	}
	std::signal(SIGALRM, &WallClockExpired);
	// A write past the file-size limit then fails with its reason instead of ending the program, so
	// a project save can say why it failed and keep the old file.
	std::signal(SIGXFSZ, SIG_IGN);
	alarm(static_cast<unsigned>(options.seconds));

	sim::SessionScript script;
	if (!script.ParseFile(options.session)) {
		std::cerr << "zelrove-host: " << script.Error() << "\n";
		return 2;
	}
	if (options.machine.empty())
		options.machine = IO::MachineFolder::DefaultPath();
	if (!IO::MachineFolder::Set(options.machine)) {
		std::cerr << "zelrove-host: cannot use " << options.machine << " as the machine folder\n";
		return 2;
	}

	hostprog::Transcript transcript(std::cout);
	transcript.Mask(IO::MachineFolder::Get(), "<machine>");
	transcript.Mask(options.addon, "<addon>");
	transcript.Mask(options.projects, "<projects>");
	const std::size_t slash = options.session.find_last_of('/');
	transcript.Line(0, "zelrove-host session " +
						   hostprog::Transcript::Quoted(slash == std::string::npos ? options.session
																				  : options.session.substr(slash + 1)));

	sim::SimHost host;
	host.Install();
	host.CheckInvariants(options.checks);
	hostprog::SessionOptions sessionOptions;
	sessionOptions.addonPath = options.addon;
	sessionOptions.annotatorPath = options.annotator;
	sessionOptions.projectsFolder = options.projects;
	zelwin::FakeClock::Set(zelwin::FakeClock::NowMicroseconds());
	// A poll of the add-on finds what the annotators started have written, and at most one late
	// answer delivered.
	zelwin::FakeClock::SetSleepHook([](DWORD) {
		zelwin::WaitShellChildren();
		annotator::LateAnswers::DeliverNext();
	});
	sessionOptions.stepBudget = options.steps;
	sessionOptions.reportElements = options.checks;
	sessionOptions.wallClockExpired = &wallClockExpired;
	sessionOptions.guardSeconds = options.seconds;
	int exitCode = hostprog::HostSession::Failed;
	{
		hostprog::HostSession session(host, transcript, sessionOptions);
		exitCode = session.Run(script.Steps());
	}
	host.Uninstall();
	if (exitCode == hostprog::HostSession::Unusable)
		std::cerr << "zelrove-host: the add-on library " << options.addon << " cannot be used\n";
	return exitCode;
}
