// The stand-in host's progress window: the host's interface selectors 'IPWD', 'CPWD', 'SPRP',
// 'SPRV', 'IPRV' and 'CANC', kept in the one store (HostStore::Progress).
//
// Answers (each call logged by SimHost::Enter as "Interface IPWD \"title\" 1",
// "Interface SPRP \"text\" 10", "Interface SPRV 3", "Interface IPRV 1", "Interface CANC",
// "Interface CPWD"; an error armed with FailCall for the exact line answers instead):
// - 'IPWD' (const char* title, const Int32* phases): opens the window; HostErrBadParameters while
//   one is open or for a null argument, HostErrRefused when refuseOpen is set.
// - 'SPRP' (const char* text, const Int32* steps): the next phase, its value back to 0.
// - 'SPRV' (const Int32*), 'IPRV' (const Int32*): the bar's value set, increased.
// - 'CANC': CancelAnswer once the user has cancelled this window, else 0. The user cancels at
//   the N-th 'CANC' of a window when the window took N from the queue of cancels at its opening,
//   and when the call budget is spent (budgetSpent is then set; the run fails on it).
// - 'CPWD': closes it; the state stays readable until the next 'IPWD'. A cancel the window took
//   from the queue and never reached (it checked for cancel fewer times) is noted in
//   untakenCancels: the scripted user's cancel went unused.
// The other selectors answer HostErrBadParameters while no window is open.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace sim {

class SimHost;

struct HostProgress {
	static constexpr GSErrCode CancelAnswer = static_cast<GSErrCode>(0x81060003u);
	static constexpr GSErrCode HostErrRefused = static_cast<GSErrCode>(0x81060004u);

	bool open = false;
	// The next 'IPWD' is refused.
	bool refuseOpen = false;
	std::string title;
	Int32 phases = 0;
	Int32 phase = 0;  // phases started, from 1
	std::string phaseText;
	Int32 steps = 0;
	Int32 value = 0;
	UInt32 increases = 0;  // 'IPRV' calls of this window
	UInt32 cancelChecks = 0;  // 'CANC' calls of this window
	UInt32 cancelAt = 0;  // the 'CANC' of this window at which the user cancels; 0 never
	bool cancelled = false;

	// How many windows were opened and closed.
	UInt32 opened = 0;
	UInt32 closed = 0;

	// Each 'IPWD' takes the first entry (when there is one) as its cancelAt.
	std::deque<UInt32> cancelQueue;
	// The cancels taken by windows that closed before reaching them, each told as a failure.
	std::vector<std::string> untakenCancels;

	// The budget of host calls (the call log's length) within which a wait must end; 0 none. A
	// 'CANC' past it cancels and sets budgetSpent. Tests without one stop a wait that never ends
	// at the guard of 'CANC' calls per window instead.
	std::size_t callBudget = 0;
	UInt32 cancelGuard = 1000000;
	bool budgetSpent = false;
};

// True for the six selectors above.
bool IsProgressSelector(UInt32 selector);
// The interface entry for those selectors.
GSErrCode ProgressInterface(UInt32 selector, void* record, void* second);

}  // namespace sim
