// An ordered list of annotation records, also the XML array "annotations" that commands, results
// and the review report carry. It gathers the project's annotations: every Text and Label that
// carries a record joins the record of its clause (by hidden number), so that each record knows
// all of its placed elements. Filters narrow a gathered list in place.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "addon/Annotation.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {
class Drawing;
class Element;
class ProgressMonitor;
class ProgressWindow;
}  // namespace morvanix

namespace zellink {

class AnnotationList : public morvanix::XMLArray {
public:
	static const char Tag[];  // "annotations"

	AnnotationList();
	AnnotationList(const AnnotationList& other);
	AnnotationList& operator=(const AnnotationList& other);
	~AnnotationList() override;

	// XML: one "annotation" child per record in list order; reading appends a record for each child
	// named "annotation" and passes over any other.
	const char* GetTag() const override;
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	morvanix::Shipping* CreateElement(const morvanix::String& name, const morvanix::String& prefix) override;
	// Empties the list (before it is read) and lowers the changes flag.
	void Clear() override;

	// The records of the whole project, drawing by drawing: the floor plan, then details,
	// elevations, interior elevations, layouts, sections, worksheets and 3D documents, each kind
	// from its last drawing down. With a window, two phases: counting the Labels and Texts of each
	// drawing, then scanning only the drawings that hold any. The number of records added.
	UInt32 Gather(morvanix::ProgressWindow* progress);
	// The records of one drawing (its selected elements only, when asked): its Labels, then its
	// Texts, of those that carry an add-on data block. The monitor is advanced after every step of
	// the walk. The number of records added.
	UInt32 ScanDrawing(morvanix::Drawing& drawing, bool selectedOnly, morvanix::ProgressMonitor* progress);
	// Joins the element's record to the list: to the first record of its hidden number, else as a
	// new record. An element whose block holds no valid record is passed over and keeps its block
	// as it is (counted in UnreadableCount). True when the element carries a record.
	bool AddElement(morvanix::Element& element);

	// Keep a record whose original, else model, display title contains the text, letter case aside.
	UInt32 FilterByText(const morvanix::String& text);
	// Keep a record with at least one ignored element, and only those elements.
	UInt32 FilterIgnored();
	// Drop every record without a zel title.
	UInt32 RemoveEmpty();

	std::size_t Size() const { return records.size(); }
	bool IsEmpty() const { return records.empty(); }
	// Records handed out for change may have their hidden number changed: the next lookup builds
	// its index again.
	Annotation& operator[](std::size_t index) { return Touched(records[index]); }
	const Annotation& operator[](std::size_t index) const { return records[index]; }
	Annotation& At(std::size_t index) { return Touched(records.at(index)); }
	const Annotation& At(std::size_t index) const { return records.at(index); }
	std::vector<Annotation>::iterator begin() { return Touched(records).begin(); }
	std::vector<Annotation>::iterator end() { return Touched(records).end(); }
	std::vector<Annotation>::const_iterator begin() const { return records.begin(); }
	std::vector<Annotation>::const_iterator end() const { return records.end(); }

	void Append(const Annotation& record);
	// Removes the record at the index (nothing outside the list).
	void Erase(std::size_t index);
	// The first record of the hidden number, or null.
	Annotation* FindByHiddenNumber(const morvanix::String& hiddenNumber);
	const Annotation* FindByHiddenNumber(const morvanix::String& hiddenNumber) const;

	// Compares each record of the annotator's answer with the gathered record of its hidden number
	// (found through an index built once), which sets the states of its elements and keeps the
	// clause's version; records the answer does not name keep their states and are marked as gone
	// from the specification. True when no record needs an update; the changes flag is the
	// opposite.
	bool MergeAnswer(const AnnotationList& answer);

	// Elements met by the gatherings whose add-on data block holds no readable record.
	UInt32 UnreadableCount() const { return unreadable; }
	// Tells the user that the gatherings met records they could not read (the add-on's notice, item
	// 12 of the message list), so that no other message of the command stands for the whole
	// project; false, with nothing shown, when they met none.
	bool TellUnreadable() const;

	// Set by the comparison with the annotator's answer: some record needs an update.
	bool HasChanges() const { return changes; }
	void SetChanges(bool value) { changes = value; }

private:
	// ScanDrawing; ownOnly passes over elements of other drawings that the walk reaches through
	// proxies.
	UInt32 Scan(morvanix::Drawing& drawing, bool selectedOnly, morvanix::ProgressMonitor* progress, bool ownOnly);
	// The position of the first record of the hidden number; records.size() for none.
	std::size_t FindPosition(const morvanix::String& hiddenNumber) const;
	void ForgetIndex();
	template <typename T>
	T& Touched(T& changeable)
	{
		stale = true;
		return changeable;
	}
	template <typename Keep>
	UInt32 Compact(Keep keep);

	std::vector<Annotation> records;
	bool changes = false;
	// Hidden number -> position of its first record, for records [0, indexed). Records join at
	// the end, so the index catches up with them at the next lookup; removals forget it, and so
	// does handing records out for change (stale).
	mutable std::unordered_map<std::string, std::size_t> byHiddenNumber;
	mutable std::size_t indexed = 0;
	mutable bool stale = false;
	UInt32 unreadable = 0;
};

}  // namespace zellink
