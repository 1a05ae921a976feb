/*
 * Carries out one parsed script step at a time against the host and reports the outcome as
 * indented lines or a failure text. Play picks the act by the step's word: some acts take effect
 * at once, on elements, files or through a handler call, while others queue an answer for a later
 * dialog, input call or progress window. Several methods read logs or counters that grow elsewhere
 * and remember how far they have reported, so a call gives only what is new. Steps must come from
 * the script parser, because argument counts and number ranges are mostly taken as already
 * checked.
 */
#include "sim/host/session/SessionPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include <sys/stat.h>

#include "platform/dg/DialogManager.h"
#include "platform/io/LinuxPath.h"
#include "platform/io/MachineFolder.h"
#include "platform/win/Shell.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/HostDrivers.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/HostElementParts.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

// An item's text up to its first "^".
std::string ItemText(const std::string& text)
{
	// Without a "^", find gives npos and substr keeps the whole text; "Save^3" becomes "Save".
	return text.substr(0, text.find('^'));
}

GS::Guid GuidOfHead(const ElementHeadRecord& head)
{
	// The bytes are copied, not cast, so head.guid must hold at least sizeof guid bytes.
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), head.guid, sizeof guid);
	return guid;
}

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// The edit a move, rotate or mirror act makes, as the edit call takes it and as the notifications' current
// operation reports it.
void EditOf(const SessionStep& step, HostEditRecord& edit, HostEditOperation& operation)
{
	// Each kind of act fills only its own fields, so the others must read as zero.
	std::memset(&edit, 0, sizeof edit);
	std::memset(&operation, 0, sizeof operation);
	const std::vector<double>& numbers = step.coordinates;
	// The begin point stays at zero, so the end point is the displacement itself: DX,DY of 3,4 is
	// a drag from 0,0 to 3,4.
	if (step.word == "move") {
		edit.kind = operation.kind = FourCharCode("DRAG");
		edit.end.x = operation.coord.x = numbers[0];
		edit.end.y = operation.coord.y = numbers[1];
		return;
	}
	// The edit takes the mirror line as two points, the operation as a point and a direction: 1,1
	// and 4,5 give the end 4,5 and the vector 3,4.
	if (step.word == "mirror") {
		edit.kind = operation.kind = FourCharCode("MIRR");
		edit.begin.x = operation.mirrorStart.x = numbers[0];
		edit.begin.y = operation.mirrorStart.y = numbers[1];
		edit.end.x = numbers[2];
		edit.end.y = numbers[3];
		operation.mirrorVector.x = numbers[2] - numbers[0];
		operation.mirrorVector.y = numbers[3] - numbers[1];
		return;
	}
	// Only rotate is left here. The edit expresses the angle as two points at distance 1 from the
	// centre, the operation as its cosine and sine. Turning by 90 degrees about 2,3 begins at 3,3
	// and ends at about 2,4.
	const double angle = numbers[2] * DegreesToRadians;
	edit.kind = operation.kind = FourCharCode("ROTZ");
	edit.origin.x = operation.coord.x = numbers[0];
	edit.origin.y = operation.coord.y = numbers[1];
	edit.begin.x = numbers[0] + 1.0;
	edit.begin.y = numbers[1];
	operation.rotCos = std::cos(angle);
	operation.rotSin = std::sin(angle);
	edit.end.x = numbers[0] + operation.rotCos;
	edit.end.y = numbers[1] + operation.rotSin;
}

}  // namespace

// Changes the elements first and notifies afterwards, so a handler that queries the host during
// the batch finds the edit done. Each refusal returns before anything has changed.
void SessionPlayer::PlayEditAct(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure)
{
	HostStore& store = host.Store();
	HostServices& services = store.Services();
	HostElements& elements = store.Elements();
	std::string error;
	GS::Guid guid;
	if (!ParseElementGuid(store, step.arguments[0], guid, error)) {
		failure = step.word + ": " + error;
		return;
	}
	HostElement* element = elements.Find(services.currentDatabase, guid);
	if (element == nullptr) {
		failure = step.word + ": the current database has no element " + step.arguments[0];
		return;
	}
	// A user cannot pick, let alone edit, an element on a locked layer: the host's calls refuse
	// such an edit (HostErrLockedLayer), and so does the scripted user.
	if (LayerLocked(store, element->record.head.layer)) {
		failure = step.word + ": " + step.arguments[0] + " is on a locked layer, which no user can edit";
		return;
	}
	// What the act touches: the element, and with a delete its parts too; each observed one is
	// told in the batch.
	std::vector<std::pair<ElementHeadRecord, bool>> touched{{element->record.head, element->observed}};
	// The kind of notification for a deleted element; the other acts replace it with 4 below.
	Int32 kind = 5;
	if (step.word == "delete") {
		// The list is built anew from what the deletion reports. Its entries are copies of the
		// heads, so nothing after this needs the element pointer, which must not be used once the
		// element is deleted.
		touched.clear();
		for (const DeletedElement& gone : DeleteWithParts(store, services.currentDatabase, {element})) {
			elements.deletedLinks[GuidOfHead(gone.head)] = gone.linked;
			touched.emplace_back(gone.head, gone.observed);
		}
	} else {
		HostEditRecord edit;
		HostEditOperation operation;
		EditOf(step, edit, operation);
		MoveWithParts(store, services.currentDatabase, *element, EditMove(edit));
		// Set before the batch goes out, so that a handler asking for the current operation during
		// a notification gets this edit.
		services.currentOperation = operation;
		kind = 4;
	}
	// The first entry is the element named in the step, as the owner comes before its parts.
	lines.push_back(PlayedLine{1, step.word + " " + step.arguments[0] + (touched.front().second ? ", observed" : "")});
	// One batch: begin, each element the add-on observes, end.
	ElementHeadRecord none;
	// The begin and end notifications concern no element, so they carry a zeroed head.
	std::memset(&none, 0, sizeof none);
	HostDrivers drivers(host);
	// The batch points into touched, which must not change until the loop below is done. Begin and
	// end are sent even when nothing is observed; an unobserved owner with two observed parts
	// gives -1, 5, 5, -2.
	std::vector<std::pair<Int32, const ElementHeadRecord*>> batch{{-1, &none}};
	for (const auto& each : touched) {
		if (each.second)
			batch.emplace_back(kind, &each.first);
	}
	batch.emplace_back(-2, &none);
	for (const auto& notification : batch) {
		// A bad answer does not break off the batch, so the add-on still receives the closing -2.
		// When several notifications go wrong, failure holds the last of them.
		const GSErrCode answer = drivers.NotifyElement(notification.first, *notification.second);
		const std::string text = "element notification " + std::to_string(notification.first) + " -> ";
		if (answer == HostDrivers::NotDelivered)
			lines.push_back(PlayedLine{2, text + "not delivered"});
		else if (answer == HostDrivers::Threw)
			failure = text + "the handler let an exception escape";
		else if (answer != NoError)
			failure = text + std::to_string(answer);
		else
			lines.push_back(PlayedLine{2, text + "0"});
	}
	// The operation and the deleted links hold for this batch only; left in place, they would
	// answer queries made after it.
	services.currentOperation.reset();
	elements.deletedLinks.clear();
}

void SessionPlayer::PlayCopy(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure)
{
	std::string target;
	if (!IO::MachineFolder::ToLinuxPath(step.arguments[1], &target)) {
		failure = "copy: \"" + step.arguments[1] + "\" is no machine path";
		return;
	}
	std::string bytes;
	int reason = 0;
	// The name is looked up in the script's folder, not the working directory, so a script plays
	// the same wherever it is started.
	if (!IO::LinuxPath::ReadRegular(step.folder + "/" + step.arguments[0], bytes, reason)) {
		failure = "copy: " + step.arguments[0] + " is not beside the script";
		return;
	}
	// The folders leading to the target are made first, so a script can copy into a folder that
	// does not exist yet.
	const std::size_t slash = target.rfind('/');
	if (slash != std::string::npos)
		IO::MachineFolder::MakeLinuxFolders(target.substr(0, slash));
	if (!IO::LinuxPath::WriteRegular(target, bytes, reason)) {
		failure = "copy: " + step.arguments[1] + " cannot be written";
		return;
	}
	lines.push_back(PlayedLine{1, "copied " + step.arguments[0] + " to " + QuotedText(step.arguments[1])});
}

// Reads the whole file to count its lines but keeps only the first step.number of them. A file of
// 5 lines shown with 2 gives the count, two lines and "... 3 more line(s)".
void SessionPlayer::PlayShow(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure)
{
	std::string source;
	if (!IO::MachineFolder::ToLinuxPath(step.arguments[0], &source)) {
		failure = "show: \"" + step.arguments[0] + "\" is no machine path";
		return;
	}
	std::string text;
	int reason = 0;
	if (!IO::LinuxPath::ReadRegular(source, text, reason)) {
		failure = "show: " + QuotedText(step.arguments[0]) + " cannot be read";
		return;
	}
	std::istringstream in(text);
	std::vector<std::string> head;
	std::size_t count = 0;
	std::string line;
	while (std::getline(in, line)) {
		// Files with CR LF line ends show the same text as those with LF alone.
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		// The count goes up for each line, kept or not, since the total is reported too.
		if (count++ < step.number)
			head.push_back(line);
	}
	lines.push_back(PlayedLine{1, QuotedText(step.arguments[0]) + ": " + std::to_string(count) + " line(s)"});
	for (const std::string& shown : head)
		lines.push_back(PlayedLine{2, shown});
	if (count > head.size())
		lines.push_back(PlayedLine{2, "... " + std::to_string(count - head.size()) + " more line(s)"});
}

// Acts at once on the open palette instead of queueing, so it fails when the palette is missing or
// hidden, as a user could not reach it then either.
void SessionPlayer::PlayPaletteAct(const SessionStep& step, std::string& failure)
{
	const Int16 palette = DGTest::FindDialog(PaletteResource);
	if (palette == 0) {
		failure = "palette: no palette is open";
		return;
	}
	if (DGIsModelessDialogVisible(palette) == 0) {
		failure = "palette: the palette is hidden";
		return;
	}
	static const std::pair<const char*, DGTest::DialogAct::Kind> kinds[] = {
		{"select", DGTest::DialogAct::Select},	   {"add", DGTest::DialogAct::Add},
		{"deselect", DGTest::DialogAct::Deselect}, {"expand", DGTest::DialogAct::Expand},
		{"collapse", DGTest::DialogAct::Collapse}, {"click", DGTest::DialogAct::Click},
		{"resize", DGTest::DialogAct::Resize},	   {"close", DGTest::DialogAct::CloseBox}};
	const std::string& verb = step.arguments[0];
	DGTest::DialogAct act;
	// The parser lets through just these eight verbs, so one of them matches.
	for (const auto& kind : kinds) {
		if (verb == kind.first)
			act.kind = kind.second;
	}
	if (verb == "click") {
		act.item = static_cast<Int16>(step.number);
	} else if (verb == "resize") {
		// The parser holds both changes to -32767 to 32767, so they fit the 16-bit fields.
		act.dh = static_cast<Int16>(step.coordinates[0]);
		act.dv = static_cast<Int16>(step.coordinates[1]);
	} else if (verb != "close") {
		// The remaining verbs act on the tree; the lookup turns the path into the dialog item and
		// the tree item that the act needs.
		if (!DGTest::FindTreePath(palette, step.arguments[1], act.item, act.treeItem)) {
			failure = "palette: no tree item " + QuotedText(step.arguments[1]);
			return;
		}
		// A third argument can only be "all", which the parser accepts for expand and collapse
		// alone.
		act.all = step.arguments.size() == 3;
	}
	if (!DGTest::Perform(palette, act)) {
		failure = "palette: the palette has no item " + std::to_string(act.item);
		return;
	}
	// What the user sees after the act, unless it closed the palette.
	if (DGTest::FindDialog(PaletteResource) == palette)
		DGTest::LogState(palette);
}

// Handles window, select and settool, each of which checks all its arguments before it changes the
// host.
void SessionPlayer::PlayProjectAct(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure)
{
	HostStore& store = host.Store();
	HostServices& services = store.Services();
	std::string error;
	if (step.word == "window") {
		Int32 type = 0;
		Int16 index = 0;
		Int32 id = 0;
		const HostDatabaseEntry* database =
			ParseDatabase(step.arguments, type, index, id, error) ? services.FindDatabase(type, index, id) : nullptr;
		if (database == nullptr) {
			// An empty error means the arguments were well formed but the project lacks that
			// database.
			failure = "window: " + (error.empty() ? "the project has no such database" : error);
			return;
		}
		// Window and database change together, since later select and edit acts look up elements
		// in the current database.
		services.currentWindow = *database;
		services.currentDatabase = *database;
		lines.push_back(PlayedLine{1, "window of database " + std::to_string(database->type) + " " +
										  std::to_string(database->index) + "," + std::to_string(database->id) +
										  " in front"});
		return;
	}
	if (step.word == "select") {
		// Guids are gathered first and selected in one call, so a bad element later in the list
		// leaves the former selection as it was.
		std::vector<GS::Guid> guids;
		for (const std::string& argument : step.arguments) {
			GS::Guid guid;
			if (!ParseElementGuid(store, argument, guid, error)) {
				failure = "select: " + error;
				return;
			}
			if (store.Elements().Find(services.currentDatabase, guid) == nullptr) {
				failure = "select: the current database has no element " + argument;
				return;
			}
			guids.push_back(guid);
		}
		store.Elements().Select(services.currentDatabase, guids);
		lines.push_back(PlayedLine{1, std::to_string(guids.size()) + " element(s) selected"});
		return;
	}
	const ElementKind* kind = FindElementKind(step.arguments[0]);
	if (kind == nullptr) {
		failure = "settool: unknown element kind \"" + step.arguments[0] + "\"";
		return;
	}
	// With the kind alone this is empty, and the choice is queued without any keys.
	const std::vector<std::string> keys(step.arguments.begin() + 1, step.arguments.end());
	// Checked now on a copy, so that a bad key fails the act rather than the host call later.
	HostStore trial;
	if (!ApplyToolKeys(trial, kind->typeID, keys, error)) {
		failure = "settool: " + error;
		return;
	}
	// The keys are queued as text, in script order, and not as the settings the trial produced.
	services.toolChoices.emplace_back(kind->typeID, keys);
}

std::size_t SessionPlayer::ToolChoicesLeft() const
{
	return host.Store().Services().toolChoices.size();
}

SessionPlayer::SessionPlayer(SimHost& host) : host(host)
{
	// When there is no regular log file yet, the count stays 0 and the log is reported from its
	// start.
	struct stat log;
	if (::stat(AnnotatorLogPath().c_str(), &log) == 0 && S_ISREG(log.st_mode))
		reportedLogBytes = static_cast<std::size_t>(log.st_size);
}

std::string SessionPlayer::AnswerScriptPath()
{
	return IO::MachineFolder::Get() + "/annotator/answers.txt";
}

std::string SessionPlayer::AnnotatorLogPath()
{
	return IO::MachineFolder::Get() + "/annotator/log.txt";
}

bool SessionPlayer::Play(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure)
{
	if (step.word == "annotator") {
		// The script may give its first answer before anything has made this folder.
		IO::MachineFolder::MakeLinuxFolders(IO::MachineFolder::Get() + "/annotator");
		int reason = 0;
		// Appending keeps the answers of earlier steps, and the added newline makes each answer a
		// line of its own.
		if (!IO::LinuxPath::WriteRegular(AnswerScriptPath(), step.arguments[0] + "\n", reason, O_APPEND))
			failure = "the annotator's answer script cannot be written";
		return true;
	}
	if (step.word == "cancel-progress") {
		host.Store().Progress().cancelQueue.push_back(step.number);
		return true;
	}
	if (step.word == "objs") {
		const std::string& answer = step.arguments[0];
		// The parser allows "cancel" or at most nine digits, so stol cannot fail and the value, at
		// most 999999999, fits an Int32.
		host.Store().ObjectSettings().answers.push_back(
			answer == "cancel" ? HostObjectSettings::Cancel : static_cast<Int32>(std::stol(answer)));
		return true;
	}
	if (step.word == "window" || step.word == "select" || step.word == "settool") {
		PlayProjectAct(step, lines, failure);
		return true;
	}
	if (step.word == "move" || step.word == "rotate" || step.word == "mirror" || step.word == "delete") {
		PlayEditAct(step, lines, failure);
		return true;
	}
	if (step.word == "copy") {
		PlayCopy(step, lines, failure);
		return true;
	}
	if (step.word == "show") {
		PlayShow(step, lines, failure);
		return true;
	}
	if (step.word == "dialog") {
		DGTest::DialogAct act;
		const std::string& verb = step.arguments[1];
		// The parser admits five verbs here, so the last branch stands for "close".
		act.kind = verb == "click"	  ? DGTest::DialogAct::Click
				   : verb == "double" ? DGTest::DialogAct::DoubleClick
				   : verb == "check"  ? DGTest::DialogAct::Check
				   : verb == "type"	  ? DGTest::DialogAct::Type
									  : DGTest::DialogAct::CloseBox;
		// The first number is the dialog's id and the second, absent for close, its item. For
		// dialog 200 type 5 "abc", numbers holds 200 and 5, and arguments[3] is "abc".
		if (step.numbers.size() > 1)
			act.item = static_cast<Int16>(step.numbers[1]);
		if (step.arguments.size() > 3)
			act.text = step.arguments[3];
		DGTest::QueueDialogAct(static_cast<Int16>(step.numbers[0]), act);
		return true;
	}
	if (step.word == "palette") {
		PlayPaletteAct(step, failure);
		return true;
	}
	if (step.word == "input") {
		static const std::pair<const char*, HostInputAct::Kind> kinds[] = {
			{"track", HostInputAct::Kind::Track}, {"click", HostInputAct::Kind::Click},
			{"add", HostInputAct::Kind::Add},     {"remove", HostInputAct::Kind::Remove},
			{"done", HostInputAct::Kind::Done},   {"escape", HostInputAct::Kind::Escape}};
		HostInputAct act;
		for (const auto& kind : kinds) {
			if (step.arguments[0] == kind.first)
				act.kind = kind.second;
		}
		// Only track and click come with coordinates; the other acts keep the default position.
		if (step.coordinates.size() == 2) {
			act.x = step.coordinates[0];
			act.y = step.coordinates[1];
		}
		host.Store().Input().Queue(act);
		return true;
	}
	if (step.word != "menu")
		return false;
	// The step's number is the last one parsed, so it is the item in both forms: "menu 2" means
	// item 2 of DefaultMenu, "menu 32501 2" item 2 of menu 32501.
	const Int16 menuId = step.numbers.size() == 2 ? static_cast<Int16>(step.numbers[0]) : DefaultMenu;
	const Int32 item = static_cast<Int32>(step.number);
	const std::string chosen = "menu " + std::to_string(menuId) + " " + std::to_string(item);
	// A user chooses only an item the menu bar shows: a mistyped script fails, naming it.
	const std::vector<RegisteredMenu>& registered = host.Store().Handlers().menus;
	if (std::none_of(registered.begin(), registered.end(),
					 [menuId](const RegisteredMenu& menu) { return menu.menuId == menuId; })) {
		failure = chosen + ": no menu " + std::to_string(menuId) + " is registered, so no user can choose it";
		return true;
	}
	const HostMenu* menu = FindHostMenu(host.Store(), menuId);
	if (menu == nullptr) {
		failure = chosen + ": menu " + std::to_string(menuId) + " has no string list, so no items";
		return true;
	}
	// Items count from 1, so both bounds must hold before the list is indexed with item - 1.
	if (item < 1 || static_cast<std::size_t>(item) > menu->items.size()) {
		failure = chosen + ": menu " + QuotedText(menu->title) + " has no item " + std::to_string(item) +
				  " (its items are 1 to " + std::to_string(menu->items.size()) + ")";
		return true;
	}
	// The text is compared after the cut at "^", so a separator that carries item controls is
	// recognised too.
	if (ItemText(menu->items[static_cast<std::size_t>(item) - 1].text) == "-") {
		failure = chosen + ": item " + std::to_string(item) + " of menu " + QuotedText(menu->title) +
				  " is a separator, which no user can choose";
		return true;
	}
	// An answer of not delivered is reported as a line and does not fail the step; an exception or
	// an error code does.
	const GSErrCode answer = HostDrivers(host).ChooseMenu(menuId, item);
	const std::string text = chosen + " -> ";
	if (answer == HostDrivers::NotDelivered)
		lines.push_back(PlayedLine{1, text + "not delivered"});
	else if (answer == HostDrivers::Threw)
		failure = text + "the handler let an exception escape";
	else if (answer != NoError)
		failure = text + std::to_string(answer);
	else
		lines.push_back(PlayedLine{1, text + "0"});
	return true;
}

std::vector<PlayedLine> SessionPlayer::NewMenus()
{
	std::vector<PlayedLine> lines;
	const std::vector<RegisteredMenu>& registered = host.Store().Handlers().menus;
	// Fewer menus than already reported means the registrations were cleared, so the listing
	// starts over.
	if (registered.size() < reportedMenus)
		reportedMenus = 0;
	for (; reportedMenus < registered.size(); ++reportedMenus) {
		const Int16 menuId = registered[reportedMenus].menuId;
		const HostMenu* menu = FindHostMenu(host.Store(), menuId);
		// Such a menu counts as reported and is not listed again if its string list appears later.
		if (menu == nullptr) {
			lines.push_back(PlayedLine{1, "menu " + std::to_string(menuId) + " without its string list"});
			continue;
		}
		lines.push_back(PlayedLine{1, "menu " + std::to_string(menuId) + " " + QuotedText(menu->title)});
		for (std::size_t i = 0; i < menu->items.size(); ++i)
			lines.push_back(PlayedLine{2, std::to_string(i + 1) + " " + QuotedText(ItemText(menu->items[i].text))});
	}
	return lines;
}

std::vector<PlayedLine> SessionPlayer::NewAnnotatorLines()
{
	// Done before the log is read, so that what an ended annotator wrote last is in this report.
	zelwin::ReapShellChildren();
	std::vector<PlayedLine> lines;
	std::string text;
	int reason = 0;
	if (!IO::LinuxPath::ReadRegular(AnnotatorLogPath(), text, reason))
		return lines;
	// A log shorter than what was reported has been written anew, so it is read from its start.
	if (text.size() < reportedLogBytes)
		reportedLogBytes = 0;
	std::size_t at = reportedLogBytes;
	// Takes only lines that end in a newline; an unfinished one waits for a later call. From 0,
	// "ready\ndo" gives "ready" and moves the position to 6, where "do" begins.
	for (;;) {
		const std::size_t end = text.find('\n', at);
		if (end == std::string::npos)
			break;
		lines.push_back(PlayedLine{1, "annotator: " + text.substr(at, end - at)});
		at = end + 1;
	}
	reportedLogBytes = at;
	return lines;
}

std::vector<PlayedLine> SessionPlayer::NewDialogLines()
{
	std::vector<PlayedLine> lines;
	const std::vector<DGTest::DialogLine>& log = DGTest::DialogLog();
	// A log that shrank was cleared, so its lines are new again; without the reset they would be
	// passed over until it had regained its old length.
	if (log.size() < reportedDialogLines)
		reportedDialogLines = 0;
	for (; reportedDialogLines < log.size(); ++reportedDialogLines)
		lines.push_back(PlayedLine{log[reportedDialogLines].depth, log[reportedDialogLines].text});
	return lines;
}

std::vector<std::string> SessionPlayer::NewDialogFailures()
{
	const std::vector<std::string>& failures = DGTest::DialogFailures();
	if (failures.size() < reportedDialogFailures)
		reportedDialogFailures = 0;
	// The reset above keeps the start within the list, so this range is valid and is empty when
	// nothing was added.
	std::vector<std::string> fresh(failures.begin() + static_cast<std::ptrdiff_t>(reportedDialogFailures), failures.end());
	reportedDialogFailures = failures.size();
	return fresh;
}

std::size_t SessionPlayer::DialogActsLeft()
{
	return DGTest::QueuedActs();
}

std::vector<std::string> SessionPlayer::AnnotatorAnswersLeft()
{
	std::vector<std::string> left;
	std::string text;
	int reason = 0;
	// The result is not looked at, because a script that was never written simply has no answers
	// left.
	IO::LinuxPath::ReadRegular(AnswerScriptPath(), text, reason);
	std::istringstream script(text);
	std::string line;
	while (std::getline(script, line)) {
		if (!line.empty())
			left.push_back(line);
	}
	return left;
}

std::size_t SessionPlayer::InputsLeft() const
{
	return host.Store().Input().queue.size();
}

// The host keeps running totals, so the gain since the last call is the difference: a total of 5
// with 3 reported gives "2 input call(s)". A kind without a gain adds no text.
std::vector<std::string> SessionPlayer::NewInputFailures()
{
	const HostInput& input = host.Store().Input();
	std::vector<std::string> failures;
	if (input.unanswered > reportedUnanswered)
		failures.push_back(std::to_string(input.unanswered - reportedUnanswered) +
						   " input call(s) found no input queued and were escaped");
	if (input.outOfPlace > reportedOutOfPlace)
		failures.push_back(std::to_string(input.outOfPlace - reportedOutOfPlace) +
						   " input act(s) did not fit the input that took them");
	if (input.threw > reportedThrew)
		failures.push_back(std::to_string(input.threw - reportedThrew) +
						   " input callback call(s) let an exception escape");
	reportedUnanswered = input.unanswered;
	reportedOutOfPlace = input.outOfPlace;
	reportedThrew = input.threw;
	return failures;
}

std::size_t SessionPlayer::CancelsLeft() const
{
	return host.Store().Progress().cancelQueue.size();
}

std::vector<std::string> SessionPlayer::NewCancelFailures()
{
	std::vector<std::string> failures;
	// The swap hands the texts over and empties the host's list in one step, so none is reported
	// twice.
	failures.swap(host.Store().Progress().untakenCancels);
	return failures;
}

std::size_t SessionPlayer::ObjectAnswersLeft() const
{
	return host.Store().ObjectSettings().answers.size();
}

// Gives the host's total as it stands, not the gain since the last call.
Int32 SessionPlayer::UnscriptedObjectDialogs() const
{
	return host.Store().ObjectSettings().unscripted;
}

}  // namespace sim
