/*
 * Converts one clause record to and from the XML block stored with a placed element, and tracks
 * the state of the elements linked to it. The XML side exposes the fields through proxies, which
 * LoadFromElement reads into and WriteRecord writes from. The link side starts with AddRove;
 * CompareWithClause then reads each element's stored record again, sets the entry states and keeps
 * the clause for JudgeStored. GetState reduces those states to one for the whole annotation, which
 * also decides whether the record takes over the clause's texts.
 */
#include "addon/Annotation.h"

#include <cstring>
#include <memory>

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/host/Host.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Storey.h"
#include "framework/model/text/TextMemo.h"

namespace zellink {

namespace {

// The order is a contract with GetChild: entries 0 to 7 match its text array, 8 is
// hasBeenReassigned and 9 is isAccepted. A name moved here alone would read and write the wrong
// field.
const char* const MemberNames[Annotation::MemberCount] = {
	"section", "code", "number", "revision", "zelTitle", "hiddenNumber", "originalDisplayTitle", "modelDisplayTitle",
	"hasBeenReassigned", "isAccepted"};

const char TrimmedSet[] = " \t\r\n";

bool SameLowered(const morvanix::String& stored, const morvanix::String& loweredClause)
{
	return stored.ToLower() == loweredClause;
}

// The six texts of a clause that a stored record must show to be current, lower-cased once.
struct LoweredClause {
	// Lowering the clause once spares repeated work when many stored records are held against it;
	// the stored side is lowered in each comparison.
	explicit LoweredClause(const Annotation& clause)
		: section(clause.section.ToLower()), revision(clause.revision.ToLower()), title(clause.zelTitle.ToLower()),
		  display(clause.originalDisplayTitle.ToLower()), code(clause.code.ToLower()), number(clause.number.ToLower())
	{
	}
	// The element's own text (its model display title) stands against the clause's display text;
	// hidden number, the reassigned flag and the stored display title take no part.
	bool Shows(const Annotation& stored) const
	{
		return SameLowered(stored.section, section) && SameLowered(stored.revision, revision) &&
			   SameLowered(stored.zelTitle, title) && SameLowered(stored.modelDisplayTitle, display) &&
			   SameLowered(stored.code, code) && SameLowered(stored.number, number);
	}

	morvanix::String section, revision, title, display, code, number;
};

}  // namespace

const char Annotation::Tag[] = "annotation";

Annotation::Annotation() = default;

Annotation::~Annotation() = default;

const char* Annotation::GetTag() const
{
	return Tag;
}

UInt32 Annotation::GetCount() const
{
	return MemberCount;
}

// Each proxy points at the field itself, so a value read through it lands directly in this record.
// An index of 10 or more gives null.
morvanix::Shipping* Annotation::GetChild(UInt32 index, bool)
{
	morvanix::String* texts[8] = {&section, &code, &number, &revision, &zelTitle, &hiddenNumber, &originalDisplayTitle,
								  &modelDisplayTitle};
	if (index < 8)
		return new morvanix::XMLTypeProxy<morvanix::String>(texts[index], MemberNames[index]);
	if (index < MemberCount) {
		auto* flag = new morvanix::XMLTypeProxy<bool>(index == 8 ? &hasBeenReassigned : &isAccepted, MemberNames[index]);
		flag->SetWordForm(true);
		// The mark is disabled unless WriteRecord has set writing to Written, so an ordinary write
		// drops it even while isAccepted is true in memory.
		if (index == 9 && writing != Acceptance::Written)
			flag->SetEnabled(false);
		return flag;
	}
	return nullptr;
}

morvanix::Shipping* Annotation::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	// Matching is by exact name, so members may come in whatever order; an unknown name gives
	// null.
	for (UInt32 i = 0; i < MemberCount; ++i) {
		if (name == MemberNames[i]) {
			morvanix::Shipping* member = GetChild(i, false);
			// Reading takes the acceptance mark whatever the switch says.
			member->SetEnabled(true);
			return member;
		}
	}
	return nullptr;
}

// Leaves links, latest and clauseRemoved alone, so LoadFromElement can refill the texts without
// losing what a comparison learned. Clear resets those as well.
void Annotation::ClearFields()
{
	for (morvanix::String* text : {&section, &revision, &zelTitle, &originalDisplayTitle, &modelDisplayTitle, &code,
								   &number, &hiddenNumber})
		text->Clear();
	changedLinkCount = 0;
	hasBeenReassigned = false;
	isAccepted = false;
}

void Annotation::Clear()
{
	links.clear();
	latest.reset();
	clauseRemoved = false;
	ClearFields();
}

bool Annotation::EndRead()
{
	return Validate();
}

bool Annotation::Validate()
{
	for (morvanix::String* text : {&section, &revision, &zelTitle, &originalDisplayTitle, &modelDisplayTitle, &code,
								   &number, &hiddenNumber})
		text->Trim(TrimmedSet);
	// The test comes after trimming, so a number made only of blanks counts as empty and the
	// record is invalid.
	return !number.IsEmpty();
}

// A false result with blockRead true means the element had a block but no usable record in it, for
// instance one of size zero. With blockRead false there was no block to read.
bool Annotation::LoadFromElement(morvanix::Element& element, bool* blockRead)
{
	std::unique_ptr<morvanix::MemoryBlock> block(element.GetUserData());
	ClearFields();
	const bool read = block != nullptr && block->GetHandle() != nullptr;
	if (blockRead != nullptr)
		*blockRead = read;
	if (!read || block->Size() == 0)
		return false;
	morvanix::DataBufferIn in(*block);
	morvanix::XMLReader reader(&in);
	// A block of another root reads "successfully" without touching the record: only a record
	// read to its end with a number counts.
	if (!reader.Read(this) || number.IsEmpty()) {
		ClearFields();
		return false;
	}
	// The live text replaces the stored model display title, so an edit made in the drawing shows
	// up when the record is compared.
	if (auto* memo = dynamic_cast<morvanix::TextMemo*>(&element))
		modelDisplayTitle = memo->GetText();
	return true;
}

bool Annotation::WriteRecord(morvanix::MemoryBlock& block, Acceptance acceptance) const
{
	// The choice holds for this write only, however it ends.
	struct Writing {
		Acceptance& choice;
		~Writing() { choice = Acceptance::Left; }
	} scope{writing};
	// The method is const, so the choice travels to GetChild through the mutable member writing;
	// the guard above puts it back to Left even when the write throws.
	writing = acceptance;
	morvanix::DataBufferOut out(block);
	morvanix::XMLWriter writer(&out);
	// The writer only reads the members through the proxies it asks for.
	return writer.Write(const_cast<Annotation*>(this), false, true, true, true);
}

bool Annotation::StoreInElement(morvanix::Element& element, Acceptance acceptance) const
{
	morvanix::MemoryBlock block;
	// A record that did not write whole is not passed on, so the element keeps the block it had.
	if (!WriteRecord(block, acceptance))
		return false;
	return element.SetUserData(block, false, false, morvanix::Element::AddonDataFlags);
}

void Annotation::AddRove(const LinkedElement& entry, const morvanix::Element* element)
{
	const morvanix::DatabaseRef& database = entry.rove.GetDatabase();
	GroupKey key{database.kind, database.index, database.id};
	if (element != nullptr) {
		// The storey replaces the database's index and id but not its kind. Two elements on storey
		// -1 therefore share the group with index -1 and id 0, whatever id their references carry.
		if (const morvanix::Storey* storey = element->GetStorey()) {
			key.index = static_cast<Int16>(storey->GetIndex());
			key.id = 0;
		}
	}
	links[key].push_back(entry);
}

// Current entries have no say unless all are Current. Current and Ignored give Ignored; Ignored,
// Changed and Deleted differ, so the first that is not Ignored wins: Changed. Without links, the
// record's own mark decides.
AnnotationState Annotation::GetState() const
{
	if (links.empty())
		return isAccepted ? Ignored : Current;
	bool any = false;
	bool mixed = false;
	UInt32 common = Current;
	UInt32 firstOther = Current;
	bool haveOther = false;
	for (const auto& group : links) {
		for (const LinkedElement& entry : group.second) {
			if (entry.state == Current)
				continue;
			if (!any) {
				common = entry.state;
				any = true;
			} else if (entry.state != common) {
				mixed = true;
			}
			// When mixed is set, at least two different states other than Current were met, and at
			// most one of them is Ignored, so firstOther has been set by then.
			if (!haveOther && entry.state != Ignored) {
				firstOther = entry.state;
				haveOther = true;
			}
		}
	}
	if (!any)
		return Current;
	// Entries that differ among themselves: the first that needs an update, so that the
	// annotation is listed and updated.
	return static_cast<AnnotationState>(mixed ? firstOther : common);
}

bool Annotation::IsChanged() const
{
	const AnnotationState state = GetState();
	// Unknown counts as changed here, just like Changed and Deleted.
	return state != Current && state != Ignored;
}

// Works in three steps: judge each linked element by its stored record, keep a copy of the clause
// as the latest version, then take over its texts if an update is needed. Entries whose drawing or
// element is not found keep their earlier state and are not counted in changedLinkCount, yet they
// still weigh in GetState.
bool Annotation::CompareWithClause(const Annotation& clause)
{
	const LoweredClause lowered(clause);
	changedLinkCount = 0;
	morvanix::Project* project = morvanix::theHost.GetProject();
	for (auto& group : links) {
		morvanix::Drawing* drawing =
			project != nullptr ? project->GetDatabase(group.first.kind, group.first.index, group.first.id) : nullptr;
		if (drawing == nullptr)
			continue;
		for (LinkedElement& entry : group.second) {
			// Ignored entries are not read again, so a mark removed from the element since then
			// goes unnoticed here.
			if (entry.state == Ignored)
				continue;
			std::unique_ptr<morvanix::Element> element(drawing->FindElement(entry.rove));
			if (element == nullptr)
				continue;
			Annotation stored;
			// The order matters: an unreadable record has nothing to compare, and an accepted one
			// is Ignored even if its texts differ from the clause.
			if (!stored.LoadFromElement(*element))
				entry.state = Unknown;
			else if (stored.isAccepted)
				entry.state = Ignored;
			else
				entry.state = lowered.Shows(stored) ? Current : Changed;
			if (entry.state != Current && entry.state != Ignored)
				++changedLinkCount;
		}
	}
	// Kept whatever the states, so that an element restored or rewritten later is judged against
	// the clause as the specification holds it, not as it was placed.
	std::shared_ptr<Annotation> version = std::make_shared<Annotation>(clause);
	// The copy serves as a reference text only; without the two resets it would carry the clause's
	// own links and keep an older version alive.
	version->links.clear();
	version->latest.reset();
	latest = version;
	clauseRemoved = false;
	// The links and isAccepted are not taken from the clause, since they describe the placed
	// elements. A record that is Current or Ignored keeps its texts, and the clause is then found
	// only through LatestClause.
	if (IsChanged()) {
		section = clause.section;
		revision = clause.revision;
		zelTitle = clause.zelTitle;
		originalDisplayTitle = clause.originalDisplayTitle;
		modelDisplayTitle = clause.modelDisplayTitle;
		code = clause.code;
		number = clause.number;
		hiddenNumber = clause.hiddenNumber;
		hasBeenReassigned = clause.hasBeenReassigned;
	}
	return !IsChanged();
}

// The tests run from strongest to weakest. A different hidden number ends the matter first, and
// the acceptance mark comes before every text comparison. The chosen clause is tried before
// clauseRemoved, so an element showing it is Current even when this annotation's clause has gone.
AnnotationState Annotation::JudgeStored(const Annotation& stored, const Annotation* chosen) const
{
	if (stored.hiddenNumber != hiddenNumber)
		return Current;
	if (stored.isAccepted)
		return Ignored;
	if (chosen != nullptr && LoweredClause(*chosen).Shows(stored))
		return Current;
	if (clauseRemoved)
		return Deleted;
	return LoweredClause(LatestClause()).Shows(stored) ? Current : Changed;
}

bool Annotation::KeepIgnoredLinks()
{
	for (auto group = links.begin(); group != links.end();) {
		std::vector<LinkedElement>& entries = group->second;
		std::vector<LinkedElement> kept;
		for (const LinkedElement& entry : entries) {
			if (entry.state == Ignored)
				kept.push_back(entry);
		}
		entries.swap(kept);
		// Erasing returns the next group, so the loop must not step again. A group with Ignored
		// and Changed keeps one entry; a group with only Changed disappears.
		group = entries.empty() ? links.erase(group) : std::next(group);
	}
	return !links.empty();
}

// Neither the entry states nor this record's isAccepted change here: the entries stay Ignored
// although their elements have lost the mark.
UInt32 Annotation::RestoreIgnoredElements(std::vector<Rewrite>* restored, UInt32* refused)
{
	UInt32 rewritten = 0;
	morvanix::Project* project = morvanix::theHost.GetProject();
	for (auto& group : links) {
		morvanix::Drawing* drawing =
			project != nullptr ? project->GetDatabase(group.first.kind, group.first.index, group.first.id) : nullptr;
		if (drawing == nullptr)
			continue;
		for (LinkedElement& entry : group.second) {
			if (entry.state != Ignored)
				continue;
			std::unique_ptr<morvanix::Element> element(drawing->FindElement(entry.rove));
			if (element == nullptr)
				continue;
			Annotation stored;
			// The entry's state may be out of date, so the stored record decides: one that no
			// longer reads or has no mark is skipped and counts neither as rewritten nor as
			// refused.
			if (!stored.LoadFromElement(*element) || !stored.isAccepted)
				continue;
			// The element's own stored record is written back, not this annotation's, so texts
			// that differ from the clause survive. Left is what removes the mark.
			if (!stored.StoreInElement(*element, Acceptance::Left)) {
				if (refused != nullptr)
					++*refused;
			} else {
				++rewritten;
				if (restored != nullptr) {
					// What the element holds now: the mark is gone.
					stored.isAccepted = false;
					restored->emplace_back(element->GetRove(), stored);
				}
			}
		}
	}
	return rewritten;
}

}  // namespace zellink
