// Seeded random sequences of the user's work with Find, Update and the annotation palette, over a
// project that holds every state an annotation element can be listed in: Update, Replace and
// Ignore on the selection and on everything listed, View, Restore Ignored Clauses, Find, Update
// Annotation, Select Specification (cancelled, the same file, another), specification files
// revised on disk, and requests the user cancels whose answers arrive while the next request
// waits. After every act each placed element's text and stored record, each palette item's text
// and grey state, and the messages shown are compared with a model of what the user asked for.
//
// The annotator is played by the test, from the specifications it keeps: a request is answered as
// soon as it is published, from the command document the add-on writes and through the result
// reader the add-on uses. A request the user cancels, and the next one, which its late answer
// meets, go through the communicator and the exchange files instead: the registry names a program
// that ends at once, and each poll of the wait writes the answer the annotator would.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>

#include "addon/AnnotationList.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/events/Callback.h"
#include "framework/core/events/Event.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/MemoRecords.h"
#include "platform/dg/Alert.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/TreeView.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "tests/addon/PaletteFixture.h"
#include "tests/addon/PaletteModel.h"

namespace {
namespace palette_random_test {

using palettemodel::AnnotationItem;
using palettemodel::Clause;
using palettemodel::DrawingItem;
using palettemodel::Element;
using palettemodel::Entry;
using palettemodel::GroupKey;
using palettemodel::Listed;
using palettemodel::Record;
using palettemodel::Specification;
using sim::HostDatabase;

enum Act {
	UpdateSelected,
	UpdateAll,
	ReplaceSelected,
	ReplaceAll,
	IgnoreSelected,
	IgnoreAll,
	ViewItem,
	RestoreIgnored,
	FindAnnotation,
	UpdateAnnotation,
	ChooseSpecification,
	ReviseSpecification,
	CancelledRequest,
	ActCount
};
const char* const ActNames[ActCount] = {"Update selected",	 "Update all",	   "Replace selected", "Replace all",
										"Ignore selected",	 "Ignore all",	   "View",			   "Restore",
										"Find",				 "Update Annotation", "Select Specification",
										"revise the specification", "cancel a request"};
bool OnPalette(int act)
{
	return act <= ViewItem;
}

const HostDatabase Plan{1, 0, 0};
const HostDatabase SectionA{2, 1, 1000};
const HostDatabase SectionB{2, 1, 1001};
const char OfficePath[] = "C:\\Specs\\Office.spec";
const char OtherPath[] = "C:\\Specs\\Other.spec";
constexpr UInt8 TextType = 15;
constexpr UInt8 LabelType = 16;

// Messages the user sees.
const char UpToDate[] = "All the Zel annotations in this project are up-to-date";
const char NoneFound[] = "No Zel annotations matching the specified text were found in this project. Try reducing the "
						 "number of words to be found (if possible)";
const char NoAnnotations[] = "There aren't any Zel annotations in this project yet";
const char NoneIgnored[] = "No clauses are ignored in this project";
const char Restored[] = "Number of clauses restored for updates: ";
const char RestoreQuestion[] = "If any annotations in this project are set to ignore updates, this tool will allow them "
							   "to be updated again. Do you with to proceed?";
const char SelectDrawing[] = "Please select a drawing from the list above first. When you click this button again, the "
							 "annotation in that drawing will be selected";
const char Failed[] = "One or more annotations failed to update. Please ensure that the annotations are in your "
					  "workspace and editable.";
const char IgnoredLeft[] = "One or more annotations are set to ignore updates and have been left as they are. Use "
						   "Restore Ignored Clauses to let them be updated again.";

Clause Make(const std::string& hidden, const std::string& number, const std::string& revision, const std::string& title,
			const std::string& text)
{
	return Clause{"F10", "F10/" + number, number, revision, title, hidden, text};
}

std::string FileText(const Specification& specification)
{
	std::string text;
	for (const auto& one : specification) {
		const Clause& c = one.second;
		text += "[clause]\nsection=" + c.section + "\ncode=" + c.code + "\nnumber=" + c.number + "\nrevision=" +
				c.revision + "\ntitle=" + c.title + "\nhiddenNumber=" + c.hidden + "\ntext=" + c.text + "\n";
	}
	return text;
}

std::string AnnotationXML(const Clause& c)
{
	return "<annotation>\r\n<section>" + c.section + "</section>\r\n<code>" + c.code + "</code>\r\n<number>" +
		   c.number + "</number>\r\n<revision>" + c.revision + "</revision>\r\n<zelTitle>" + c.title +
		   "</zelTitle>\r\n<hiddenNumber>" + c.hidden + "</hiddenNumber>\r\n<originalDisplayTitle>" + c.text +
		   "</originalDisplayTitle>\r\n<modelDisplayTitle>" + c.text +
		   "</modelDisplayTitle>\r\n<hasBeenReassigned>false</hasBeenReassigned>\r\n</annotation>\r\n";
}

std::string RecordXML(const Record& r)
{
	auto member = [](const char* name, const std::string& value) {
		return std::string("\t<") + name + ">" + value + "</" + name + ">\n";
	};
	std::string text = "<annotation>\n" + member("section", r.section) + member("code", r.code) +
					   member("number", r.number) + member("revision", r.revision) + member("zelTitle", r.zelTitle) +
					   member("hiddenNumber", r.hidden) + member("originalDisplayTitle", r.original) +
					   member("modelDisplayTitle", r.model) + member("hasBeenReassigned", "false");
	if (r.accepted)
		text += member("isAccepted", "true");
	return text + "</annotation>\n";
}

// The text of one member of a stored record; found tells whether it is there.
std::string Member(const std::string& block, const std::string& name, bool* found = nullptr)
{
	const std::string open = "<" + name + ">";
	const std::size_t at = block.find(open);
	if (found != nullptr)
		*found = at != std::string::npos;
	if (at == std::string::npos)
		return std::string();
	const std::size_t from = at + open.size();
	const std::size_t to = block.find("</" + name + ">", from);
	return to == std::string::npos ? std::string() : block.substr(from, to - from);
}

std::string Describe(const Record& r)
{
	return r.hidden + " " + r.section + "|" + r.code + "|" + r.number + "|rev " + r.revision + "|" + r.zelTitle + "|" +
		   r.original + "|" + r.model + (r.accepted ? "|accepted" : "");
}

// The annotator's side of the requests that go without files: the command written as the
// communicator writes it, answered by the test, the answer read as the communicator reads it and
// handed to the request's receiver. While it stands aside, the request goes to the communicator.
class InProcessAnnotator : public morvanix::Subscriber {
public:
	InProcessAnnotator() { SetPriority(65535); }

	void GetEventSpecs(morvanix::EventSpecList& specs) const override
	{
		specs.push_back(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, zellink::CommandList::EventCode));
	}
	bool Dispatch(morvanix::Event& event) override
	{
		auto* request = dynamic_cast<zellink::CommandList*>(&event);
		if (request == nullptr || standAside())
			return false;
		morvanix::MemoryBlock command;
		{
			morvanix::DataBufferOut out(command);
			morvanix::XMLWriter writer(&out);
			EXPECT_TRUE(writer.Write(request, true, true, true, true));
		}
		const std::string text(*command.GetHandle(), static_cast<std::size_t>(command.Size()));
		const std::string answer = answerTo(text);
		if (!morvanix::Callback(*request).IsBound())
			return true;
		std::unique_ptr<zellink::ResultList> list(new zellink::ResultList);
		bool read = false;
		{
			const morvanix::MemoryBlock bytes(answer.data(), static_cast<GSSize>(answer.size()));
			morvanix::DataBufferIn in(bytes);
			morvanix::XMLReader reader(&in);
			read = reader.Read(list.get());
		}
		EXPECT_TRUE(read && list->IsComplete()) << answer;
		morvanix::Callback(*request).Invoke(0, boost::shared_ptr<morvanix::Message>(list.release()));
		return true;
	}

	std::function<bool()> standAside;
	std::function<std::string(const std::string&)> answerTo;
};

class PaletteRandomTest : public palettetest::PaletteTest {
protected:
	PaletteRandomTest()
	{
		host_.Store().Services().AddDatabase(SectionA.type, SectionA.index, SectionA.id).name = u"A";
		host_.Store().Services().AddDatabase(SectionB.type, SectionB.index, SectionB.id).name = u"B";
		host_.Store().Elements().storeys = {sim::HostStorey{0, 0, false, 0.0, "Ground"},
											sim::HostStorey{1, 1, false, 3.0, "First"}};
		prefs_ = zellink::FindPrefs();
		// The questions have their own tests: here every action runs without asking.
		prefs_->isUpdateSelectedWarned = prefs_->isUpdateAllWarned = false;
		prefs_->isReplaceSelectedWarned = prefs_->isReplaceAllWarned = false;
		prefs_->isAcceptSelectedWarned = prefs_->isAcceptAllWarned = false;
		// A program that starts and ends at once stands for the annotator; the waits answer.
		EXPECT_TRUE(morvanix::WriteRegistryString("Tyr Ltd.", "Zel Tools\\Zel Annotator", "WinAPIInstallPath",
												  "Z:\\bin\\true", false, morvanix::RegistryNativeView));
		prefs_->annotatorValid = false;
		zelwin::FakeClock::SetSleepHook([this](DWORD) { Poll(); });
		// Only a request the user cancels, and the next one, which its answer meets, go through
		// the exchange files: every other is answered at once.
		annotator_.standAside = [this]() { return hold_ || !late_.empty(); };
		annotator_.answerTo = [this](const std::string& command) { return AnswerTo(command); };
		addon_->Subscribe(&annotator_);
	}
	~PaletteRandomTest() override { addon_->Unsubscribe(&annotator_); }

	// ---- the project and the specifications

	void WriteSpecification(const std::string& path)
	{
		std::string linux = machine_.DriveC("Specs/" + path.substr(path.rfind('\\') + 1));
		WriteText(linux, FileText(specs_[path]));
	}

	// Office.spec: clauses 1 to 6; clause 9 was removed. Other.spec: the same clauses in other
	// words, and clause 7.
	void MakeSpecifications()
	{
		Specification& office = specs_[OfficePath];
		office["H1"] = Make("H1", "100", "3", "Wall ties", "Wall ties stainless");
		office["H2"] = Make("H2", "200", "2", "DPC", "DPC polymer");
		office["H3"] = Make("H3", "300", "2", "Lead flashing", "Lead flashing code 4");
		office["H4"] = Make("H4", "400", "1", "Mortar", "Mortar mix M4");
		office["H5"] = Make("H5", "500", "1", "Facing brick", "Facing brick red");
		office["H6"] = Make("H6", "600", "1", "Cavity tray", "Cavity tray");
		Specification& other = specs_[OtherPath];
		other = office;
		for (auto& one : other) {
			one.second.text += " (other)";
			one.second.revision = "7";
		}
		other["H7"] = Make("H7", "700", "1", "Weep vents", "Weep vents");
		WriteSpecification(OfficePath);
		WriteSpecification(OtherPath);
		specPath_ = OfficePath;
		prefs_->specificationPath = OfficePath;
		prefs_->isSpecification = true;
	}

	std::size_t Place(const HostDatabase& database, Int16 storey, bool label, const Record& record,
					  const std::string& shown)
	{
		Element element;
		element.database = database;
		element.label = label;
		element.storey = storey;
		element.shown = shown;
		element.record = record;
		element.index = label ? sim::PlacedAnnotations::PlaceLabel(host_.Store(), database, RecordXML(record), shown)
							  : sim::PlacedAnnotations::PlaceText(host_.Store(), database, shown, RecordXML(record));
		sim::HostElement* stored = Host(element);
		if (storey >= 0)
			stored->record.head.storey = storey;
		stored->boundsBox = HostBox3D{1.0 * element.index, 0.0, 1.0 * element.index + 1.0, 1.0, 0.0, 0.0};
		elements_.push_back(element);
		return elements_.size() - 1;
	}

	// Every state an element can be listed in: current, changed in the specification, changed by
	// the user's typing, deleted from the specification, ignored (with a changed and with a current
	// clause), clauses on several drawings and storeys, Texts and Labels.
	void MakeProject()
	{
		MakeSpecifications();
		const Specification& office = specs_[OfficePath];
		auto old = [&](const std::string& hidden) {
			Record r = Record::Of(office.at(hidden));
			r.revision = "1";
			r.original = r.model = office.at(hidden).title + " old";
			return r;
		};
		auto accepted = [](Record r) {
			r.accepted = true;
			return r;
		};
		const Record h1 = Record::Of(office.at("H1"));
		const Record gone = Record::Of(Make("H9", "900", "1", "Gone clause", "Gone clause"));
		Place(Plan, 0, false, h1, h1.original);						  // current
		Place(SectionA, -1, false, h1, "Wall ties typed over");		  // changed by typing
		Place(Plan, 1, false, old("H2"), old("H2").original);		  // changed
		Place(SectionA, -1, true, old("H2"), old("H2").original);	  // a changed Label
		Place(SectionB, -1, false, gone, gone.original);			  // deleted
		Place(Plan, 0, false, accepted(old("H3")), old("H3").original);  // ignored, changed beneath
		Place(SectionB, -1, false, old("H3"), old("H3").original);	  // changed beside an ignored one
		const Record h4 = Record::Of(office.at("H4"));
		Place(SectionA, -1, false, accepted(h4), h4.original);		  // ignored, current beneath
		Place(Plan, 1, true, Record::Of(office.at("H5")), office.at("H5").text);  // a current Label
		Place(SectionB, -1, false, gone, gone.original);			  // deleted, a second drawing
	}

	sim::HostElement* Host(const Element& element)
	{
		return host_.Store().Elements().Find(element.database, element.label ? LabelType : TextType, element.index);
	}
	std::string Shown(const Element& element)
	{
		sim::HostElement* stored = Host(element);
		const std::string& bytes = element.label ? stored->memo[MemoField(TextContentMemoByte)]
												 : stored->memo.begin()->second;
		return bytes.substr(0, bytes.find('\0'));
	}

	// ---- the annotator played in-process

	// What the user does in the annotator's chooser next: "spec PATH", "clause HIDDEN" or "cancel".
	void Choose(const std::string& choice) { choice_ = choice; }

	void WriteAnswer(const std::string& document)
	{
		WriteText(Exchange("VURAradov.xml"), document);
		WriteText(Exchange("VEZUdev.txt"), "done\r\n");
	}

	// Every poll of a wait: a late answer comes first; then the request's own, unless the user
	// cancels this one (its answer then comes late, at the next wait).
	void Poll()
	{
		zelwin::WaitShellChildren();
		if (Exists(Exchange("VEZUdev.txt")))
			return;
		if (!late_.empty()) {
			WriteAnswer(late_);
			late_.clear();
			++lateDelivered_;
			return;
		}
		const std::string answer = AnswerTo(ReadText(Exchange("ZOZAraraze.xml")));
		if (hold_) {
			hold_ = false;
			late_ = answer;
			sim::HostProgress& progress = Progress();
			progress.cancelAt = progress.cancelChecks + 1;
			return;
		}
		WriteAnswer(answer);
	}

	std::string AnswerTo(const std::string& command)
	{
		static const std::regex commandPattern("<(selectSpecification|selectAnnotation|retrieveClause)([^>]*)>");
		std::smatch found;
		std::string results;
		std::string::const_iterator from = command.begin();
		while (std::regex_search(from, command.end(), found, commandPattern)) {
			const std::string tag = found[1];
			const std::string attributes = found[2];
			const std::size_t bodyStart = static_cast<std::size_t>(found[0].second - command.begin());
			std::size_t bodyEnd = command.find("</" + tag + ">", bodyStart);
			if (bodyEnd == std::string::npos)
				bodyEnd = bodyStart;
			const std::string body = command.substr(bodyStart, bodyEnd - bodyStart);
			from = command.begin() + static_cast<std::ptrdiff_t>(bodyEnd);
			results += Result(tag, attributes, body);
		}
		return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<vurAradov parent=\"Zel Annotator\" version=\"1\">\r\n" +
			   results + "</vurAradov>\r\n";
	}

	std::string Result(const std::string& tag, const std::string& attributes, const std::string& body)
	{
		// The answer echoes the command's own identity.
		static const std::regex idPattern("commandID=\"([^\"]*)\"");
		std::smatch id;
		std::regex_search(attributes, id, idPattern);
		const std::string open = "<" + tag + " commandID=\"" + std::string(id[1]) + "\"";
		const std::string close = "</" + tag + ">\r\n";
		const auto spec = specs_.find(Member(body, "zelPath"));
		const std::string choice = choice_;
		if (tag == "selectSpecification") {
			choice_.clear();
			if (choice.compare(0, 5, "spec ") == 0)
				return open + ">\r\n<zelPath>" + choice.substr(5) + "</zelPath>\r\n" + close;
			return open + " error=\"userCancelled\">\r\n" + close;
		}
		if (tag == "selectAnnotation") {
			choice_.clear();
			if (choice.compare(0, 7, "clause ") == 0 && spec != specs_.end()) {
				const auto clause = spec->second.find(choice.substr(7));
				if (clause != spec->second.end())
					return open + ">\r\n" + AnnotationXML(clause->second) + close;
			}
			return open + " error=\"userCancelled\">\r\n" + close;
		}
		std::string clauses;
		static const std::regex hiddenPattern("<hiddenNumber>([^<]*)</hiddenNumber>");
		for (std::sregex_iterator at(body.begin(), body.end(), hiddenPattern), end; at != end; ++at) {
			if (spec == specs_.end())
				break;
			const auto clause = spec->second.find((*at)[1]);
			if (clause != spec->second.end())
				clauses += AnnotationXML(clause->second);
		}
		return open + ">\r\n<annotations>\r\n" + clauses + "</annotations>\r\n" + close;
	}

	// ---- the user's acts on the add-on

	bool Run(const char (&code)[5])
	{
		morvanix::theHost.Reset();
		morvanix::Event event(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, FourCharCode(code)));
		return addon_->Publish(event);
	}
	void ClickButton(Int16 button)
	{
		morvanix::theHost.GetProject()->ReleaseCachedParts();
		Click(button);
	}
	void Find(const std::string& text)
	{
		DGTest::DialogAct type;
		type.kind = DGTest::DialogAct::Type;
		type.item = 4;
		type.text = text;
		DGTest::QueueDialogAct(32600, type);
		DGTest::DialogAct ok;
		ok.kind = DGTest::DialogAct::Click;
		ok.item = 1;
		DGTest::QueueDialogAct(32600, ok);
		Run("FNDL");
	}

	// The palette's tree as shown: one line per item, "depth|text|grey".
	std::vector<std::string> ShownTree(std::vector<Int32>* annotationItems = nullptr,
									   std::vector<Int32>* drawingItems = nullptr)
	{
		std::vector<std::string> lines;
		morvanix::TreeViewControl* tree = palette_->GetTree();
		if (tree == nullptr)
			return lines;
		morvanix::TreeViewControl::iterator root = tree->GetFirst(0);
		if (root.AtEnd())
			return lines;
		for (auto annotation = root->ChildrenBegin(); !annotation.AtEnd(); ++annotation) {
			lines.push_back("1|" + std::string(annotation->GetText().CStr()));
			if (annotationItems != nullptr)
				annotationItems->push_back(annotation->GetItem());
			for (auto drawing = annotation->ChildrenBegin(); !drawing.AtEnd(); ++drawing) {
				lines.push_back("2|" + std::string(drawing->GetText().CStr()) +
								(GreyItem(drawing->GetItem()) ? "|grey" : ""));
				if (drawingItems != nullptr)
					drawingItems->push_back(drawing->GetItem());
			}
		}
		return lines;
	}

	// ---- the model

	GroupKey KeyOf(const Element& element) const
	{
		if (element.storey >= 0)
			return GroupKey{element.database.type, element.storey, 0};
		return GroupKey{element.database.type, element.database.index, element.database.id};
	}
	std::string DrawingName(const GroupKey& key) const
	{
		if (key.kind == Plan.type)
			return std::string("Floor Plan : ") + (key.index == 0 ? "Ground" : "First");
		return std::string("Section : ") + (key.id == SectionA.id ? "A" : "B");
	}
	// The elements as a gathering meets them: the floor plan, then the sections from the last
	// made; in each, the Labels before the Texts.
	std::vector<std::size_t> GatherOrder() const
	{
		std::vector<std::size_t> order;
		for (const HostDatabase& database : {Plan, SectionB, SectionA}) {
			for (const bool label : {true, false}) {
				std::vector<std::size_t> these;
				for (std::size_t i = 0; i < elements_.size(); ++i) {
					const Element& e = elements_[i];
					if (e.exists && e.label == label && e.database.type == database.type &&
						e.database.index == database.index && e.database.id == database.id)
						these.push_back(i);
				}
				std::sort(these.begin(), these.end(),
						  [&](std::size_t a, std::size_t b) { return elements_[a].index < elements_[b].index; });
				order.insert(order.end(), these.begin(), these.end());
			}
		}
		return order;
	}

	static bool SameAsClause(const Element& e, const Clause& c)
	{
		using palettemodel::Lower;
		return Lower(e.record.section) == Lower(c.section) && Lower(e.record.revision) == Lower(c.revision) &&
			   Lower(e.record.zelTitle) == Lower(c.title) && Lower(e.shown) == Lower(c.text) &&
			   Lower(e.record.code) == Lower(c.code) && Lower(e.record.number) == Lower(c.number);
	}

	// Find (with the text; none: all) or Update Annotation, as the user expects it.
	void ModelCompare(bool updateMode, const std::string* text)
	{
		std::vector<Listed> list;
		for (const std::size_t i : GatherOrder()) {
			const Element& e = elements_[i];
			const Entry entry{i, e.record.accepted ? palettemodel::Ignored : palettemodel::Deleted};
			auto found = std::find_if(list.begin(), list.end(),
									  [&](const Listed& r) { return r.hidden == e.record.hidden; });
			if (found == list.end()) {
				Listed r;
				r.hidden = e.record.hidden;
				r.original = e.record.original;
				r.model = e.shown;
				r.groups[KeyOf(e)].push_back(entry);
				list.push_back(r);
			} else {
				found->groups[KeyOf(e)].push_back(entry);
				if (found->model != e.shown && found->model == found->original)
					found->model = e.shown;
			}
		}
		if (text != nullptr) {
			const std::string lowered = palettemodel::Lower(*text);
			list.erase(std::remove_if(list.begin(), list.end(),
									  [&](const Listed& r) {
										  return palettemodel::Lower(r.original).find(lowered) == std::string::npos &&
												 palettemodel::Lower(r.model).find(lowered) == std::string::npos;
									  }),
					   list.end());
		}
		if (list.empty()) {
			alerts_.push_back(text != nullptr ? NoneFound : NoAnnotations);
			return;
		}
		const Specification& spec = specs_[specPath_];
		bool changes = false;
		for (Listed& r : list) {
			const auto clause = spec.find(r.hidden);
			if (clause != spec.end() && !clause->second.title.empty()) {
				r.compared = true;
				r.latest = Record::Of(clause->second);
				for (auto& group : r.groups) {
					for (Entry& entry : group.second) {
						if (entry.state == palettemodel::Ignored)
							continue;
						entry.state = SameAsClause(elements_[entry.element], clause->second) ? palettemodel::Current
																							  : palettemodel::Changed;
					}
				}
				if (r.IsChanged())
					r.original = r.model = clause->second.text;
			}
			changes = changes || r.IsChanged();
		}
		model_.records = list;
		model_.updateMode = updateMode;
		Fill(changes);
		if (updateMode && !changes) {
			alerts_.push_back(UpToDate);
			model_.visible = false;
		} else {
			model_.visible = true;
		}
	}

	static std::string ItemText(const Listed& r)
	{
		const int state = r.WholeState();
		return r.original +
			   (state != palettemodel::Current ? std::string(" (") + palettemodel::StateName(state) + ")" : std::string());
	}

	void Fill(bool changes)
	{
		model_.annotations.clear();
		model_.drawings.clear();
		if (model_.updateMode && !changes)
			return;
		for (std::size_t i = 0; i < model_.records.size(); ++i) {
			const Listed& r = model_.records[i];
			if (model_.updateMode && !r.IsChanged())
				continue;
			AnnotationItem item;
			item.record = i;
			item.text = ItemText(r);
			for (const auto& group : r.groups) {
				DrawingItem drawing;
				drawing.record = i;
				drawing.key = group.first;
				for (const Entry& entry : group.second) {
					if (!model_.updateMode || entry.state != palettemodel::Current)
						drawing.elements.push_back(entry.element);
				}
				if (drawing.elements.empty())
					continue;
				drawing.text = DrawingName(group.first) + " [" + std::to_string(drawing.elements.size()) + "]";
				item.drawings.push_back(model_.drawings.size());
				model_.drawings.push_back(drawing);
			}
			model_.annotations.push_back(item);
		}
	}

	std::vector<std::string> ModelTree() const
	{
		std::vector<std::string> lines;
		for (const AnnotationItem& item : model_.annotations) {
			lines.push_back("1|" + item.text);
			for (const std::size_t d : item.drawings)
				lines.push_back("2|" + model_.drawings[d].text + (model_.drawings[d].grey ? "|grey" : ""));
		}
		return lines;
	}

	// The element as an act leaves it: the clause's text shown and its record stored.
	void Write(Element& e, const Record& record)
	{
		e.record = record;
		e.record.accepted = false;
		e.shown = record.original;
	}

	// Whether the item counts the element: in update mode what the comparison found not up to
	// date, and what an act or Restore wrote since; in find mode everything.
	bool Counted(const Entry& entry) const
	{
		return !model_.updateMode || entry.state != palettemodel::Current || entry.written;
	}

	// The element as its record stands now, against the clause as the comparison had it: what the
	// user set with Replace is current; a record of another clause leaves nothing to do.
	int Judge(const Listed& r, const Entry& entry) const
	{
		const Element& e = elements_[entry.element];
		if (e.record.hidden != r.hidden)
			return palettemodel::Current;
		if (e.record.accepted)
			return palettemodel::Ignored;
		if (entry.replaced)
			return palettemodel::Current;
		if (!r.compared)
			return palettemodel::Deleted;
		const Record& l = r.latest;
		return SameAsClause(e, Clause{l.section, l.code, l.number, l.revision, l.zelTitle, l.hidden, l.original})
				   ? palettemodel::Current
				   : palettemodel::Changed;
	}
	int StateNow(const Listed& r, Entry& entry) const
	{
		if (entry.written)
			entry.state = Judge(r, entry);
		return entry.state;
	}

	void Tell(bool failed, bool left)
	{
		if (failed)
			alerts_.push_back(Failed);
		if (left)
			alerts_.push_back(IgnoredLeft);
	}

	// Update of the drawing items: a changed element shows the clause as it was compared, one of a
	// clause gone from the specification is deleted; one set to ignore updates is left, and told;
	// what the user replaced is kept.
	void ModelUpdate(const std::vector<std::size_t>& targets)
	{
		bool failed = false, left = false;
		for (const std::size_t d : targets) {
			DrawingItem& item = model_.drawings[d];
			Listed& r = model_.records[item.record];
			bool met = false, itemFailed = false, itemLeft = false;
			for (Entry& entry : r.groups[item.key]) {
				met = true;
				if (entry.removed)
					continue;
				Element& e = elements_[entry.element];
				switch (StateNow(r, entry)) {
				case palettemodel::Ignored: itemLeft = true; break;
				case palettemodel::Changed:
					Write(e, r.latest);
					entry.state = palettemodel::Current;
					entry.written = true;
					break;
				case palettemodel::Deleted:
					e.exists = false;
					entry.state = palettemodel::Current;
					entry.written = entry.removed = true;
					break;
				case palettemodel::Unknown: itemFailed = true; break;
				default: break;
				}
			}
			if (met && !itemFailed && !itemLeft)
				item.grey = true;
			failed = failed || itemFailed;
			left = left || itemLeft;
		}
		Tell(failed, left);
	}

	// Replace: every element the item counts shows the chosen clause; in update mode one set to
	// ignore updates is left, and told; one the palette deleted cannot take it.
	void ModelReplace(const std::vector<std::size_t>& targets, const Clause& chosen)
	{
		bool failed = false, left = false;
		for (const std::size_t d : targets) {
			DrawingItem& item = model_.drawings[d];
			Listed& r = model_.records[item.record];
			bool met = false, itemFailed = false, itemLeft = false;
			for (Entry& entry : r.groups[item.key]) {
				if (!Counted(entry))
					continue;
				met = true;
				if (entry.removed) {
					itemFailed = true;
					continue;
				}
				const int state = StateNow(r, entry);
				if (model_.updateMode && state == palettemodel::Ignored) {
					itemLeft = true;
					continue;
				}
				Write(elements_[entry.element], Record::Of(chosen));
				entry.state = palettemodel::Current;
				entry.written = entry.replaced = true;
			}
			if (met && !itemFailed && !itemLeft)
				item.grey = true;
			failed = failed || itemFailed;
			left = left || itemLeft;
		}
		Tell(failed, left);
	}

	// Ignore: every element the item counts keeps its record, marked accepted.
	void ModelIgnore(const std::vector<std::size_t>& targets)
	{
		for (const std::size_t d : targets) {
			DrawingItem& item = model_.drawings[d];
			Listed& r = model_.records[item.record];
			bool met = false;
			for (Entry& entry : r.groups[item.key]) {
				if (!Counted(entry))
					continue;
				met = true;
				if (entry.removed)
					continue;
				Element& e = elements_[entry.element];
				entry.state = palettemodel::Ignored;
				if (e.record.accepted)
					continue;
				e.record.accepted = true;
				e.record.model = e.shown;
				entry.written = true;
			}
			if (met)
				item.grey = true;
		}
	}

	// Restore Ignored Clauses: every ignored element's record is written again without its mark;
	// the palette's entries of those elements are judged anew, their annotation items show their
	// states again, and a drawing item with an element to update again is no longer done.
	void ModelRestore()
	{
		alerts_.push_back(RestoreQuestion);
		std::set<std::string> clauses;
		std::set<std::size_t> restored;
		for (std::size_t i = 0; i < elements_.size(); ++i) {
			Element& e = elements_[i];
			if (!e.exists || !e.record.accepted)
				continue;
			clauses.insert(e.record.hidden);
			restored.insert(i);
			e.record.accepted = false;
			e.record.model = e.shown;
		}
		std::vector<bool> refreshed(model_.records.size(), false);
		for (std::size_t i = 0; i < model_.records.size(); ++i) {
			Listed& r = model_.records[i];
			for (auto& group : r.groups) {
				for (Entry& entry : group.second) {
					if (entry.removed || (entry.state != palettemodel::Ignored && !entry.written) ||
						restored.count(entry.element) == 0)
						continue;
					entry.state = Judge(r, entry);
					entry.written = true;
					refreshed[i] = true;
				}
			}
		}
		for (AnnotationItem& item : model_.annotations) {
			if (!refreshed[item.record])
				continue;
			item.text = ItemText(model_.records[item.record]);
			for (const std::size_t d : item.drawings) {
				DrawingItem& drawing = model_.drawings[d];
				for (const Entry& entry : model_.records[item.record].groups[drawing.key]) {
					if (!entry.removed && (entry.state == palettemodel::Changed || entry.state == palettemodel::Deleted))
						drawing.grey = false;
				}
			}
		}
		alerts_.push_back(clauses.empty() ? std::string(NoneIgnored) : Restored + std::to_string(clauses.size()));
	}

	// ---- the checks

	void Check(const std::string& where)
	{
		for (std::size_t i = 0; i < elements_.size(); ++i) {
			const Element& e = elements_[i];
			sim::HostElement* stored = Host(e);
			const std::string name = "element " + std::to_string(i) + " " + where;
			if (!e.exists) {
				EXPECT_EQ(stored, nullptr) << name << ": deleted";
				continue;
			}
			if (stored == nullptr) {
				ADD_FAILURE() << name << ": it was deleted, expected " << Describe(e.record);
				continue;
			}
			EXPECT_EQ(Shown(e), e.shown) << name;
			const std::string block = stored->userData ? stored->userData->bytes : std::string();
			bool accepted = false;
			const Record seen{Member(block, "section"),
							  Member(block, "code"),
							  Member(block, "number"),
							  Member(block, "revision"),
							  Member(block, "zelTitle"),
							  Member(block, "hiddenNumber"),
							  Member(block, "originalDisplayTitle"),
							  Member(block, "modelDisplayTitle"),
							  Member(block, "isAccepted", &accepted) == "true"};
			EXPECT_EQ(Describe(seen), Describe(e.record)) << name;
			if (!e.record.accepted) {
				EXPECT_FALSE(accepted) << name << ": a record that is not ignored carries the mark";
			}
		}
		EXPECT_EQ(palette_->IsVisible(), model_.visible) << where;
		if (model_.visible) {
			EXPECT_EQ(ShownTree(), ModelTree()) << where;
		}
		std::vector<std::string> seen;
		for (const DGTest::ShownAlert& alert : DGTest::ShownAlerts())
			seen.push_back(alert.largeText);
		EXPECT_EQ(seen, alerts_) << where;
		EXPECT_TRUE(DGTest::DialogFailures().empty()) << where;
		EXPECT_EQ(DGTest::QueuedActs(), 0u) << where;
		// An answer read, or one to another request, is removed; a late one still to come is not
		// there yet.
		EXPECT_FALSE(Exists(Exchange("VURAradov.xml"))) << where;
		EXPECT_FALSE(Exists(Exchange("VEZUdev.txt"))) << where;
		EXPECT_FALSE(host_.Store().Services().undo.open) << where;
	}

	zellink::ZelRovePrefs* prefs_ = nullptr;
	std::map<std::string, Specification> specs_;
	std::string specPath_;
	std::vector<Element> elements_;
	palettemodel::Palette model_;
	std::vector<std::string> alerts_;
	// The annotator played in-process.
	InProcessAnnotator annotator_;
	std::string choice_;
	bool hold_ = false;
	std::string late_;
	int lateDelivered_ = 0;
};

// One act of a sequence: what it is and the random numbers that pick its details (which item,
// which clause, which file, which text), read against the state the act meets.
struct Step {
	int act = 0;
	UInt32 pick = 0;
	UInt32 detail = 0;
};

std::string Name(const Step& step)
{
	return std::string(ActNames[step.act]) + " (" + std::to_string(step.pick) + ", " + std::to_string(step.detail) +
		   ")";
}

class PaletteSequence : public PaletteRandomTest {
protected:
	// Back to the project of every state, the specifications as first written, the palette empty.
	void Restart()
	{
		// Whatever the add-on left, the model's view aside.
		for (const HostDatabase& database : {Plan, SectionA, SectionB}) {
			for (const UInt8 type : {TextType, LabelType}) {
				const auto& byType = host_.Store().Elements().byDatabase[database].byType[type];
				std::vector<Int32> indices;
				for (std::size_t i = 0; i < byType.size(); ++i)
					if (byType[i])
						indices.push_back(static_cast<Int32>(i + 1));
				for (const Int32 index : indices)
					host_.Store().Elements().Remove(database, type, index);
			}
		}
		// A late answer left behind by the last sequence is no part of the next.
		std::remove(Exchange("VURAradov.xml").c_str());
		std::remove(Exchange("VEZUdev.txt").c_str());
		elements_.clear();
		specs_.clear();
		palette_->Reset();
		model_ = palettemodel::Palette();
		late_.clear();
		hold_ = false;
		choice_.clear();
		MakeProject();
	}

	// The act as the state allows it: the palette's acts need the palette shown; a selected-item
	// act without items acts on all.
	int Feasible(int act) const
	{
		if (OnPalette(act) && !model_.visible)
			return -1;
		if (act == UpdateSelected || act == ReplaceSelected || act == IgnoreSelected) {
			if (model_.drawings.empty())
				return act + 1;
		}
		return act;
	}

	// Selects nothing (the whole list), or the annotation item or drawing item that pick names;
	// the drawing items the act will work on.
	std::vector<std::size_t> Select(bool all, UInt32 pick)
	{
		std::vector<Int32> annotationItems, drawingItems;
		ShownTree(&annotationItems, &drawingItems);
		DGTreeViewDeselectItem(Dialog(), zellink::AnnotationPalette::TreeItem, 0);
		std::vector<std::size_t> targets;
		if (all || drawingItems.size() != model_.drawings.size() ||
			annotationItems.size() != model_.annotations.size()) {
			for (std::size_t d = 0; d < model_.drawings.size(); ++d)
				targets.push_back(d);
			return targets;
		}
		const std::size_t choices = annotationItems.size() + drawingItems.size();
		const std::size_t chosen = pick % choices;
		DGTest::DialogAct act;
		act.kind = DGTest::DialogAct::Select;
		act.item = zellink::AnnotationPalette::TreeItem;
		if (chosen < annotationItems.size()) {
			act.treeItem = annotationItems[chosen];
			targets = model_.annotations[chosen].drawings;
		} else {
			act.treeItem = drawingItems[chosen - annotationItems.size()];
			targets.push_back(chosen - annotationItems.size());
		}
		EXPECT_TRUE(DGTest::Perform(Dialog(), act));
		return targets;
	}

	// A clause of the specification in use, by pick.
	const Clause* ClauseOf(UInt32 pick)
	{
		const Specification& spec = specs_[specPath_];
		if (spec.empty())
			return nullptr;
		auto at = spec.begin();
		std::advance(at, pick % spec.size());
		return &at->second;
	}

	void Play(const Step& step)
	{
		host_.ClearCallLog();
		DGTest::ClearAlerts();
		alerts_.clear();
		choice_.clear();
		switch (step.act) {
		case UpdateSelected:
		case UpdateAll: {
			const std::vector<std::size_t> targets = Select(step.act == UpdateAll, step.pick);
			ClickButton(zellink::AnnotationPalette::UpdateItem);
			ModelUpdate(targets);
			break;
		}
		case ReplaceSelected:
		case ReplaceAll: {
			const std::vector<std::size_t> targets = Select(step.act == ReplaceAll, step.pick);
			const Clause* chosen = step.detail % 5 == 0 ? nullptr : ClauseOf(step.detail);
			Choose(chosen != nullptr ? "clause " + chosen->hidden : "cancel");
			ClickButton(zellink::AnnotationPalette::ReplaceItem);
			if (chosen != nullptr && !targets.empty())
				ModelReplace(targets, *chosen);
			break;
		}
		case IgnoreSelected:
		case IgnoreAll: {
			const std::vector<std::size_t> targets = Select(step.act == IgnoreAll, step.pick);
			ClickButton(zellink::AnnotationPalette::IgnoreItem);
			ModelIgnore(targets);
			break;
		}
		case ViewItem:
			PlayView(step);
			break;
		case RestoreIgnored:
			DGTest::QueueAlertAnswer(1);
			Run("RSIG");
			ModelRestore();
			break;
		case FindAnnotation: {
			static const char* const texts[] = {"", "wall", "DPC", "FLASHING", "old", "nothing like it", "other"};
			const std::string text = texts[step.detail % 7];
			Find(text);
			ModelCompare(false, text.empty() ? nullptr : &text);
			break;
		}
		case UpdateAnnotation:
			Run("UPTL");
			ModelCompare(true, nullptr);
			break;
		case ChooseSpecification: {
			const UInt32 which = step.detail % 3;
			const std::string path = which == 0 ? specPath_ : which == 1 ? OfficePath : OtherPath;
			Choose(step.pick % 2 == 0 ? "cancel" : "spec " + path);
			Run("SELS");
			if (step.pick % 2 != 0)
				ModelChoose(path);
			break;
		}
		case ReviseSpecification:
			Revise(step);
			break;
		case CancelledRequest:
			PlayCancelled(step);
			break;
		default:
			break;
		}
		choice_.clear();
	}

	// Choosing a specification, another file or the one in use (which may have been revised on
	// disk): the palette was compared against the file as it was, and is emptied; the next
	// comparison reads the file anew.
	void ModelChoose(const std::string& path)
	{
		model_ = palettemodel::Palette();
		specPath_ = path;
	}

	// The specification in use revised on disk: a clause's new revision, a clause removed, or
	// one removed earlier back.
	void Revise(const Step& step)
	{
		Specification& spec = specs_[specPath_];
		static const char* const hiddens[] = {"H1", "H2", "H3", "H4", "H5", "H9"};
		const std::string hidden = hiddens[step.pick % 6];
		const auto at = spec.find(hidden);
		if (at == spec.end()) {
			spec[hidden] = Make(hidden, hidden.substr(1) + "00", "1", "Clause " + hidden, "Clause " + hidden + " back");
		} else if (step.detail % 3 == 0) {
			spec.erase(at);
		} else {
			Clause& clause = at->second;
			clause.revision = std::to_string(std::stoi(clause.revision) + 1);
			clause.text = clause.title + " rev " + clause.revision;
		}
		WriteSpecification(specPath_);
	}

	void PlayView(const Step& step)
	{
		std::vector<Int32> annotationItems, drawingItems;
		ShownTree(&annotationItems, &drawingItems);
		DGTreeViewDeselectItem(Dialog(), zellink::AnnotationPalette::TreeItem, 0);
		const bool same =
			annotationItems.size() == model_.annotations.size() && drawingItems.size() == model_.drawings.size();
		const std::size_t choices = same ? annotationItems.size() + drawingItems.size() + 1 : 1;
		const std::size_t chosen = step.pick % choices;
		const DrawingItem* item = nullptr;
		if (chosen > 0) {
			DGTest::DialogAct act;
			act.kind = DGTest::DialogAct::Select;
			act.item = zellink::AnnotationPalette::TreeItem;
			const bool annotation = chosen - 1 < annotationItems.size();
			act.treeItem = annotation ? annotationItems[chosen - 1] : drawingItems[chosen - 1 - annotationItems.size()];
			if (!annotation)
				item = &model_.drawings[chosen - 1 - annotationItems.size()];
			EXPECT_TRUE(DGTest::Perform(Dialog(), act));
		}
		host_.Store().Services().currentWindow = HostDatabase{2, 1, 999};
		for (auto& database : host_.Store().Elements().byDatabase)
			database.second.selection.clear();
		ClickButton(zellink::AnnotationPalette::ViewItem);
		if (item == nullptr) {
			alerts_.push_back(SelectDrawing);
			return;
		}
		// The placed elements of the drawing that the item lists and that are still there.
		std::size_t shown = 0;
		HostDatabase database{};
		for (const Entry& entry : model_.records[item->record].groups[item->key]) {
			const Element& e = elements_[entry.element];
			if (!Counted(entry) || entry.removed || !e.exists)
				continue;
			++shown;
			database = e.database;
		}
		if (shown == 0)
			return;
		EXPECT_EQ(host_.Store().Services().currentWindow, database) << "View";
		EXPECT_EQ(host_.Store().Elements().byDatabase[database].selection.size(), shown) << "View";
	}

	// The user starts a request and cancels its wait; the annotator's answer comes while the next
	// request waits, and must not answer it. The cancelled request changes nothing.
	void PlayCancelled(const Step& step)
	{
		hold_ = true;
		const UInt32 kind = step.detail % 3;
		if (kind == 0 && model_.visible && !model_.drawings.empty()) {
			Select(true, 0);
			const Clause* chosen = ClauseOf(step.pick);
			Choose(chosen != nullptr ? "clause " + chosen->hidden : "cancel");
			ClickButton(zellink::AnnotationPalette::ReplaceItem);
		} else if (kind == 1 || std::none_of(elements_.begin(), elements_.end(),
											 [](const Element& e) { return e.exists; })) {
			// Without an annotation left, Update Annotation would ask the annotator nothing.
			Choose("spec " + std::string(specPath_ == OfficePath ? OtherPath : OfficePath));
			Run("SELS");
		} else {
			Run("UPTL");
		}
		EXPECT_FALSE(hold_) << "the request to cancel was not made";
		hold_ = false;
	}

	// Plays the steps from the start as given (an act the state does not allow is passed over);
	// the number of steps played until the first failed check, or steps.size() + 1 without one.
	// Failures are counted, not reported.
	std::size_t Replay(const std::vector<Step>& steps)
	{
		::testing::ScopedFakeTestPartResultReporter quiet(
			::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &replayResults_);
		Restart();
		for (std::size_t i = 0; i < steps.size(); ++i) {
			const int before = replayResults_.size();
			if (Feasible(steps[i].act) == steps[i].act) {
				Play(steps[i]);
				Check(std::string());
			}
			if (replayResults_.size() != before)
				return i + 1;
		}
		return steps.size() + 1;
	}

	// The failing sequence cut to the fewest acts that still fail: each act in turn is left out
	// while the rest still fails.
	std::vector<Step> Shorten(std::vector<Step> steps)
	{
		std::size_t end = Replay(steps);
		if (end > steps.size())
			return steps;
		steps.resize(end);
		for (std::size_t i = steps.size(); i-- > 0;) {
			std::vector<Step> without = steps;
			without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
			const std::size_t failsAt = Replay(without);
			if (failsAt <= without.size()) {
				without.resize(failsAt);
				steps = without;
				i = std::min(i, steps.size());
			}
		}
		return steps;
	}

	::testing::TestPartResultArray replayResults_;
};

constexpr UInt32 Seeds = 12;
constexpr std::size_t StepsPerSeed = 30;

std::string Listing(const std::vector<Step>& steps)
{
	std::string text;
	for (std::size_t j = 0; j < steps.size(); ++j)
		text += "\n  " + std::to_string(j) + " " + Name(steps[j]);
	return text;
}

TEST_F(PaletteSequence, EveryActLeavesTheAnnotationsAndThePaletteAsTheUserAskedForEveryPairOfActsMet)
{
	// Which act has followed which, over all sequences. Each next act is drawn from those the
	// state allows that have not yet followed the last one, while there are any.
	bool met[ActCount][ActCount] = {};
	for (UInt32 seed = 1; seed <= Seeds; ++seed) {
		std::mt19937 random(seed);
		Restart();
		int previous = -1;
		std::vector<Step> played;
		for (std::size_t i = 0; i < StepsPerSeed; ++i) {
			Step step;
			step.act = static_cast<int>(random() % ActCount);
			step.pick = static_cast<UInt32>(random());
			step.detail = static_cast<UInt32>(random());
			std::vector<int> unmet;
			for (int act = 0; act < ActCount && previous >= 0; ++act) {
				if (!met[previous][act] && Feasible(act) == act)
					unmet.push_back(act);
			}
			if (!unmet.empty())
				step.act = unmet[random() % unmet.size()];
			step.act = Feasible(step.act);
			if (step.act < 0)
				step.act = step.pick % 2 == 0 ? FindAnnotation : UpdateAnnotation;
			played.push_back(step);
			Play(step);
			Check("seed " + std::to_string(seed) + " step " + std::to_string(i) + ": " + Name(step));
			if (HasFailure()) {
				ADD_FAILURE() << "seed " << seed << ", the acts:" << Listing(played)
							  << "\nshortened to:" << Listing(Shorten(played));
				return;
			}
			if (previous >= 0)
				met[previous][step.act] = true;
			previous = step.act;
		}
	}
	std::size_t count = 0;
	std::string missing;
	for (int a = 0; a < ActCount; ++a)
		for (int b = 0; b < ActCount; ++b) {
			count += met[a][b] ? 1 : 0;
			if (!met[a][b])
				missing += std::string("\n  ") + ActNames[a] + " then " + ActNames[b];
		}
	std::printf("pairs of acts met: %zu of %d; late answers met by a later request: %d\n", count,
				ActCount * ActCount, lateDelivered_);
	EXPECT_GT(lateDelivered_, 0) << "no late answer met a waiting request";
	EXPECT_EQ(count, static_cast<std::size_t>(ActCount * ActCount)) << "pairs never met:" << missing;
}

// Found by the sequences: the specification revised on disk after Update Annotation listed the
// project, the user replaces the listed annotations with a clause as the specification holds it
// now, one of them the same clause in its new revision; Update of everything listed must keep
// what the user chose, not write the clause back as the comparison had it.
TEST_F(PaletteSequence, UpdateKeepsTheClauseTheUserChoseInItsNewRevision)
{
	Restart();
	const Step steps[] = {
		{UpdateAnnotation, 0, 0},
		{ReviseSpecification, 0, 1},  // clause 1 (Wall ties) in a new revision
		{ReplaceAll, 0, 6},			   // the first clause of the six: clause 1 as revised
		{UpdateAll, 0, 0},
	};
	for (const Step& step : steps) {
		Play(step);
		Check(Name(step));
	}
	EXPECT_EQ(specs_[OfficePath]["H1"].text, "Wall ties rev 4");
}

}  // namespace palette_random_test
}  // namespace
