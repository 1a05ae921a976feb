// The record of one annotation: the specification clause a placed Text or Label shows, as the
// annotator described it. It is the XML element "annotation" stored with each placed element,
// carried in commands and results, and, while a command runs, the placed elements that show it,
// grouped by the drawing that holds them, each with a state.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLShipping.h"
#include "framework/model/elements/ElementRove.h"

namespace morvanix {
class Element;
class MemoryBlock;
}

namespace zellink {

// The state of a placed element and of a whole annotation; its display name is item state + 1 of
// string list 32521.
enum AnnotationState : UInt32 { Unknown = 0, Current = 1, Changed = 2, Deleted = 3, Ignored = 4 };

class Annotation : public morvanix::XMLAssembly {
public:
	static const char Tag[];  // "annotation"
	static constexpr UInt32 MemberCount = 10;

	// One placed element that carries the annotation.
	struct LinkedElement {
		morvanix::ElementRove rove;
		UInt32 state = Unknown;
		// Something wrote (or tried to write) the element's record since the comparison read it:
		// the record is read again before anything acts on the element.
		bool reread = false;
		// The palette deleted the element, as its clause had gone from the specification.
		bool removed = false;
		// The clause the user chose for the element since the comparison (Replace): the element
		// is up to date while it shows it, whatever revision the comparison kept.
		std::shared_ptr<const Annotation> chosen;
	};
	// An element whose stored record was written again, with the record it holds now.
	using Rewrite = std::pair<morvanix::ElementRove, Annotation>;
	// The drawing that holds the elements (a floor-plan element's by its storey), ordered by kind,
	// index and id, each signed.
	struct GroupKey {
		Int32 kind = 0;
		Int16 index = 0;
		Int32 id = 0;
		bool operator<(const GroupKey& other) const
		{
			if (kind != other.kind)
				return kind < other.kind;
			if (index != other.index)
				return index < other.index;
			return id < other.id;
		}
	};
	using LinkMap = std::map<GroupKey, std::vector<LinkedElement>>;

	// Whether a record stored with an element carries its "isAccepted" mark: only the act that sets
	// the mark writes it; every other write leaves it out (a record written as XML elsewhere, a
	// command to the annotator, never has it). Read whenever present.
	enum class Acceptance { Left, Written };

	Annotation();
	Annotation(const Annotation& other) = default;
	Annotation& operator=(const Annotation& other) = default;
	// Moves, so that a growing list moves its records instead of copying them.
	Annotation(Annotation&& other) noexcept = default;
	Annotation& operator=(Annotation&& other) noexcept = default;
	~Annotation() override;

	const char* GetTag() const override;
	// 10: "section", "code", "number", "revision", "zelTitle", "hiddenNumber",
	// "originalDisplayTitle", "modelDisplayTitle" (texts), "hasBeenReassigned", "isAccepted"
	// (words "true"/"false"), all child elements.
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// The links, the texts, the count and both flags.
	void Clear() override;
	// Validate.
	bool EndRead() override;

	// Trims blanks, tabs and line ends from the eight texts; valid when "number" is not empty.
	bool Validate();
	// Reads the record stored with the element; true only for a record that has a number. With a
	// text memo, the model display title is what the element shows now. blockRead (when given)
	// tells whether the host handed out a block at all, so that a caller can tell a damaged block
	// from one that could not be read.
	bool LoadFromElement(morvanix::Element& element, bool* blockRead = nullptr);
	// The record as XML (no declaration), with or without its acceptance mark; false when it did not
	// write whole.
	bool WriteRecord(morvanix::MemoryBlock& block, Acceptance acceptance) const;
	// Writes the record (WriteRecord) as the element's add-on data block.
	bool StoreInElement(morvanix::Element& element, Acceptance acceptance) const;

	// Appends the entry to the group of its drawing (a floor-plan element's storey when the
	// element is given and has one).
	void AddRove(const LinkedElement& entry, const morvanix::Element* element = nullptr);
	AnnotationState GetState() const;
	bool IsChanged() const;
	// Sets each linked element's state against the annotator's version of the clause; true when
	// the annotation needs no update. A changed one takes the clause's texts.
	bool CompareWithClause(const Annotation& clause);
	// The specification no longer holds the clause: the annotator's answer did not name it.
	void SetClauseRemoved() { clauseRemoved = true; }
	bool IsClauseRemoved() const { return clauseRemoved; }
	// The clause as the last comparison had it from the annotator; this record itself when none
	// did (its texts are then taken as the latest).
	const Annotation& LatestClause() const { return latest ? *latest : *this; }
	// The state of a placed element of this annotation whose stored record, read now, is stored:
	// Current when it shows another clause now (nothing of this one is left to do there), Ignored
	// when it is marked so, Deleted when the clause has gone, else Current or Changed against the
	// latest clause. An element that shows the clause the user chose for it since is Current.
	AnnotationState JudgeStored(const Annotation& stored, const Annotation* chosen = nullptr) const;
	// Keeps the ignored entries only; true when a group remains.
	bool KeepIgnoredLinks();
	// Writes the record of each ignored element again without its acceptance mark; the number
	// rewritten. Each element written and the record it holds now join restored when it is given;
	// refused, when given, counts the marked elements whose write the host refused (a locked layer).
	UInt32 RestoreIgnoredElements(std::vector<Rewrite>* restored = nullptr, UInt32* refused = nullptr);

	const LinkMap& GetLinks() const { return links; }
	LinkMap& GetLinks() { return links; }
	UInt32 GetChangedLinkCount() const { return changedLinkCount; }

	morvanix::String section;
	morvanix::String revision;
	morvanix::String zelTitle;
	morvanix::String originalDisplayTitle;
	morvanix::String modelDisplayTitle;
	morvanix::String code;
	morvanix::String number;
	morvanix::String hiddenNumber;
	bool hasBeenReassigned = false;
	bool isAccepted = false;

private:
	void ClearFields();

	LinkMap links;
	UInt32 changedLinkCount = 0;
	// Run-time only, like the links: what the last comparison learned of the clause, so that a
	// record stored later can be judged against it.
	std::shared_ptr<const Annotation> latest;
	bool clauseRemoved = false;
	// Whether the mark goes out with the record: set by WriteRecord for the length of its write.
	mutable Acceptance writing = Acceptance::Left;
};

}  // namespace zellink
