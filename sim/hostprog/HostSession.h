// The stand-in host program's session: runs the acts of a session script against the add-on
// library and the stand-in host, and writes the transcript.
//
// Acts: load (dlopen; both exports; the library's resource table as the add-on's resource module;
// SetImportedFuncAddrs; CheckEnvironment with a zeroed environment record; RegisterInterface;
// Initialize), unload (FreeData; the add-on's handlers and resources forgotten; dlclose, proved by
// RTLD_NOLOAD; live host memory compared with the start), open NAME / save / close / quit (the
// project notifications 4, 8, 32, 64; projects are .zrp files, sim/hostprog/ProjectShelf.h), notify
// CODE, alert BUTTON (the answer to the next alert); the acts of the host alone (menu ITEM, menu ID
// ITEM, dialog ID ..., input ..., window, select, settool) through sim::SessionPlayer. Every alert shown is written to the
// transcript with the button pressed, every menu the add-on registers with its title and items, and
// after every act but load, unload, open and close the elements it made, changed or removed as the
// project file writes them (sim/hostprog/ElementReport.h).
//
// A prompt the script did not answer (an alert, a tool settings dialog 'SETD', a modal dialog, an
// object settings dialog) ends the run at once, naming the prompt: the host never answers for the
// user; exit code 1. So does an answer no user can give (a button the alert does not show, an act
// on a dialog item that is disabled or hidden), naming the prompt and the answer. The transcript is written as the session goes; a run stopped inside an act
// (that prompt, a step budget spent by the act's host calls outside a wait for the annotator, the
// wall-clock guard, exit code 3) first writes what the act did up to there.
//
// A breach of the stand-in host's own invariants (sim/host/HostInvariants.h), found at a host call
// or after an act, ends the run at once, naming the breach and the call or act after which it
// showed; exit code 1.
//
// The run fails (exit code 1, after the remaining acts) on an entry that answers an error or
// declines, an exception that escapes an entry or a handler, a library that stays loaded, host
// memory left live after an unload, an act out of place, an alert answer no alert used, a dialog
// act no dialog used, an answer-script line or a cancel no one used, an input call with no input queued,
// an input act that did not fit its input or went unused, or a spent
// step budget (which stops the run; a wait for the annotator that spends it is cancelled). A library that cannot be loaded or lacks an export ends the run at once with exit code 2.
#pragma once

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "platform/api/AddonEntryTable.h"
#include "platform/gsroot/GSTypes.h"
#include "sim/host/session/ResourceModule.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHost.h"
#include "sim/hostprog/AddonLibrary.h"
#include "sim/hostprog/ElementReport.h"
#include "sim/hostprog/ProjectShelf.h"
#include "sim/hostprog/Transcript.h"

namespace hostprog {

struct SessionOptions {
	std::string addonPath;
	// The stand-in annotator's Linux path, put in the registry where the add-on looks for it;
	// empty: the registry is left as it is.
	std::string annotatorPath;
	// Linux folder of the projects "open NAME" falls back to (NAME.zrp).
	std::string projectsFolder;
	// Acts plus host calls the whole run may take. Within each act, CallsPerElement host calls for
	// every element the project holds are not counted: an ordinary act on a large project touches
	// each element a few times, a runaway calls without end.
	UInt64 stepBudget = 100000;
	static constexpr UInt64 CallsPerElement = 64;
	// Set (from a signal handler) when the wall-clock guard of guardSeconds has run out: the next
	// host call stops the run; null for no guard.
	const volatile std::sig_atomic_t* wallClockExpired = nullptr;
	UInt64 guardSeconds = 0;
	// The elements each act made, changed or removed in the transcript (off only to measure an
	// act without it).
	bool reportElements = true;
};

class HostSession {
public:
	static constexpr int Succeeded = 0;
	static constexpr int Failed = 1;
	static constexpr int Unusable = 2;
	static constexpr int WallClockStopped = 3;

	HostSession(sim::SimHost& host, Transcript& transcript, const SessionOptions& options);

	// Runs the steps, then unloads a library still loaded; answers the exit code.
	int Run(const std::vector<sim::SessionStep>& steps);

private:
	struct LiveCounts {
		Int64 handles = 0;
		Int64 pointers = 0;
	};
	static LiveCounts Counts();

	int Play(const std::vector<sim::SessionStep>& steps);
	bool Act(const sim::SessionStep& step);
	bool Load();
	void Unload();
	void Open(const std::string& name);
	void Save();
	void Close();
	void Notify(UInt32 code);

	// Runs an entry inside a catch-all; false (a failure) when an exception escaped.
	template <typename Call>
	bool CallEntry(const char* name, Call call, Int64& answer);
	void Fail(const std::string& why);
	// Ends the run at once from inside an act (a prompt the script did not answer, a spent step
	// budget, the wall-clock guard): what the act has done so far goes into the transcript, then
	// the failure, then the process exits with the code.
	[[noreturn]] void Stop(const std::string& why, int exitCode);
	// At every host call: the step budget (outside a wait for the annotator, which the budget
	// cancels) and the wall-clock guard.
	void WatchCall();
	void ReportPending();
	void ReportHostCalls();
	void ReportModuleData();
	// The elements an act made, changed or removed; opening and closing a project only look.
	void ReportElements(const std::string& act);
	void ReportAlerts();
	void ReportDialogs();
	void ReportMenus();
	void ReportAnnotators();
	// Names the annotator in the registry (the 64-bit view of the local machine).
	void RegisterAnnotator();
	void ReportCounts(const char* when);
	// Answers an earlier run on this machine folder left in the annotator's answer script (a run
	// that ended before its annotator took them) are not this script's: they are dropped, and told.
	void DropEarlierAnswers();
	// So are the late answers an earlier run's annotators held (sim/annotator/LateAnswers.h).
	void DropEarlierLateAnswers();

	sim::SimHost& host;
	Transcript& transcript;
	SessionOptions options;

	AddonLibrary library;
	AddonEntryTable entries{};
	sim::ResourceModule resources;
	ProjectShelf shelf;
	sim::SessionPlayer player;

	using ModuleData = std::map<std::string, sim::HostModuleData>;
	ModuleData reportedModuleData;
	ElementReport elements;
	std::size_t reportedAlerts = 0;
	UInt64 queuedAnswers = 0;
	LiveCounts start;
	UInt64 stepsTaken = 0;
	// The act's host calls not counted against the budget (see SessionOptions::CallsPerElement),
	// and how many of them the act has used.
	UInt64 actAllowance = 0;
	UInt64 allowanceUsed = 0;
	// The host calls of the act so far that count against the budget; the allowance grows with
	// the project (an open reads it in).
	UInt64 CountedCalls();
	UInt64 ProjectAllowance() const;
	bool failed = false;
	std::string currentAct;
	bool stopping = false;
};

}  // namespace hostprog
