// The stand-in host: fills the host function table from its store, logs every call, and lets a
// test replace any entry or make a call answer an error.
//
// Answers:
// - Environment 'GTLL' (TextLineLengthRecord, double*): the length is
//   characters of the text (UTF-8) x measure2 (the size) x TextLineLengthFactor; a null record, text or
//   result answers HostErrBadParameters. 'GPLA', 'GPRN', 'SHAR', 'ISSG', 'GTBX', 'STBX' and the
//   other entries of the table: sim/host/HostServices.h. Other selectors answer
//   HostErrBadParameters.
// - Environment 'GPRF' and 'PROJ': from the store's preferences (sim/host/session/Preferences.h).
// - GetResourceString: item of a string list of the active module, cut to 255 bytes at a
//   character boundary; a missing item answers HostErrMissing and an empty text.
// - SetActiveResourceModule makes the store's add-on module active and gives the previous one;
//   RestoreResourceModule makes the given one active.
//
// The call log holds one line a call: the entry's name, then its arguments
// ("Environment GTLL", "GetResourceString 32528 2", "RestoreResourceModule 0").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/HostFunctionTable.h"
#include "sim/host/HostInvariants.h"
#include "sim/host/project/HostStore.h"

namespace sim {

class SimHost {
public:
	static constexpr double TextLineLengthFactor = 0.6;

	SimHost();
	~SimHost();
	SimHost(const SimHost&) = delete;
	SimHost& operator=(const SimHost&) = delete;

	// Hands the table to HostApi and makes this the host that answers; Uninstall takes it back.
	void Install();
	void Uninstall();
	// The host that answers now (the last installed), or null.
	static SimHost* Current();

	// The table itself: a test may set any entry (to a capture-less function) or clear it (the
	// call then answers HostErrMissingFunction). RestoreTable puts the host's own entries back.
	HostFunctionTable& Table() { return table_; }
	void RestoreTable();

	HostStore& Store() { return store_; }

	const std::vector<std::string>& CallLog() const { return log_; }
	void ClearCallLog() { log_.clear(); }
	// Whether calls are logged (on at start). Benchmarks turn it off: a log of millions of calls
	// would weigh on what they measure.
	void KeepCallLog(bool keep) { keepLog_ = keep; }
	// Called at every call after its line is logged (the host program watches its step budget and
	// wall-clock guard there); an empty function for none.
	void SetCallHook(std::function<void()> hook) { callHook_ = std::move(hook); }
	// Calls whose log line starts with prefix.
	std::size_t CountCalls(const std::string& prefix) const;

	// The stand-in's own invariants (sim/host/HostInvariants.h): checked at the call after each
	// call that may change elements (paced, on the project that call left), at the first call, and
	// once more when the host goes. On at start; benchmarks turn them off, as does a test that
	// builds a broken project on purpose. The first breach is kept ("after the call
	// \"CreateElement 15 0\": two elements hold one GUID: ..."), handed to the breach hook, and
	// recorded for TakeBreaches; no check runs after it.
	void CheckInvariants(bool on) { checkInvariants_ = on; }
	// A full check now (checks on and no breach yet), the state named by when ("after the act
	// \"open demo\""); answers the first breach of the host's life, or empty.
	const std::string& CheckInvariantsNow(const std::string& when);
	const std::string& InvariantBreach() const { return breach_; }
	void SetBreachHook(std::function<void(const std::string&)> hook) { breachHook_ = std::move(hook); }
	// The breaches every host recorded since the last take, in order (a test suite fails the test
	// during which one was found).
	static std::vector<std::string> TakeBreaches();

	// Every call of the named entry ("GetResourceString") answers error, doing nothing, until
	// ClearFailures. FailEnvironment does the same for one Environment selector.
	void FailEntry(const std::string& entry, GSErrCode error);
	void FailEnvironment(UInt32 selector, GSErrCode error);
	void ClearFailures();

	// Used by the table's entries: logs the call and answers the armed failure of the entry (0 when
	// none).
	GSErrCode Enter(const char* entry, const std::string& arguments);
	GSErrCode EnvironmentFailure(UInt32 selector) const;

private:
	void CheckInvariantsAt(const std::string& when, bool paced);

	HostFunctionTable table_{};
	HostStore store_;
	std::vector<std::string> log_;
	bool keepLog_ = true;
	std::function<void()> callHook_;
	std::map<std::string, GSErrCode> entryFailures_;
	std::map<UInt32, GSErrCode> environmentFailures_;
	HostInvariants invariants_;
	bool checkInvariants_ = true;
	bool checkDue_ = true;
	std::string breach_;
	std::string lastCall_;
	std::function<void(const std::string&)> breachHook_;
};

// Text of a four-character code ("GTLL"); unprintable bytes as "?".
std::string FourCharText(UInt32 code);

}  // namespace sim
