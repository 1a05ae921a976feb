// Seeded random whole sessions of the host program, each a new process on one kept machine
// folder, checked against a model of what every saved project must hold.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/MachineFolder.h"
#include "tests/sim/HostProcessFixture.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/SourceText.h"

namespace {
namespace whole_sessions_test {

using hostprocesstest::Session;
using hostprocesstest::WriteAll;

// Each session is a new host process on one kept machine folder: it opens a project (the shipped
// demo house, a test project or one generated from the seed), with the add-on loaded before or
// after the open, and plays Place Annotation, Label Element (on a section's proxy too), Update
// Annotation and Find with one of the palette's buttons (the questions asked while the project's
// flags say so), Restore Ignored Clauses, moves, turns, mirrors, deletes (owners with their parts,
// labels with what they label; never of an element on a locked layer), window changes, an unload
// and load with the project open, and a close and open again that drops what was not saved; it
// ends with a save or a close. The scripted user answers only what the model foresees, so every
// alert and question the add-on shows is foreseen too.
// Between sessions the specification may be revised on disk. After every save a fresh process opens
// the file with the add-on loaded and saves it again: the bytes must stay the same, and the file
// must hold what the model says (elements by GUID and drawing, annotation texts and records with
// their revisions and ignore marks, wall ends, labels linked, the current drawing, the palette's
// question flags), each new element under a GUID never seen before in the
// project. A failing sequence is shortened to its fewest acts and printed.
//
// CI plays the seeds of CiSeeds; ZEL_SESSION_SEEDS=N plays N seeds more from ZEL_SESSION_FIRST_SEED
// (default 1000) by hand.

struct Item {
	std::string kind, id, database, content, hidden, owner;
	// An annotation record's revision and display title, and whether it is set to ignore updates.
	std::string revision, display;
	bool accepted = false;
	bool filtered = false;  // holds filter flags of its own: the label walk may pass it over
	bool observed = false;  // the add-on is told of its edits (and so follows them with its labels)
	double ends[4] = {0, 0, 0, 0};
	int layer = 0;
	int storey = 0;
	std::vector<std::string> links;
	std::string target;  // a new label's element; a proxy's element
};

// The palette's questions, asked while their flags hold: Update, Replace and Ignore, each for the
// selection and for everything listed.
enum Question { UpdateSelected, UpdateAll, ReplaceSelected, ReplaceAll, IgnoreSelected, IgnoreAll, Questions };

struct Snapshot {
	std::map<std::string, Item> items;
	std::vector<std::string> databases;
	std::map<std::string, std::string> titles;  // a drawing's name as the palette shows it
	std::map<int, std::string> storeys;
	std::string current;
	std::set<int> layers, locked, hidden;
	int textLayer = 0, labelLayer = 0;
	bool asks[Questions] = {true, true, true, true, true, true};
};

// The text between an XML element's tags, its entities read.
std::string TagText(const std::string& line, const std::string& tag)
{
	const std::size_t open = line.find("<" + tag + ">");
	if (open == std::string::npos)
		return "";
	const std::size_t from = open + tag.size() + 2;
	const std::string raw = line.substr(from, line.find('<', from) - from);
	static const std::pair<const char*, const char*> entities[] = {
		{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
	std::string text;
	for (std::size_t i = 0; i < raw.size();) {
		bool replaced = false;
		for (const auto& entity : entities) {
			if (raw.compare(i, std::strlen(entity.first), entity.first) == 0) {
				text += entity.second;
				i += std::strlen(entity.first);
				replaced = true;
				break;
			}
		}
		if (!replaced)
			text += raw[i++];
	}
	return text;
}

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
			else if (element != nullptr) {
				if (line.find("<hiddenNumber>") != std::string::npos)
					element->hidden = TagText(line, "hiddenNumber");
				if (line.find("<revision>") != std::string::npos)
					element->revision = TagText(line, "revision");
				if (line.find("<originalDisplayTitle>") != std::string::npos)
					element->display = TagText(line, "originalDisplayTitle");
				if (line.find("<isAccepted>") != std::string::npos)
					element->accepted = TagText(line, "isAccepted") == "true";
			} else if (line.find("<zellinkPrefs>") != std::string::npos) {
				static const char* const flags[Questions] = {"isUpdateSelectedWarned",  "isUpdateAllWarned",
															 "isReplaceSelectedWarned", "isReplaceAllWarned",
															 "isAcceptSelectedWarned",  "isAcceptAllWarned"};
				for (int q = 0; q < Questions; ++q)
					snapshot.asks[q] = TagText(line, flags[q]) != "false";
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
			if (words[0] == "storey" && words.size() > 1)
				snapshot.storeys[std::stoi(words[1])] = KeyOf(words, "name");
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
				if (words[0] == "section")
					snapshot.titles[database] = "Section : " + KeyOf(words, "name");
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
			const std::string storey = KeyOf(words, "storey");
			item.storey = storey.empty() ? 0 : std::stoi(storey);
			if (item.kind == "proxy")
				item.target = KeyOf(words, "targetGuid");
			Pair(KeyOf(words, "begin"), item.ends);
			Pair(KeyOf(words, "end"), item.ends + 2);
			element = &(snapshot.items[item.id] = item);
		} else if (element != nullptr && words[0] == "link") {
			element->links.push_back(words[1]);
		}
	}
	return snapshot;
}

enum class Do { Session, Revise, Place, Label, Delete, Move, Rotate, Mirror, Window, Reload, Reopen, Review, Restore, End };

// What the user does on the palette after a Review: nothing, or one of its buttons.
enum Button { NoButton, ViewButton, UpdateButton, ReplaceButton, IgnoreButton, Buttons };

struct Act {
	Do what;
	std::string name;  // the project of a session, the element or database of an act; Review: the text found
	std::string clause;
	double a = 0, b = 0, c = 0;  // Review: the button, the item (-1: everything listed), "don't ask" checked
	bool flag = false;  // Session: the add-on loaded after the open; End: saved; Review: Find (else Update)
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
	case Do::Review: {
		static const char* const buttons[Buttons] = {"", ", View", ", Update", ", Replace with ", ", Ignore"};
		return (act.flag ? "Find \"" + act.name + "\"" : std::string("Update Annotation")) +
			   buttons[static_cast<int>(act.a)] + (act.a == ReplaceButton ? act.clause : "") +
			   (act.a == NoButton ? "" : act.b < 0 ? " on everything listed" : " on item " + Number(act.b)) +
			   (act.c != 0 ? ", don't ask again" : "");
	}
	case Do::Restore: return "Restore Ignored Clauses";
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
// section and the section's proxies of two plan walls.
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
		<< "  sectionmarker @m1 layer=1 cutPlane=1,101\n"
		<< "section 1,101 title=\"S-01\" name=\"Section A\" scale=50\n"
		<< "  wall @s1 layer=1 begin=0,0 end=5,0 thickness=0.3 height=3\n"
		<< "  proxy @q1 targetType=1 targetGuid=@g1\n"
		<< "  proxy @q2 targetType=1 targetGuid=@g2\n";
	return out.str();
}

// ---- The palette as the model foresees it ----

enum State { CurrentState, ChangedState, DeletedState, IgnoredState };

std::string Lower(std::string text)
{
	std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
	return text;
}

// An annotation's state against the specification on disk: the element's own text and revision
// against its clause's.
State StateOf(const Item& item, int version)
{
	if (item.accepted)
		return IgnoredState;
	const auto clause = SpecificationTexts[version].find(item.hidden);
	if (clause == SpecificationTexts[version].end())
		return DeletedState;
	return item.revision == std::to_string(version + 1) && Lower(item.content) == Lower(clause->second) ? CurrentState
																										  : ChangedState;
}

// One clause as the palette lists it, with the elements that carry it (saved ones and those made
// in the session, not yet known by GUID).
struct Listing {
	std::string hidden;
	std::vector<Item*> elements;
	State state = CurrentState;
	std::string text;  // the item's text; empty where the gathering order would decide it
};

// What Find (find given) or Update lists; false when the model cannot tell whether an annotation
// matches the text found.
bool ListRecords(Snapshot& live, std::vector<Item>& pending, int version, const std::string* find,
				 std::vector<Listing>& listed)
{
	std::map<std::string, Listing> records;
	auto take = [&](Item& item) {
		if ((item.kind == "text" || item.kind == "label") && !item.hidden.empty()) {
			records[item.hidden].hidden = item.hidden;
			records[item.hidden].elements.push_back(&item);
		}
	};
	for (auto& item : live.items)
		take(item.second);
	for (Item& item : pending)
		take(item);
	listed.clear();
	for (auto& entry : records) {
		Listing& record = entry.second;
		bool changed = false, deleted = false, ignored = false, same = true;
		// Whether the elements' display titles, and their own texts, hold the text found.
		std::set<bool> displays, texts;
		for (const Item* item : record.elements) {
			const State state = StateOf(*item, version);
			changed = changed || state == ChangedState;
			deleted = deleted || state == DeletedState;
			ignored = ignored || state == IgnoredState;
			same = same && item->display == record.elements.front()->display;
			if (find != nullptr) {
				displays.insert(Lower(item->display).find(Lower(*find)) != std::string::npos);
				texts.insert(Lower(item->content).find(Lower(*find)) != std::string::npos);
			}
		}
		record.state = changed ? ChangedState : deleted ? DeletedState : ignored ? IgnoredState : CurrentState;
		if (find != nullptr) {
			// The gathering keeps the titles of the element it meets first: only where the elements
			// agree is the outcome known.
			if (displays.size() > 1 || texts.size() > 1)
				return false;
			if (!*displays.begin() && !*texts.begin())
				continue;
		} else if (record.state != ChangedState && record.state != DeletedState) {
			continue;
		}
		static const char* const suffixes[] = {"", " (Changed)", " (Deleted)", " (Ignored)"};
		const auto clause = SpecificationTexts[version].find(record.hidden);
		if (record.state == ChangedState)
			record.text = clause->second + suffixes[record.state];
		else if (same)
			record.text = record.elements.front()->display + suffixes[record.state];
		listed.push_back(record);
	}
	return true;
}

// The palette's text of a drawing item: the drawing (a floor plan by storey) and how many of the
// annotation's elements it lists there; empty where the model does not know the drawing's name.
std::string DrawingItem(const Snapshot& live, const std::string& database, int storey, int count)
{
	std::string name;
	if (database == "plan") {
		const auto found = live.storeys.find(storey);
		name = "Floor Plan : " +
			   (found == live.storeys.end() || found->second.empty() ? "Storey " + std::to_string(storey) : found->second);
	} else if (live.titles.count(database) != 0) {
		name = live.titles.at(database);
	} else {
		return "";
	}
	return name + " [" + std::to_string(count) + "]";
}

class WholeSessions : public hostprocesstest::HostProcessTest {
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
					pending.push_back(Annotated("text", live.current, act.clause, model.specification));
				} else if (act.what == Do::Label && here && clauses.count(act.clause) != 0 && Labelled(live, act.name)) {
					script += "select " + act.name + "\nannotator \"clause " + act.clause + "\"\n";
					script += ToolLayerAnswer(live, "label", live.labelLayer);
					script += "menu 2\n";
					Item item = Annotated("label", live.current, act.clause, model.specification);
					// A label on a section's proxy is linked from the element the proxy shows.
					item.target = target->second.kind == "proxy" ? target->second.target : act.name;
					pending.push_back(item);
				} else if (act.what == Do::Review) {
					script += Review(act, project, live, pending, model.specification);
				} else if (act.what == Do::Restore) {
					// Asked first; then told how many clauses were restored (or that none is
					// ignored), and of marks the host refused to take away (a locked layer).
					std::map<std::string, std::pair<int, int>> clauses;  // marks taken away, refused
					for (Item* item : Annotations(live, pending)) {
						if (!item->accepted || item->hidden.empty())
							continue;
						const bool refused = live.locked.count(item->layer) != 0;
						++(refused ? clauses[item->hidden].second : clauses[item->hidden].first);
						item->accepted = refused;
					}
					bool restored = false, failed = false;
					for (const auto& clause : clauses) {
						restored = restored || clause.second.second == 0 || clause.second.first > 0;
						failed = failed || clause.second.second > 0;
					}
					script += std::string("alert 1\n") + (restored || clauses.empty() ? "alert 1\n" : "") +
							  (failed ? "alert 1\n" : "") + "menu 8\n";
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
				why = "session " + std::to_string(run) + " failed (exit code " + std::to_string(session.exitCode) +
					  "):\n" + script + "---\n" + Tail(session.Output());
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

	// A new annotation of the clause as the specification on disk gives it.
	static Item Annotated(const std::string& kind, const std::string& database, const std::string& clause, int version)
	{
		Item item;
		item.kind = kind;
		item.database = database;
		item.content = item.display = SpecificationTexts[version].at(clause);
		item.hidden = clause;
		item.revision = std::to_string(version + 1);
		return item;
	}

	// Whether Label Element labels the element (or the element a section's proxy shows).
	static bool Labelled(const Snapshot& live, const std::string& id)
	{
		auto found = live.items.find(id);
		auto plain = [&live](const Item& item) {
			return live.locked.count(item.layer) == 0 && live.hidden.count(item.layer) == 0 && !item.filtered;
		};
		if (found != live.items.end() && found->second.kind == "proxy") {
			if (!plain(found->second))
				return false;
			found = live.items.find(found->second.target);
		}
		if (found == live.items.end())
			return false;
		const Item& item = found->second;
		return (item.kind == "wall" || item.kind == "column" || item.kind == "text") && plain(item);
	}

	// Every annotation element of the session, saved or new.
	static std::vector<Item*> Annotations(Snapshot& live, std::vector<Item>& pending)
	{
		std::vector<Item*> all;
		for (auto& item : live.items)
			all.push_back(&item.second);
		for (Item& item : pending)
			all.push_back(&item);
		return all;
	}

	// Update Annotation or Find, and what the user does on the palette then: the script's lines, the
	// model taken along. Nothing where the model cannot foresee what the user would meet.
	static std::string Review(const Act& act, const std::string& project, Snapshot& live, std::vector<Item>& pending,
							  int version)
	{
		std::vector<Listing> listed;
		if (!ListRecords(live, pending, version, act.flag ? &act.name : nullptr, listed))
			return "";
		std::string script = act.flag ? "dialog 32600 type 4 \"" + act.name + "\"\ndialog 32600 click 1\n" : "";
		if (listed.empty())
			return script + "alert 1\n" + (act.flag ? "menu 6\n" : "menu 7\n");
		script += act.flag ? "menu 6\n" : "menu 7\n";
		const int button = static_cast<int>(act.a);
		// Replace and Ignore wait for an item to be selected; Update without one takes everything listed.
		const bool all = act.b < 0 && button == UpdateButton;
		const Listing* chosen = all ? nullptr : &listed[static_cast<std::size_t>(std::max(0.0, act.b)) % listed.size()];
		std::set<std::string> texts;
		for (const Listing& record : listed)
			texts.insert(record.text);
		const std::string root = project + ".zrp/";
		// An item is chosen by its text: one the model cannot tell, or that two items share, is not.
		if (button == NoButton || (chosen != nullptr && (chosen->text.empty() || texts.size() != listed.size())))
			return script + "palette close\n";
		const bool updateMode = !act.flag;
		if (button == ViewButton) {
			// The item's first drawing, as the palette lists it: its elements not up to date, or all.
			std::map<std::pair<std::string, int>, int> groups;
			for (const Item* item : chosen->elements)
				if (!updateMode || StateOf(*item, version) != CurrentState)
					++groups[{item->database, item->database == "plan" ? item->storey : 0}];
			const auto& group = *groups.begin();
			const std::string drawing = DrawingItem(live, group.first.first, group.first.second, group.second);
			if (drawing.empty())
				return script + "palette close\n";
			live.current = group.first.first;
			return script + "palette select \"" + root + chosen->text + "/" + drawing +
				   "\"\npalette click 2\npalette close\n";
		}
		std::vector<Item*> acted, followers;
		bool ignoredLeft = false;
		for (const Listing& record : listed) {
			if (chosen != nullptr && record.hidden != chosen->hidden)
				continue;
			for (Item* item : record.elements) {
				const State state = StateOf(*item, version);
				// What the act cannot do (an element on a locked or hidden layer) is not asked of it.
				if (live.locked.count(item->layer) != 0 || live.hidden.count(item->layer) != 0)
					return script + "palette close\n";
				// A deleted clause's element goes with its labels. Whether a label set to ignore
				// updates is told as left depends on which of the two the palette meets first.
				if (button == UpdateButton && state == DeletedState) {
					for (Item* label : LabelsOf(*item, live, pending)) {
						if (label->accepted)
							return script + "palette close\n";
						followers.push_back(label);
					}
				}
				if (state == IgnoredState && (button == UpdateButton || (button == ReplaceButton && updateMode)))
					ignoredLeft = true;
				else if (!updateMode || state != CurrentState)
					acted.push_back(item);
			}
		}
		const auto& clauses = SpecificationTexts[version];
		// A clause the specification no longer holds cannot be chosen: the first one is.
		auto replacement = clauses.find(act.clause);
		if (replacement == clauses.end())
			replacement = clauses.begin();
		const Question question = static_cast<Question>(
			(button == UpdateButton ? UpdateSelected : button == ReplaceButton ? ReplaceSelected : IgnoreSelected) +
			(all ? 1 : 0));
		if (button == ReplaceButton)
			script += "annotator \"clause " + replacement->first + "\"\n";
		if (live.asks[question]) {
			script += act.c != 0 ? "dialog 32515 check 4\ndialog 32515 click 1\n" : "dialog 32515 click 1\n";
			live.asks[question] = act.c == 0;
		}
		if (ignoredLeft)
			script += "alert 1\n";
		if (chosen != nullptr)
			script += "palette select \"" + root + chosen->text + "\"\n";
		script += "palette click " + std::to_string(button + 1) + "\npalette close\n";
		std::set<const Item*> deleted;
		for (Item* item : acted) {
			const State state = StateOf(*item, version);
			if (button == IgnoreButton) {
				item->accepted = true;
			} else if (button == ReplaceButton) {
				*item = WithClause(*item, replacement->first, version);
			} else if (state == ChangedState) {
				*item = WithClause(*item, item->hidden, version);
			} else if (state == DeletedState) {
				deleted.insert(item);
			}
		}
		deleted.insert(followers.begin(), followers.end());
		for (auto it = live.items.begin(); it != live.items.end();)
			it = deleted.count(&it->second) != 0 ? live.items.erase(it) : std::next(it);
		pending.erase(std::remove_if(pending.begin(), pending.end(), [&](const Item& item) { return deleted.count(&item) != 0; }),
					  pending.end());
		return script;
	}

	// The labels linked to an element: saved ones it links, and those made in the session.
	static std::vector<Item*> LabelsOf(const Item& element, Snapshot& live, std::vector<Item>& pending)
	{
		std::vector<Item*> labels;
		for (const std::string& link : element.links) {
			const auto found = live.items.find(link);
			if (found != live.items.end() && found->second.kind == "label")
				labels.push_back(&found->second);
		}
		for (Item& item : pending)
			if (!element.id.empty() && item.target == element.id)
				labels.push_back(&item);
		return labels;
	}

	// The element rewritten to show the clause as the specification on disk holds it.
	static Item WithClause(const Item& item, const std::string& clause, int version)
	{
		Item rewritten = item;
		const Item fresh = Annotated(item.kind, item.database, clause, version);
		rewritten.content = fresh.content;
		rewritten.display = fresh.display;
		rewritten.hidden = fresh.hidden;
		rewritten.revision = fresh.revision;
		rewritten.accepted = false;
		return rewritten;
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
			bool same = a.kind == e.kind && a.database == e.database && a.content == e.content && a.hidden == e.hidden &&
						a.revision == e.revision && a.accepted == e.accepted;
			for (int k = 0; k < 4; ++k)
				same = same && (e.kind != "wall" || std::fabs(a.ends[k] - e.ends[k]) < 1e-6);
			if (!same) {
				why = e.kind + " " + e.id + " in " + a.database + " shows " + Shown(a) + "; the model: " + e.database +
					  ", " + Shown(e);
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
					   a->revision == expected.revision && a->accepted == expected.accepted &&
					   (expected.target.empty() || [&] {
						   const auto owner = file.items.find(expected.target);
						   return owner != file.items.end() &&
								  std::count(owner->second.links.begin(), owner->second.links.end(), a->id) != 0;
					   }());
			});
			if (match == fresh.end()) {
				why = "no new " + expected.kind + " " + Shown(expected) + " in " + expected.database +
					  (expected.target.empty() ? "" : " linked from " + expected.target);
				for (const Item* item : fresh)
					if (item != nullptr)
						why += "\n  saved: " + item->kind + " " + item->id + " in " + item->database + " " + Shown(*item);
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
		for (int q = 0; q < Questions; ++q) {
			if (file.asks[q] != live.asks[q]) {
				why = std::string("the palette's question ") + std::to_string(q) + (file.asks[q] ? " is" : " is not") +
					  " asked any more";
				return false;
			}
		}
		return true;
	}

	// An element as the comparison tells it.
	static std::string Shown(const Item& item)
	{
		return "\"" + item.content + "\" (" + item.hidden + (item.revision.empty() ? "" : " revision " + item.revision) +
			   (item.accepted ? ", ignored" : "") + ") from " + Number(item.ends[0]) + "," + Number(item.ends[1]) +
			   " to " + Number(item.ends[2]) + "," + Number(item.ends[3]);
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
				switch (pick(16)) {
				case 0:
				case 1: acts.push_back(Act{Do::Place, "", clauses[pick(3)], coordinate(), coordinate(), 0, false}); break;
				case 2:
				case 15: acts.push_back(Act{Do::Label, element, clauses[pick(3)], 0, 0, 0, false}); break;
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
				case 11:
				case 12:
				case 13: {
					// Update Annotation, or Find of a text, then maybe one of the palette's buttons.
					static const char* const found[] = {"mortar", "BRICK", "flashing", "ties", "zzz", "a"};
					const bool find = pick(3) == 0;
					acts.push_back(Act{Do::Review, find ? found[pick(6)] : "", clauses[pick(3)],
									   static_cast<double>(pick(8) == 0 ? NoButton : 1 + pick(Buttons - 1)),
									   pick(3) == 0 ? -1.0 : pick(4),
									   static_cast<double>(pick(3) == 0), find});
					break;
				}
				case 14: acts.push_back(Act{Do::Restore, "", "", 0, 0, 0, false}); break;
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
// plays three seeds of three sessions each. Besides edits and reloads, 18 plays Ignore with "don't
// ask" checked and saves after a reload, and View; 31 labels a section's proxy and updates
// everything listed, both saved.
const unsigned CiSeeds[] = {1, 18, 31};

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

}  // namespace whole_sessions_test
}  // namespace
