/*
 * Answers the progress window's selectors by updating the one HostProgress record kept in the
 * host's store. ProgressInterface first writes the call and its arguments as text for EnterCall,
 * gives up with the error set there when no host comes back, and then acts on the selector. The
 * open flag enforces the order of calls: opening needs it clear, the rest need it set. Cancelling
 * is scripted: opening a window takes its cancel point from a queue, and later cancel checks count
 * up to it.
 */
#include "sim/host/HostProgress.h"

#include "platform/api/HostApi.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

constexpr UInt32 OpenWindow = FourCharCode("IPWD");
constexpr UInt32 CloseWindow = FourCharCode("CPWD");
constexpr UInt32 StartPhase = FourCharCode("SPRP");
constexpr UInt32 SetValue = FourCharCode("SPRV");
constexpr UInt32 IncreaseValue = FourCharCode("IPRV");
constexpr UInt32 CancelCheck = FourCharCode("CANC");

std::string Number(const void* value)
{
	return value == nullptr ? "null" : std::to_string(*static_cast<const Int32*>(value));
}

std::string Text(const void* text)
{
	return text == nullptr ? "null" : QuotedText(static_cast<const char*>(text));
}

// Runs before ProgressInterface has checked its pointers, so the helpers spell a null argument as
// "null" instead of reading it.
std::string Arguments(UInt32 selector, const void* record, const void* second)
{
	if (selector == OpenWindow || selector == StartPhase)
		return " " + Text(record) + " " + Number(second);
	if (selector == SetValue || selector == IncreaseValue)
		return " " + Number(record);
	return std::string();
}

}  // namespace

bool IsProgressSelector(UInt32 selector)
{
	return selector == OpenWindow || selector == CloseWindow || selector == StartPhase || selector == SetValue ||
		   selector == IncreaseValue || selector == CancelCheck;
}

GSErrCode ProgressInterface(UInt32 selector, void* record, void* second)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("Interface", FourCharText(selector) + Arguments(selector, record, second), error);
	if (host == nullptr)
		return error;
	HostProgress& progress = host->Store().Progress();
	if (selector == OpenWindow) {
		if (progress.open || record == nullptr || second == nullptr)
			return HostErrBadParameters;
		if (progress.refuseOpen) {
			// The refusal is used up by one call. It returns before the cancel queue is touched,
			// so the next window still gets the queued entry.
			progress.refuseOpen = false;
			return HostProgress::HostErrRefused;
		}
		progress.open = true;
		progress.title = static_cast<const char*>(record);
		progress.phases = *static_cast<const Int32*>(second);
		// Per-window state starts over here, while opened, closed, untakenCancels and budgetSpent
		// carry on across windows.
		progress.phase = 0;
		progress.phaseText.clear();
		progress.steps = 0;
		progress.value = 0;
		progress.increases = 0;
		progress.cancelChecks = 0;
		progress.cancelled = false;
		progress.cancelAt = 0;
		if (!progress.cancelQueue.empty()) {
			progress.cancelAt = progress.cancelQueue.front();
			progress.cancelQueue.pop_front();
		}
		++progress.opened;
		return NoError;
	}
	if (!progress.open)
		return HostErrBadParameters;
	if (selector == CloseWindow) {
		// With cancelAt 5 and a close after 3 checks the unused cancel is noted. A window already
		// cancelled by the budget or the guard adds no note.
		if (progress.cancelAt != 0 && !progress.cancelled)
			progress.untakenCancels.push_back("the progress cancel after " + std::to_string(progress.cancelAt) +
											  " of the script went unused: the window " + QuotedText(progress.title) +
											  " closed after " + std::to_string(progress.cancelChecks) +
											  " cancel check(s)");
		progress.open = false;
		++progress.closed;
		return NoError;
	}
	if (selector == StartPhase) {
		if (record == nullptr || second == nullptr)
			return HostErrBadParameters;
		++progress.phase;
		progress.phaseText = static_cast<const char*>(record);
		progress.steps = *static_cast<const Int32*>(second);
		progress.value = 0;
		return NoError;
	}
	if (selector == SetValue || selector == IncreaseValue) {
		if (record == nullptr)
			return HostErrBadParameters;
		const Int32 amount = *static_cast<const Int32*>(record);
		if (selector == SetValue) {
			progress.value = amount;
		} else {
			progress.value += amount;
			++progress.increases;
		}
		return NoError;
	}
	// 'CANC'
	++progress.cancelChecks;
	// With cancelAt 3 the first two checks answer NoError and the third CancelAnswer. The flag
	// stays set, so later checks of this window answer the same.
	if (progress.cancelAt != 0 && progress.cancelChecks >= progress.cancelAt)
		progress.cancelled = true;
	// The guard applies even when callBudget is 0, so a loop that waits for a cancel ends in
	// either case.
	if ((progress.callBudget != 0 && host->CallLog().size() >= progress.callBudget) ||
		progress.cancelChecks >= progress.cancelGuard) {
		progress.cancelled = true;
		progress.budgetSpent = true;
	}
	return progress.cancelled ? HostProgress::CancelAnswer : NoError;
}

}  // namespace sim
