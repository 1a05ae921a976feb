/*
 * Plays a script of acts against the host and writes to the transcript what each act did. Run
 * clears leftovers, sets the hooks and passes the steps to Play, which plays each through Act and
 * then collects the reports. Fail marks the run as failed and lets the current act be reported,
 * after which Play ends; Stop, mostly reached from a hook inside a call, reports what is pending
 * and ends the process. Steps and the host calls beyond an allowance draw on one budget.
 */
#include "sim/hostprog/HostSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/api/EnvironmentRecord.h"
#include "platform/api/HostApi.h"
#include "platform/dg/Alert.h"
#include "platform/dg/DialogManager.h"
#include "platform/gsroot/BM.h"
#include "platform/io/MachineFolder.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "sim/annotator/LateAnswers.h"
#include "sim/host/HostDrivers.h"

namespace hostprog {

namespace {

// A terminated text within a fixed field (the whole field when the add-on left no terminator).
std::string FieldText(const char* field, std::size_t size)
{
	return std::string(field, strnlen(field, size));
}

std::string Answer(Int64 answer)
{
	return std::to_string(answer);
}

std::string AlertKind(Int16 kind)
{
	switch (kind) {
	case DGErrorAlert: return "error";
	case DGWarningAlert: return "warning";
	case DGInfoAlert: return "information";
	default: return "kind " + std::to_string(kind);
	}
}

}  // namespace

HostSession::HostSession(sim::SimHost& host, Transcript& transcript, const SessionOptions& options)
	: host(host), transcript(transcript), options(options), shelf(options.projectsFolder), player(host)
{
}

HostSession::LiveCounts HostSession::Counts()
{
	return LiveCounts{BMTest::LiveHandleCount(), BMTest::LivePointerCount()};
}

void HostSession::Fail(const std::string& why)
{
	// Marks and tells the failure but does not end the act; Play looks at the flag once the act's
	// reports are written.
	failed = true;
	transcript.Line(1, "FAILED: " + why);
}

// Gives the reports Play would give after the act, in the same order, for an act that will not
// return to Play.
void HostSession::ReportPending()
{
	ReportMenus();
	zelwin::WaitShellChildren();
	ReportAnnotators();
	ReportHostCalls();
	ReportModuleData();
	ReportElements(currentAct);
	ReportAlerts();
	ReportDialogs();
}

void HostSession::Stop(const std::string& why, int exitCode)
{
	// Set first, so that a host call made while the pending reports are written does not bring
	// WatchCall back here.
	stopping = true;
	ReportPending();
	Fail(why);
	transcript.Line(0, exitCode == WallClockStopped ? "session stopped" : "session failed");
	// Ends the process without unwinding the calls in progress and without running destructors or
	// exit handlers, so all that is to be told has to be told above.
	std::_Exit(exitCode);
}

void HostSession::WatchCall()
{
	if (stopping)
		return;
	// The flag is polled here, on the host's call hook; a null pointer means that there is no
	// guard.
	if (options.wallClockExpired != nullptr && *options.wallClockExpired != 0)
		Stop("the wall-clock guard of " + std::to_string(options.guardSeconds) + " s stopped the session",
			 WallClockStopped);
	// A wait for the annotator is cancelled by its own share of the budget (see Run).
	if (!host.Store().Progress().open && stepsTaken + CountedCalls() > options.stepBudget)
		Stop("step budget of " + std::to_string(options.stepBudget) + " spent", Failed);
}

// Free calls grow with the number of elements held, so an act that goes through a large project is
// not charged for its size.
UInt64 HostSession::ProjectAllowance() const
{
	UInt64 elements = 0;
	for (const auto& held : host.Store().Elements().byDatabase)
		elements += held.second.byGuid.size();
	return SessionOptions::CallsPerElement * elements;
}

UInt64 HostSession::CountedCalls()
{
	const UInt64 calls = host.CallLog().size();
	// Elements made during the act can raise the allowance, so it is worked out again once it
	// seems used up. The maximum keeps deletions from lowering it in the middle of an act.
	if (allowanceUsed + calls > actAllowance)
		actAllowance = std::max(actAllowance, ProjectAllowance());
	// With an allowance of 100, 30 of it used and 90 calls in the log, 70 are free and 20 count.
	// The inner minimum keeps the unsigned subtraction from wrapping if more was used than is
	// allowed.
	const UInt64 free = std::min<UInt64>(calls, actAllowance - std::min(actAllowance, allowanceUsed));
	return calls - free;
}

// Keeps an add-on's exception from passing through the session. When one is caught the failure is
// told here, false is returned and answer keeps the value it had before the call, so callers
// testing answer afterwards see the earlier one.
template <typename Call>
bool HostSession::CallEntry(const char* name, Call call, Int64& answer)
{
	try {
		answer = static_cast<Int64>(call());
		return true;
	} catch (const std::exception& exception) {
		Fail(std::string(name) + " let an exception escape: " + exception.what());
	} catch (...) {
		Fail(std::string(name) + " let an exception escape");
	}
	return false;
}

int HostSession::Run(const std::vector<sim::SessionStep>& steps)
{
	host.Store().Preferences().projectOpen = false;
	host.ClearCallLog();
	DGTest::ClearAlerts();
	DGTest::ClearDialogs();
	// Taken before an add-on is loaded; Unload measures leftover memory against it.
	start = Counts();
	ReportCounts("start");
	RegisterAnnotator();
	DropEarlierAnswers();
	DropEarlierLateAnswers();
	// These hooks end the process through Stop instead of marking a failure, so no call goes on
	// with a missing or impossible answer.
	DGTest::SetUnansweredHook([this](const std::string& prompt) { Stop("the script did not answer " + prompt, Failed); });
	DGTest::SetRefusedHook(
		[this](const std::string& answer) { Stop("the script gave an answer no user can give: " + answer, Failed); });
	host.SetCallHook([this] { WatchCall(); });
	// The host's own invariants: the first breach ends the run, named, after what the act did.
	host.SetBreachHook([this](const std::string& breach) {
		Stop("the stand-in host's invariants broke " + breach, Failed);
	});
	const int code = Play(steps);
	// The hooks hold this session's pointer, so they are taken down before Run returns.
	DGTest::SetUnansweredHook(nullptr);
	DGTest::SetRefusedHook(nullptr);
	host.SetCallHook(nullptr);
	host.SetBreachHook(nullptr);
	return code;
}

int HostSession::Play(const std::vector<sim::SessionStep>& steps)
{
	for (const sim::SessionStep& step : steps) {
		currentAct = step.word;
		std::string text = "> " + step.word;
		for (std::size_t i = 0; i < step.arguments.size(); ++i) {
			const std::string& argument = step.arguments[i];
			// A typed text and a palette act's path are quoted among the numbers and words of their
			// act; input acts show bare.
			const bool pathVerb = step.word == "palette" && step.numbers.empty() && step.coordinates.empty();
			// A palette act quotes its second argument at most, and that only without numbers or
			// coordinates. Other acts except input quote all arguments when they carry no numbers;
			// a dialog act quotes its fourth in any case.
			const bool quoted = step.word == "palette" ? pathVerb && i == 1
													   : (step.numbers.empty() && step.word != "input") ||
															 (step.word == "dialog" && i == 3);
			text += " " + (quoted ? Transcript::Quoted(argument) : argument);
		}
		transcript.Line(0, text + "    # line " + std::to_string(step.line));
		// The act itself costs one step: with a budget of 3 the fourth act is refused before it is
		// played.
		if (++stepsTaken > options.stepBudget) {
			Fail("step budget of " + std::to_string(options.stepBudget) + " spent");
			return Failed;
		}
		// Each act starts with a full allowance; free calls left from the act before do not carry
		// over.
		actAllowance = ProjectAllowance();
		allowanceUsed = 0;
		// A wait for the annotator inside the act is cancelled once the budget is spent.
		sim::HostProgress& progress = host.Store().Progress();
		// One more than what is left, so that using it all goes over the budget. With a budget of
		// 100, 10 steps taken and an allowance of 40 this is 131: 40 of those calls are free, 91
		// count, and the total becomes 101.
		progress.callBudget = static_cast<std::size_t>(options.stepBudget - stepsTaken + 1 + actAllowance);
		// False comes from a load that could not open the library; other failures return true and
		// show in the failed flag.
		if (!Act(step)) {
			transcript.Line(0, "session stopped");
			return Unusable;
		}
		// An act changes the project outside host calls too (an open reads it, an edit moves it).
		std::string act = step.word;
		for (const std::string& argument : step.arguments)
			act += " " + argument;
		host.CheckInvariantsNow("after the act \"" + act + "\"");
		ReportMenus();
		// The act is over once the annotators it started have ended: their log lands with it, and
		// no later command file replaces one that an annotator has not read yet.
		zelwin::WaitShellChildren();
		ReportAnnotators();
		for (const std::string& why : player.NewInputFailures())
			Fail(why);
		for (const std::string& why : player.NewCancelFailures())
			Fail(why);
		// Reset as it is told, so that a later act does not report it again.
		if (progress.budgetSpent) {
			progress.budgetSpent = false;
			Fail("a wait for the annotator spent the step budget of " + std::to_string(options.stepBudget));
		}
		ReportHostCalls();
		ReportModuleData();
		ReportElements(step.word);
		ReportAlerts();
		ReportDialogs();
		// Has to follow ReportHostCalls, which adds the act's counted calls to stepsTaken.
		if (stepsTaken > options.stepBudget) {
			Fail("step budget of " + std::to_string(options.stepBudget) + " spent");
			return Failed;
		}
		// The run ends at the first failed act: an answer the script wrote for a later prompt must
		// not be taken by another one, nor anything after it reach the project.
		if (failed)
			break;
	}
	// Runs after a failed act too, so the add-on still gets its FreeData call and the memory check
	// is made.
	if (library.IsOpen()) {
		currentAct = "unload";
		transcript.Line(0, failed ? "> unload    # the run ends at the failed act" : "> unload    # end of session");
		Unload();
		ReportHostCalls();
		ReportModuleData();
		ReportAlerts();
		ReportDialogs();
	}
	if (failed) {
		// What the script had queued for the acts that did not run is not told as unused.
		DGTest::ClearDialogs();
		DGTest::ClearAlerts();
		transcript.Line(0, "session failed");
		return Failed;
	}
	// The checks from here on look for script input that nothing took. A Fail among them does not
	// end the list: all leftovers are told before the closing line.
	if (queuedAnswers > 0)
		Fail(std::to_string(queuedAnswers) + " alert answer(s) of the script went unused");
	// An annotator still running may yet take an answer, so the wait comes before the answers left
	// are counted.
	zelwin::WaitShellChildren();
	ReportAnnotators();
	for (const std::string& line : sim::SessionPlayer::AnnotatorAnswersLeft())
		Fail("the annotator's answer " + Transcript::Quoted(line) + " went unused");
	if (const std::size_t late = annotator::LateAnswers::Count())
		Fail(std::to_string(late) + " late answer(s) of the annotator never arrived: no request waited after them");
	if (player.ToolChoicesLeft() > 0)
		Fail(std::to_string(player.ToolChoicesLeft()) + " tool choice(s) of the script went unused");
	if (sim::SessionPlayer::DialogActsLeft() > 0)
		Fail(std::to_string(sim::SessionPlayer::DialogActsLeft()) + " dialog act(s) of the script went unused");
	DGTest::ClearDialogs();
	if (player.InputsLeft() > 0)
		Fail(std::to_string(player.InputsLeft()) + " input act(s) of the script went unused");
	if (player.CancelsLeft() > 0)
		Fail(std::to_string(player.CancelsLeft()) + " progress cancel(s) of the script went unused");
	if (player.ObjectAnswersLeft() > 0)
		Fail(std::to_string(player.ObjectAnswersLeft()) + " object settings answer(s) of the script went unused");
	if (player.UnscriptedObjectDialogs() > 0)
		Fail(std::to_string(player.UnscriptedObjectDialogs()) + " object settings dialog(s) had no answer in the script");
	DGTest::ClearAlerts();
	transcript.Line(0, failed ? "session failed" : "session succeeded");
	return failed ? Failed : Succeeded;
}

bool HostSession::Act(const sim::SessionStep& step)
{
	std::vector<sim::PlayedLine> lines;
	std::string failure;
	// The player is asked first; false means the word is not one of its own and falls to the
	// session. Lines are told before the failure, so the transcript shows how far the act came.
	if (player.Play(step, lines, failure)) {
		for (const sim::PlayedLine& line : lines)
			transcript.Line(line.depth, line.text);
		if (!failure.empty())
			Fail(failure);
		return true;
	}
	if (step.word == "load")
		return Load();
	if (step.word == "unload")
		Unload();
	else if (step.word == "open")
		Open(step.arguments[0]);
	else if (step.word == "save")
		Save();
	else if (step.word == "close")
		Close();
	else if (step.word == "quit")
		Notify(64);
	else if (step.word == "notify")
		Notify(step.number);
	else if (step.word == "alert") {
		// Counted here and taken down by ReportAlerts for each answered alert; what remains at the
		// end was not used.
		DGTest::QueueAlertAnswer(static_cast<Int16>(step.number));
		++queuedAnswers;
	}
	else
		Fail("the host does not know the act \"" + step.word + "\"");
	return true;
}

// Returns false only if the library cannot be opened. Later trouble is told through Fail and
// returns true, so Play still writes the act's reports and unloads the library.
bool HostSession::Load()
{
	if (library.IsOpen()) {
		Fail("the add-on is loaded already");
		return true;
	}
	std::string error;
	const AddonLibrary::OpenResult opened = library.Open(options.addonPath, error);
	if (opened != AddonLibrary::OpenResult::Opened) {
		transcript.Line(1, "cannot use the add-on: " + error);
		return false;
	}
	transcript.Line(1, "dlopen " + options.addonPath);

	sim::HostStore& store = host.Store();
	if (!resources.Load(library.Resources(), store, store.AddonModule(), error))
		Fail("the add-on's resources: " + error);
	else
		transcript.Line(1, "resources: " + std::to_string(resources.StringListCount()) + " string lists, " +
								std::to_string(resources.DataCount()) + " typed resources");

	Int64 answer = 0;
	// Cleared first, so that an entry the add-on leaves out stays null and is caught by the check
	// below, also when the call threw and answer is still 0.
	entries = AddonEntryTable{};
	if (CallEntry("GetExportedFuncAddrs", [&] { return library.GetExportedFuncAddrs()(&entries); }, answer))
		transcript.Line(1, "GetExportedFuncAddrs -> " + Answer(answer));
	if (answer != NoError || entries.checkEnvironment == nullptr || entries.registerInterface == nullptr ||
		entries.initialize == nullptr || entries.freeData == nullptr) {
		Fail("the add-on gave no complete entry table");
		return true;
	}
	// Hands over the host's function table, so it comes before the entries that may call the host.
	if (CallEntry("SetImportedFuncAddrs", [&] { return library.SetImportedFuncAddrs()(&host.Table()); }, answer))
		transcript.Line(1, "SetImportedFuncAddrs -> " + Answer(answer));
	if (answer != NoError)
		Fail("SetImportedFuncAddrs answered an error");

	EnvironmentRecord environment;
	// Zeroed so that a name or description the add-on does not fill in reads as empty text.
	std::memset(&environment, 0, sizeof environment);
	if (!CallEntry("CheckEnvironment", [&] { return entries.checkEnvironment(&environment); }, answer))
		return true;
	transcript.Line(1, "CheckEnvironment -> " + Answer(answer));
	transcript.Line(2, "name " + Transcript::Quoted(FieldText(environment.addonName, sizeof environment.addonName)));
	transcript.Line(2, "description " + Transcript::Quoted(FieldText(environment.addonDescription,
																	   sizeof environment.addonDescription)));
	// Here 0 means a refusal, unlike the other entries, where NoError is the good answer.
	if (answer == 0) {
		Fail("the add-on declined to run");
		return true;
	}
	if (CallEntry("RegisterInterface", [&] { return entries.registerInterface(); }, answer)) {
		transcript.Line(1, "RegisterInterface -> " + Answer(answer));
		if (answer != NoError)
			Fail("RegisterInterface answered an error");
	}
	if (CallEntry("Initialize", [&] { return entries.initialize(); }, answer)) {
		transcript.Line(1, "Initialize -> " + Answer(answer));
		if (answer != NoError)
			Fail("Initialize answered an error");
	}
	return true;
}

void HostSession::Unload()
{
	if (!library.IsOpen()) {
		Fail("no add-on is loaded");
		return;
	}
	Int64 answer = 0;
	// freeData can be null after a load that gave no complete table; the rest of the unload still
	// has to run.
	if (entries.freeData != nullptr && CallEntry("FreeData", [&] { return entries.freeData(); }, answer)) {
		transcript.Line(1, "FreeData -> " + Answer(answer));
		if (answer != NoError)
			Fail("FreeData answered an error");
	}
	entries = AddonEntryTable{};

	// The host forgets everything that points into the library before it goes.
	sim::HostStore& store = host.Store();
	resources.Unload(store);
	store.Handlers() = sim::HandlerTable{};
	store.Services().menus.clear();

	std::string error;
	if (library.Close(error))
		transcript.Line(1, "dlclose: the library has left the process");
	else
		Fail(error);
	ReportCounts("after unload");
	// Counted after dlclose, so that memory the library frees while it is being unloaded does not
	// count as left live.
	const LiveCounts now = Counts();
	if (now.handles != start.handles || now.pointers != start.pointers)
		Fail("host memory left live: " + std::to_string(now.handles - start.handles) + " handles, " +
			 std::to_string(now.pointers - start.pointers) + " pointers");
}

void HostSession::Open(const std::string& name)
{
	if (shelf.IsOpen()) {
		Fail("project " + Transcript::Quoted(shelf.OpenName()) + " is open; close it first");
		return;
	}
	std::string from, error;
	if (!shelf.Open(name, host.Store(), from, error)) {
		// Nothing was opened, so there is nothing to tell the add-on.
		Fail("the project file of " + Transcript::Quoted(name) + " does not read: " + error);
		return;
	}
	transcript.Line(1, from.empty() ? "new project " + Transcript::Quoted(name) : "read " + Transcript::Quoted(from));
	// Sent once the store holds the project, so the handler finds it there. An empty from above
	// means that no file was read.
	Notify(4);
}

void HostSession::Save()
{
	if (!shelf.IsOpen()) {
		Fail("no project is open");
		return;
	}
	// Sent before the write, so what the handler puts into the store goes into the file. A failed
	// notification does not keep the project from being saved.
	Notify(8);
	std::string error;
	if (!shelf.Save(host.Store(), error)) {
		Fail(error);
		return;
	}
	transcript.Line(1, "saved " + Transcript::Quoted(ProjectShelf::PathOf(shelf.OpenName())));
	for (const std::string& note : shelf.SaveNotes())
		transcript.Line(2, note);
}

void HostSession::Close()
{
	if (!shelf.IsOpen()) {
		Fail("no project is open");
		return;
	}
	// Sent while the store still holds the project, which the shelf then closes.
	Notify(32);
	shelf.Close(host.Store());
}

void HostSession::Notify(UInt32 code)
{
	// NotDelivered and Threw arrive as answers too, so they are sorted out before the general test
	// would print them as plain numbers. A notification that was not delivered is told but is no
	// failure.
	const GSErrCode answer = sim::HostDrivers(host).NotifyProject(code);
	const std::string text = "notification " + std::to_string(code) + " -> ";
	if (answer == sim::HostDrivers::NotDelivered)
		transcript.Line(1, text + "not delivered");
	else if (answer == sim::HostDrivers::Threw)
		Fail(text + "the handler let an exception escape");
	else if (answer != NoError)
		Fail(text + Answer(answer));
	else
		transcript.Line(1, text + "0");
}

void HostSession::ReportHostCalls()
{
	const std::vector<std::string>& log = host.CallLog();
	// Has to be read before the log is cleared and before the two totals change. Of 90 calls with
	// 20 counted, 70 go to allowanceUsed and 20 to stepsTaken, so a second report within the act
	// goes on from there.
	const UInt64 counted = CountedCalls();
	allowanceUsed += log.size() - counted;
	stepsTaken += counted;
	if (!log.empty()) {
		transcript.Line(1, "host calls:");
		for (const std::string& line : log)
			transcript.Line(2, line);
	}
	host.ClearCallLog();
}

void HostSession::ReportModuleData()
{
	const ModuleData& now = host.Store().Services().moduleData;
	// Entries that went are told first, then the new and changed ones; the copy taken at the end
	// makes each change show once.
	for (const auto& entry : reportedModuleData) {
		if (now.find(entry.first) == now.end())
			transcript.Line(1, "module data " + Transcript::Quoted(entry.first) + " gone");
	}
	for (const auto& entry : now) {
		auto before = reportedModuleData.find(entry.first);
		const sim::HostModuleData& data = entry.second;
		if (before != reportedModuleData.end() && before->second.dataVersion == data.dataVersion &&
			before->second.platformSign == data.platformSign && before->second.hasHandle == data.hasHandle &&
			before->second.bytes == data.bytes)
			continue;
		transcript.Line(1, "module data " + Transcript::Quoted(entry.first) + ": version " +
								std::to_string(data.dataVersion) + ", sign " + std::to_string(data.platformSign));
		transcript.Line(2, data.hasHandle ? "xml " + Transcript::Quoted(data.bytes) : "no handle");
	}
	reportedModuleData = now;
}

// The four acts named below replace what was last seen without telling it. Others, save and quit
// included, are compared, so an edit made by a notification handler shows. With the option off the
// project is not even written for a look.
void HostSession::ReportElements(const std::string& act)
{
	if (!options.reportElements)
		return;
	if (act == "load" || act == "unload" || act == "open" || act == "close") {
		elements.Look(host.Store());
		return;
	}
	for (const sim::PlayedLine& line : elements.Changes(host.Store()))
		transcript.Line(line.depth, line.text);
}

void HostSession::ReportAlerts()
{
	const std::vector<DGTest::ShownAlert>& shown = DGTest::ShownAlerts();
	// The position lasts between calls, so an alert is told once however often this runs.
	for (; reportedAlerts < shown.size(); ++reportedAlerts) {
		const DGTest::ShownAlert& alert = shown[reportedAlerts];
		const bool answered = alert.answer != 0;
		transcript.Line(1, AlertKind(alert.kind) + " alert " + Transcript::Quoted(alert.title) + " -> " +
							   (answered ? "button " + std::to_string(alert.answer) : std::string("no answer")));
		transcript.Line(2, "text " + Transcript::Quoted(alert.largeText));
		if (!alert.smallText.empty())
			transcript.Line(2, "small text " + Transcript::Quoted(alert.smallText));
		std::string buttons = "buttons";
		for (const std::string& button : alert.buttons)
			buttons += " " + Transcript::Quoted(button);
		transcript.Line(2, buttons);
		// An alert left without an answer stops the run, naming it.
		if (!answered)
			continue;
		// An answered alert uses up one of the script's answers. If none is left in the count, the
		// answer did not come from the script and the act fails.
		if (queuedAnswers > 0)
			--queuedAnswers;
		else
			Fail("an alert the script did not answer");
	}
}

void HostSession::ReportDialogs()
{
	for (const sim::PlayedLine& line : player.NewDialogLines())
		transcript.Line(line.depth, line.text);
	for (const std::string& failure : player.NewDialogFailures())
		Fail(failure);
}

void HostSession::ReportMenus()
{
	for (const sim::PlayedLine& line : player.NewMenus())
		transcript.Line(line.depth, line.text);
}

void HostSession::ReportAnnotators()
{
	for (const sim::PlayedLine& line : player.NewAnnotatorLines())
		transcript.Line(line.depth, line.text);
}

void HostSession::RegisterAnnotator()
{
	if (options.annotatorPath.empty())
		return;
	std::string windowsPath;
	HKEY key = nullptr;
	DWORD disposition = 0;
	char keyClass[] = "REG_SZ";
	// The path is converted first; if that fails the key is not created, so there is nothing to
	// close on this way out.
	if (!IO::MachineFolder::ToWindowsPath(options.annotatorPath, &windowsPath) ||
		RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tyr Ltd.\\Zel Tools\\Zel Annotator", 0, keyClass,
						REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key,
						&disposition) != ERROR_SUCCESS) {
		Fail("the annotator cannot be put in the registry");
		return;
	}
	// A REG_SZ value is stored with its terminator, hence the one more: a path of 20 bytes is
	// stored as 21.
	const LONG stored = RegSetValueExA(key, "WinAPIInstallPath", 0, REG_SZ,
									   reinterpret_cast<const BYTE*>(windowsPath.c_str()),
									   static_cast<DWORD>(windowsPath.size() + 1));
	RegCloseKey(key);
	if (stored != ERROR_SUCCESS)
		Fail("the annotator cannot be put in the registry");
	else
		transcript.Line(1, "annotator named in the registry");
}

void HostSession::DropEarlierAnswers()
{
	// Runs before the first act, as answers still lying there would otherwise be taken by this
	// run's annotator or be told at the end as unused.
	const std::vector<std::string> left = sim::SessionPlayer::AnnotatorAnswersLeft();
	if (left.empty())
		return;
	for (const std::string& line : left)
		transcript.Line(1, "the annotator's answer " + Transcript::Quoted(line) + " was left by an earlier run: dropped");
	if (std::remove(sim::SessionPlayer::AnswerScriptPath().c_str()) != 0)
		Fail("the annotator's answers left by an earlier run cannot be removed");
}

void HostSession::DropEarlierLateAnswers()
{
	const std::size_t left = annotator::LateAnswers::Count();
	if (left == 0)
		return;
	transcript.Line(1, std::to_string(left) + " late answer(s) of the annotator were left by an earlier run: dropped");
	annotator::LateAnswers::Clear();
	// Clear gives no result here, so a second count tells whether it worked.
	if (annotator::LateAnswers::Count() != 0)
		Fail("the annotator's late answers left by an earlier run cannot be removed");
}

void HostSession::ReportCounts(const char* when)
{
	const LiveCounts now = Counts();
	transcript.Line(1, std::string("live host memory (") + when + "): " + std::to_string(now.handles) + " handles, " +
						   std::to_string(now.pointers) + " pointers");
}

}  // namespace hostprog
