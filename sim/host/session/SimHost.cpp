/*
 * Lets one host object at a time answer the function table and the modeler through the file-wide
 * pointer that Install sets. The table functions here follow one path: find the current host, pass
 * through Enter, then work on its store. Enter runs a due invariant check on what earlier calls
 * left, logs the call, runs the hook and answers an armed failure, so a failed call is still
 * logged but does no work. Constructing a host fills its table without installing it, and a later
 * Install of another host takes over.
 */
#include "sim/host/session/SimHost.h"

#include <cstring>

#include "platform/api/HostApi.h"
#include "platform/api/TextLineLengthRecord.h"
#include "platform/gsroot/CH.h"
#include "platform/modeler/Model.h"
#include "platform/modeler/ModelFunctionTable.h"
#include "sim/host/HostModel3D.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostDrivers.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostFolders.h"
#include "sim/host/HostServices.h"
#include "sim/host/HostWalls.h"
#include "sim/host/session/Preferences.h"

namespace sim {

namespace {

SimHost* current = nullptr;

// The modeler's 3D model is the installed host's snapshot.
GSModeler::ModelDataPtr Model3D()
{
	return current != nullptr ? HostModel3DSnapshot(*current) : nullptr;
}

Modeler::StandIn ModelerStandIn()
{
	return current != nullptr ? current->Store().Services().modeler : Modeler::StandIn();
}

// Gives modeler calls the same log line, hook and invariant pacing as table calls. Nothing can be
// returned from here, so the code Enter answers is dropped.
void ModelerCall(const char* call)
{
	if (current != nullptr)
		current->Enter(call, std::string());
}

GSErrCode TextLineLength(void* record, void* second)
{
	const auto* query = static_cast<const TextLineLengthRecord*>(record);
	auto* length = static_cast<double*>(second);
	if (query == nullptr || length == nullptr || query->text == nullptr)
		return HostErrBadParameters;
	Int64 characters = 0;
	// Steps by whole characters, so a multi-byte character counts once. Five characters at a
	// measure2 of 2.0 give 5 x 2.0 x 0.6 = 6.0; an empty text gives 0.
	for (const char* p = query->text; *p != 0; p = CHGetNextCharPtr(p))
		++characters;
	*length = static_cast<double>(characters) * query->measure2 * SimHost::TextLineLengthFactor;
	return NoError;
}

GSErrCode Environment(UInt32 selector, void* record, void* second)
{
	SimHost* host = SimHost::Current();
	if (host == nullptr)
		return HostErrMissingFunction;
	if (GSErrCode error = host->Enter("Environment", FourCharText(selector)))
		return error;
	// A second lookup, by selector: a failure armed for the entry "Environment" has already
	// stopped every selector in Enter, while this one stops a single selector and leaves the
	// others working.
	if (GSErrCode error = host->EnvironmentFailure(selector))
		return error;
	if (selector == FourCharCode("GTLL"))
		return TextLineLength(record, second);
	if (selector == FourCharCode("GSPF"))
		return HostSpecialFolder(record, second);
	if (selector == FourCharCode("GPRF"))
		return HostPreferencesBlock(host->Store().Preferences(), record, second);
	if (selector == FourCharCode("PROJ"))
		return HostProjectInfo(host->Store().Preferences(), record);
	return HostServicesEnvironment(*host, selector, record, second);
}

GSErrCode GetResourceString(Int32 listId, Int32 item, char* text)
{
	SimHost* host = SimHost::Current();
	if (host == nullptr)
		return HostErrMissingFunction;
	if (GSErrCode error = host->Enter("GetResourceString", std::to_string(listId) + " " + std::to_string(item)))
		return error;
	if (text == nullptr)
		return HostErrBadParameters;
	// Emptied before the lookup so that a missing item leaves a terminated text. The earlier
	// returns, an armed failure among them, leave the caller's buffer untouched.
	text[0] = 0;
	const HostStore& store = host->Store();
	const std::string* found = store.FindString(store.ActiveModule(), listId, item);
	if (found == nullptr)
		return HostErrMissing;
	// Whole characters only, within the buffer.
	std::size_t length = 0;
	const char* p = found->c_str();
	while (*p != 0) {
		const char* next = CHGetNextCharPtr(p);
		// An end offset equal to the buffer size is refused too, which keeps a byte for the
		// terminator. With 255 usable bytes, a two-byte character starting at offset 254 would end
		// at 256, so the loop stops and length stays 254.
		if (static_cast<std::size_t>(next - found->c_str()) >= static_cast<std::size_t>(HostResourceStringSize))
			break;
		length = static_cast<std::size_t>(next - found->c_str());
		p = next;
	}
	std::memcpy(text, found->data(), length);
	text[length] = 0;
	return NoError;
}

GSErrCode SetActiveResourceModule(GSResModule* previous)
{
	SimHost* host = SimHost::Current();
	if (host == nullptr)
		return HostErrMissingFunction;
	if (GSErrCode error = host->Enter("SetActiveResourceModule", std::string()))
		return error;
	HostStore& store = host->Store();
	// Read before the switch below, or the caller would get the add-on module back. Nested pairs
	// unwind if each caller restores its own value: from module 0 with add-on 5, the outer call
	// gets 0, the inner gets 5, and restoring 5 then 0 ends where it began.
	if (previous != nullptr)
		*previous = store.ActiveModule();
	store.SetActiveModule(store.AddonModule());
	return NoError;
}

GSErrCode RestoreResourceModule(GSResModule previous)
{
	SimHost* host = SimHost::Current();
	if (host == nullptr)
		return HostErrMissingFunction;
	if (GSErrCode error = host->Enter("RestoreResourceModule", std::to_string(previous)))
		return error;
	host->Store().SetActiveModule(previous);
	return NoError;
}

}  // namespace

std::string FourCharText(UInt32 code)
{
	std::string text(4, '?');
	for (int i = 0; i < 4; ++i) {
		// Takes the highest byte first, with shifts of 24, 16, 8 and 0, so 0x47544C4C reads
		// "GTLL". The unsigned type keeps bytes from 0x80 up out of the printable range test.
		const unsigned char c = static_cast<unsigned char>(code >> (24 - 8 * i));
		if (c >= 0x20 && c < 0x7F)
			text[static_cast<std::size_t>(i)] = static_cast<char>(c);
	}
	return text;
}

SimHost::SimHost()
{
	RestoreTable();
}

SimHost::~SimHost()
{
	// The last call that may have changed elements has no later call to check it, so it is checked
	// here, while the store still exists. A breach found now still reaches the hook and the shared
	// list.
	CheckInvariantsNow(lastCall_.empty() ? std::string("at the end") : "at the end, after the call \"" + lastCall_ + "\"");
	if (current == this)
		Uninstall();
}

void SimHost::Install()
{
	current = this;
	HostApi::SetFunctionTable(&table_);
	Modeler::SetModelSource(&Model3D);
	Modeler::SetStandInSource(&ModelerStandIn);
	Modeler::SetCallReport(&ModelerCall);
}

void SimHost::Uninstall()
{
	// Does nothing when another host has been installed since, so that host keeps its sources and
	// table.
	if (current == this) {
		current = nullptr;
		Modeler::SetModelSource(nullptr);
		Modeler::SetStandInSource(nullptr);
		Modeler::SetCallReport(nullptr);
		// A table someone else has set in the meantime is left in place.
		if (HostApi::GetFunctionTable() == &table_)
			HostApi::SetFunctionTable(nullptr);
	}
}

SimHost* SimHost::Current()
{
	return current;
}

void SimHost::RestoreTable()
{
	// Starts from an empty table so no entry set by a test survives. The table object keeps its
	// address, so an installed host needs no new Install afterwards.
	table_ = HostFunctionTable{};
	table_.Environment = &sim::Environment;
	table_.GetResourceString = &sim::GetResourceString;
	table_.SetActiveResourceModule = &sim::SetActiveResourceModule;
	table_.RestoreResourceModule = &sim::RestoreResourceModule;
	InstallHostServices(table_);
	InstallHostElements(table_);
	InstallHostElementChanges(table_);
	InstallHostAttributes(table_);
	InstallHostIFC(table_);
	InstallHostWalls(table_);
	InstallHostRoofs(table_);
	FillHandlerEntries(table_);
}

std::size_t SimHost::CountCalls(const std::string& prefix) const
{
	std::size_t count = 0;
	for (const std::string& line : log_) {
		// A plain text prefix, not a whole entry name: "Get" also counts "GetResourceString 32528
		// 2", and an empty prefix counts every line. Calls made while the log was off are not
		// counted.
		if (line.compare(0, prefix.size(), prefix) == 0)
			++count;
	}
	return count;
}

void SimHost::FailEntry(const std::string& entry, GSErrCode error)
{
	entryFailures_[entry] = error;
}

void SimHost::FailEnvironment(UInt32 selector, GSErrCode error)
{
	environmentFailures_[selector] = error;
}

void SimHost::ClearFailures()
{
	entryFailures_.clear();
	environmentFailures_.clear();
}

namespace {

// Whether a call of the entry may change the elements, their owners or outlines: every entry but
// those known to leave them as they are (reads, releases, registrations, the host's own state).
bool MayChangeElements(const char* entry)
{
	static const char* const leaving[] = {"Get",	  "Filter",	   "Search",	 "Release",	   "Free",
										  "Dispose",  "Register",  "Install",	 "Decompose",  "EXP",
										  "Database", "Environment", "Goodies",	 "Interface",  "Driver",
										  "SetEntryFlag", "SetActiveResourceModule", "RestoreResourceModule",
										  "OpenUndoableStep", "CloseUndoableStep", "StoreModuleData"};
	for (const char* prefix : leaving) {
		// Matches the start of the name, case included: "GetResourceString" is covered by "Get",
		// while "CreateElement" matches nothing and makes a check due. A new entry that changes
		// elements must not begin with one of these words, or its call triggers no check.
		if (std::strncmp(entry, prefix, std::strlen(prefix)) == 0)
			return false;
	}
	return true;
}

std::vector<std::string>& RecordedBreaches()
{
	// One list shared by all hosts, so a breach found in a host's destructor can still be taken
	// after that host is gone.
	static std::vector<std::string> breaches;
	return breaches;
}

}  // namespace

std::vector<std::string> SimHost::TakeBreaches()
{
	std::vector<std::string> taken;
	taken.swap(RecordedBreaches());
	return taken;
}

// Answers an earlier breach even when no check runs now. It leaves checkDue_ alone, so the next
// call may check the same state again.
const std::string& SimHost::CheckInvariantsNow(const std::string& when)
{
	CheckInvariantsAt(when, false);
	return breach_;
}

void SimHost::CheckInvariantsAt(const std::string& when, bool paced)
{
	// The first breach latches: later findings would mostly follow from the same broken project
	// and would name the wrong call.
	if (!checkInvariants_ || !breach_.empty())
		return;
	const std::string found = paced ? invariants_.CheckAtCall(store_) : invariants_.CheckNow(store_);
	if (found.empty())
		return;
	// Stored and recorded before the hook runs, so the hook can already read it through
	// InvariantBreach.
	breach_ = when + ": " + found;
	RecordedBreaches().push_back(breach_);
	if (breachHook_)
		breachHook_(breach_);
}

GSErrCode SimHost::Enter(const char* entry, const std::string& arguments)
{
	// The project as the calls before left it: what this call finds must be whole. Only a call
	// that may change elements can have broken it (the first call checks what it was given).
	bool named = false;
	if (checkInvariants_ && breach_.empty()) {
		// Must come before lastCall_ is overwritten below, as the message names the earlier call.
		// After "CreateElement 15 0", the next call checks and blames that line; if it is a "Get"
		// call, checkDue_ turns false and the call after it checks nothing.
		if (checkDue_)
			CheckInvariantsAt(lastCall_.empty() ? std::string("before the first call")
												: "after the call \"" + lastCall_ + "\"",
							  true);
		checkDue_ = MayChangeElements(entry);
		named = checkDue_;
	}
	// The line is built even with the log off when a later breach message may need it. Calls that
	// leave elements alone do not replace lastCall_, so it keeps naming the last possible cause.
	if (keepLog_ || named) {
		std::string line = arguments.empty() ? std::string(entry) : std::string(entry) + " " + arguments;
		if (named)
			lastCall_ = line;
		if (keepLog_)
			log_.push_back(std::move(line));
	}
	if (callHook_)
		callHook_();
	// Looked up by the bare entry name, without arguments, and after the hook, so a failure the
	// hook arms already applies to this call.
	auto failure = entryFailures_.find(entry);
	return failure == entryFailures_.end() ? NoError : failure->second;
}

GSErrCode SimHost::EnvironmentFailure(UInt32 selector) const
{
	auto failure = environmentFailures_.find(selector);
	return failure == environmentFailures_.end() ? NoError : failure->second;
}

}  // namespace sim
