/*
 * Shows a list of annotation records as a tree and ties the two together by position.
 * SetAnnotations hands over the list and mode, FillTree builds the items with positions from 1 in
 * their user data, and ResolveItem turns an item back into its record and group. A list altered
 * without a refill would therefore make items point at other records. The controls exist from Init
 * to OnClose while the list can outlive them, so the two are tested separately.
 */
#include "addon/AnnotationPalette.h"

#include <iterator>

#include "addon/AnnotationList.h"
#include "addon/ResourceIds.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/host/Host.h"
#include "framework/core/host/HostQueries.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Project.h"
#include "framework/ui/dialogs/Button.h"
#include "framework/ui/events/InterfaceEvent.h"
#include "platform/dg/DialogManager.h"

namespace zellink {

using morvanix::String;
using morvanix::TreeViewControl;

namespace {

AnnotationPalette* thePalette = nullptr;

constexpr Int32 StateTexts = ResourceIds::StateTexts;
constexpr Int32 StoreyWordItem = 6;
// The size kind the palette reads and sets: the client area.
constexpr Int16 ClientSize = 2;
// The tree's margins inside the palette, and the buttons' distance from its bottom edge.
constexpr Int16 TreeWidthMargin = 7;
constexpr Int16 TreeHeightMargin = 51;
constexpr Int16 ButtonsFromBottom = 24;
// The palette grows and shrinks in rows of the tree.
constexpr Int16 RowHeight = 17;

// The host applies the moves and size changes between the two calls together.
class MoveGrowBatch {
public:
	explicit MoveGrowBatch(Int16 dialogId) : dialogId(dialogId) { DGBeginMoveGrowItems(dialogId); }
	~MoveGrowBatch() { DGEndMoveGrowItems(dialogId); }
	MoveGrowBatch(const MoveGrowBatch&) = delete;
	MoveGrowBatch& operator=(const MoveGrowBatch&) = delete;

private:
	Int16 dialogId;
};

}  // namespace

// ---- ResizePalette

bool AnnotationPalette::ResizePalette::Dispatch(morvanix::Event& event)
{
	morvanix::ResizeEvent* resize = dynamic_cast<morvanix::ResizeEvent*>(&event);
	if (resize == nullptr)
		return false;
	// The batch lives until this function returns, so the moves and size changes made in Handle
	// fall inside it, and it is ended on the early returns too.
	MoveGrowBatch batch(resize->GetLink().GetDialogId());
	return Handle(*resize);
}

bool AnnotationPalette::ResizePalette::Handle(morvanix::ResizeEvent& event)
{
	AnnotationPalette* palette = dynamic_cast<AnnotationPalette*>(event.GetPanel());
	if (palette == nullptr || event.GetPhase() != 1 ||
		(event.GetHorizontalChange() == 0 && event.GetVerticalChange() == 0))
		return false;
	const morvanix::ScreenPoint size = palette->GetSize(ClientSize);
	Int16 width = size.h;
	Int16 height = size.v;
	if (width > MaxWidth)
		width = MaxWidth;
	// Whole rows that fit: a height of 300 leaves 249 for the tree, which is 14 rows with 11 over,
	// so the palette shrinks to 17 * 14 + 51 = 289.
	const Int32 rows = (height - TreeHeightMargin) / RowHeight;
	if ((height - TreeHeightMargin) % RowHeight != 0)
		height = static_cast<Int16>(RowHeight * rows + TreeHeightMargin);
	if (width != size.h || height != size.v)
		palette->SetSize(morvanix::ScreenPoint(width, height), 1);
	if (palette->tree != nullptr)
		palette->tree->Grow(morvanix::ScreenPoint(static_cast<Int16>(width - TreeWidthMargin),
												  static_cast<Int16>(height - TreeHeightMargin)));
	if (palette->viewButton != nullptr) {
		// One shift, measured from the View button, serves all five and keeps their places
		// relative to one another. At height 289 the target top is 265, so a top of 250 moves them
		// down by 15.
		const Int16 top = palette->viewButton->GetRect().first.v;
		const morvanix::ScreenPoint shift(0, static_cast<Int16>(height - ButtonsFromBottom - top));
		for (morvanix::Button* button : {palette->viewButton, palette->updateButton, palette->replaceButton,
										 palette->ignoreButton, palette->closeButton})
			button->MoveBy(shift);
	}
	return true;
}

// ---- DataReset

bool AnnotationPalette::DataReset::Handle(morvanix::ProjectEvent& event)
{
	static const Int32 Codes[] = {-3, -2, 1, 2, 4, 32, 64, 65536};
	const Int32 code = static_cast<Int32>(event.GetNotification());
	bool listed = false;
	for (const Int32 one : Codes)
		listed = listed || one == code;
	if (listed)
		palette->Reset();
	return false;
}

// ---- ChangeSelection

bool AnnotationPalette::ChangeSelection::Handle(morvanix::ItemEvent& event)
{
	if (event.GetItemId() != TreeItem)
		return false;
	AnnotationPalette* palette = dynamic_cast<AnnotationPalette*>(event.GetPanel());
	if (palette == nullptr || palette->tree == nullptr)
		return false;
	TreeViewControl& tree = *palette->tree;
	bool beyondRoot = false;
	for (TreeViewControl::iterator at = tree.GetFirst(2); !at.AtEnd() && !beyondRoot; ++at)
		beyondRoot = !IsRoot(tree, *at);
	// An annotation item is enough for Replace and Ignore, while View needs an item that resolves
	// to a drawing. The buttons are not tested for null: Init makes them and OnClose clears them
	// together with the tree.
	palette->replaceButton->SetEnabled(beyondRoot);
	palette->ignoreButton->SetEnabled(beyondRoot);
	Annotation* record = nullptr;
	Annotation::LinkMap::value_type* group = nullptr;
	palette->viewButton->SetEnabled(palette->list && ResolveSelectedDrawing(tree, *palette->list, record, group));
	return true;
}

// ---- the palette

AnnotationPalette* AnnotationPalette::Create()
{
	if (thePalette == nullptr)
		thePalette = new AnnotationPalette;
	return thePalette;
}

AnnotationPalette* AnnotationPalette::Get()
{
	return thePalette;
}

AnnotationPalette::AnnotationPalette() : morvanix::Dialog(ResourceId, false, false, false), resetHandler(this)
{
	if (morvanix::Addon* addon = morvanix::Addon::GetGlobal())
		addon->Subscribe(&resetHandler);
}

AnnotationPalette::~AnnotationPalette()
{
	// The reset handler is a member, so it must leave the add-on before this object goes. The list
	// and the global pointer are dropped ahead of Close, so whatever closing sets off finds
	// neither.
	list.reset();
	if (morvanix::Addon* addon = morvanix::Addon::GetGlobal())
		addon->Unsubscribe(&resetHandler);
	if (thePalette == this)
		thePalette = nullptr;
	Close();
}

void AnnotationPalette::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(FourCharCode("VARU"), 0));
}

bool AnnotationPalette::Dispatch(morvanix::Event&)
{
	return false;
}

morvanix::Button* AnnotationPalette::GetButton(Int16 item) const
{
	switch (item) {
	case ViewItem: return viewButton;
	case UpdateItem: return updateButton;
	case ReplaceItem: return replaceButton;
	case IgnoreItem: return ignoreButton;
	case CloseItem: return closeButton;
	default: return nullptr;
	}
}

void AnnotationPalette::Init()
{
	tree = new TreeViewControl(morvanix::ControlRove(TreeItem, this));
	viewButton = new morvanix::Button(morvanix::ControlRove(ViewItem, this));
	updateButton = new morvanix::Button(morvanix::ControlRove(UpdateItem, this));
	replaceButton = new morvanix::Button(morvanix::ControlRove(ReplaceItem, this));
	ignoreButton = new morvanix::Button(morvanix::ControlRove(IgnoreItem, this));
	closeButton = new morvanix::Button(morvanix::ControlRove(CloseItem, this));
	SetMinSize(morvanix::ScreenPoint(MinWidth, MinHeight), ClientSize);
	Subscribe(&resizeHandler);
	viewButton->Subscribe(&viewHandler);
	updateButton->Subscribe(&updateHandler);
	replaceButton->Subscribe(&replaceHandler);
	ignoreButton->Subscribe(&ignoreHandler);
	// Close has no handler: a click takes the default answer, the item itself, which closes.
	tree->Subscribe(&selectionHandler);
	// FillTree may disable the View and Replace buttons, so it has to come after the buttons are
	// made.
	FillTree();
	viewButton->SetEnabled(false);
	replaceButton->SetEnabled(false);
	ignoreButton->SetEnabled(false);
}

void AnnotationPalette::OnClose()
{
	// The panel deletes the controls next.
	tree = nullptr;
	viewButton = updateButton = replaceButton = ignoreButton = closeButton = nullptr;
}

void AnnotationPalette::SetAnnotations(std::unique_ptr<AnnotationList> newList, bool mode)
{
	list = std::move(newList);
	updateMode = mode;
	// Showing an open palette again does not set it up again, so it is filled here, hidden or not.
	if (IsOpen())
		FillTree();
}

void AnnotationPalette::Reset()
{
	if (list)
		list->Clear();
	// A hidden palette keeps its old items, but none of them resolves against the emptied list,
	// and the next SetAnnotations fills an open palette again.
	if (IsVisible()) {
		FillTree();
		Hide();
	}
}

String AnnotationPalette::AnnotationText(const Annotation& record) const
{
	String text = record.originalDisplayTitle;
	const AnnotationState state = record.GetState();
	if (state != Current) {
		text += " (";
		// The string's number is the state's value plus 1, so the order of the names in the string
		// list has to follow the enumeration.
		text += morvanix::theHost.LoadString(StateTexts, static_cast<Int32>(state) + 1);
		text += ")";
	}
	return text;
}

bool AnnotationPalette::DrawingText(const Annotation::LinkMap::value_type& group, String& text) const
{
	// In update mode, entries that are current do not count: of five elements with two current,
	// the item reads [3], or [5] in find mode. A group with nothing to count gets no item.
	UInt32 count = 0;
	for (const Annotation::LinkedElement& entry : group.second) {
		if (!updateMode || entry.state != Current)
			++count;
	}
	if (count == 0)
		return false;
	morvanix::Project* project = morvanix::theHost.GetProject();
	const Annotation::GroupKey& key = group.first;
	morvanix::Drawing* drawing = project->GetDatabase(key.kind, key.index, key.id);
	if (drawing == nullptr)
		return false;
	text = drawing->GetTypeName();
	text += " : ";
	if (morvanix::Plan* plan = dynamic_cast<morvanix::Plan*>(drawing)) {
		// For a plan the key's index is the storey's, and an unnamed storey with index 2 reads as
		// the storey word followed by 2.
		const morvanix::Storey* storey = plan->GetStoreyByIndex(key.index);
		const String name = storey != nullptr ? storey->GetName() : String();
		if (name.Length() != 0) {
			text += name;
		} else {
			text += morvanix::theHost.LoadString(StateTexts, StoreyWordItem);
			text += " ";
			text += String(static_cast<Int32>(key.index));
		}
	} else {
		text += drawing->GetName();
	}
	text += " [";
	text += String(count);
	text += "]";
	return true;
}

void AnnotationPalette::FillTree()
{
	if (tree == nullptr)
		return;
	// Redrawing is held back during the rebuild and let go at the end; a return added in between
	// would leave it off.
	tree->SetRedraw(false);
	tree->DeleteRoot();
	TreeViewControl::iterator root = tree->GetFirst(0);
	if (!root.AtEnd()) {
		morvanix::Project* project = morvanix::theHost.GetProject();
		std::unique_ptr<morvanix::DataFile> file(project->GetProjectFile());
		root->SetText(file ? file->GetName() : morvanix::GetProjectNotesName());
		if (list && (!updateMode || list->HasChanges())) {
			for (std::size_t i = 0; i < list->Size(); ++i) {
				const Annotation& record = (*list)[i];
				if (updateMode && !record.IsChanged())
					continue;
				TreeViewControl::iterator annotation = root->InsertChild();
				// An item the host refuses leaves its record out.
				if (annotation.AtEnd())
					continue;
				// The position in the whole list, not among the items shown: if the second of
				// three records is skipped, the items carry 1 and 3. Counting from 1 makes a user
				// data of 0 resolve to nothing.
				annotation->SetUserData(static_cast<Int32>(i + 1));
				annotation->SetText(AnnotationText(record));
				Int32 position = 0;
				for (const Annotation::LinkMap::value_type& group : record.GetLinks()) {
					// Counted before the group may be skipped, because ResolveItem steps through
					// the record's links by this number. When the first group is left out, the
					// first drawing item carries 2.
					++position;
					String text;
					if (!DrawingText(group, text))
						continue;
					TreeViewControl::iterator drawing = annotation->InsertChild();
					if (drawing.AtEnd())
						continue;
					drawing->SetUserData(position);
					drawing->SetText(text);
				}
			}
		}
		root->SetExpanded(true);
	}
	tree->SetRedraw(true);
	tree->Redraw();
	if (!tree->GetFirst(2).AtEnd()) {
		viewButton->SetEnabled(false);
		replaceButton->SetEnabled(false);
	}
}

// Works in two passes, first the entries of the list and then the tree items, so that a closed
// palette takes the new states too and shows them when it next fills. Items are changed in place,
// since FillTree would delete them along with their colours.
void AnnotationPalette::Rewritten(const std::vector<Annotation::Rewrite>& rewrites)
{
	if (!list || rewrites.empty())
		return;
	// The records with an entry taken anew; only their items change.
	std::vector<bool> refreshed(list->Size(), false);
	bool any = false;
	for (std::size_t i = 0; i < list->Size(); ++i) {
		Annotation& record = (*list)[i];
		for (Annotation::LinkMap::value_type& group : record.GetLinks()) {
			for (Annotation::LinkedElement& entry : group.second) {
				// Only an element the palette knows as ignored, or has written itself, can have been
				// restored; the others are left unresolved.
				if (entry.removed || (entry.state != Ignored && !entry.reread))
					continue;
				for (const Annotation::Rewrite& rewrite : rewrites) {
					if (entry.rove == rewrite.first) {
						entry.state = record.JudgeStored(rewrite.second, entry.chosen.get());
						entry.reread = true;
						refreshed[i] = true;
						any = true;
						break;
					}
				}
			}
		}
	}
	if (!any || tree == nullptr)
		return;
	TreeViewControl::iterator root = tree->GetFirst(0);
	if (root.AtEnd())
		return;
	// ResolveItem must be tested before the refreshed flag: it proves that the item's position
	// lies within the list, and refreshed holds one flag per record.
	for (TreeViewControl::iterator annotation = root->ChildrenBegin(); !annotation.AtEnd(); ++annotation) {
		Annotation* record = nullptr;
		Annotation::LinkMap::value_type* group = nullptr;
		// A resolved annotation item's user data is its record's position, from 1.
		if (!ResolveItem(*tree, false, annotation, *list, record, group) ||
			!refreshed[static_cast<std::size_t>(annotation->GetUserData() - 1)])
			continue;
		annotation->SetText(AnnotationText(*record));
		for (TreeViewControl::iterator drawing = annotation->ChildrenBegin(); !drawing.AtEnd(); ++drawing) {
			if (!ResolveItem(*tree, true, drawing, *list, record, group))
				continue;
			// One changed or deleted entry that is not removed is enough to turn the item black;
			// otherwise its colour stays as it was.
			bool outdated = false;
			for (const Annotation::LinkedElement& entry : group->second)
				outdated = outdated || (!entry.removed && (entry.state == Changed || entry.state == Deleted));
			if (outdated)
				drawing->SetColour(morvanix::CadColour(0.0, 0.0, 0.0));
		}
	}
}

bool AnnotationPalette::IsRoot(TreeViewControl& tree, const TreeViewControl::Node& node)
{
	const TreeViewControl::Node* root = tree.GetRoot();
	return root != nullptr && root->GetItem() == node.GetItem();
}

bool AnnotationPalette::ResolveSelectedDrawing(TreeViewControl& tree, AnnotationList& list, Annotation*& record,
											   Annotation::LinkMap::value_type*& group)
{
	// The result parameters count only when this answers true: with nothing selected they are not
	// written, and a drawing item with an invalid group can leave its record set.
	for (TreeViewControl::iterator at = tree.GetFirst(2); !at.AtEnd(); ++at) {
		if (ResolveItem(tree, true, at, list, record, group))
			return true;
	}
	return false;
}

bool AnnotationPalette::ResolveItem(TreeViewControl& tree, bool drawingRequired, const TreeViewControl::iterator& item,
									AnnotationList& list, Annotation*& record, Annotation::LinkMap::value_type*& group)
{
	record = nullptr;
	group = nullptr;
	if (item.AtEnd() || IsRoot(tree, *item))
		return false;
	const TreeViewControl::iterator parent = item->Parent();
	Int32 recordIndex = 0;
	Int32 groupIndex = 0;
	bool hasGroup = false;
	// The parent tells the level: an item right below the root is an annotation, and a deeper one
	// is taken as a drawing whose parent holds the record. A drawing item with 2 under an
	// annotation item with 3 gives record index 2 and group index 1.
	if (!parent.AtEnd() && IsRoot(tree, *parent)) {
		if (drawingRequired)
			return false;
		recordIndex = item->GetUserData() - 1;
	} else {
		if (parent.AtEnd())
			return false;
		groupIndex = item->GetUserData() - 1;
		recordIndex = parent->GetUserData() - 1;
		hasGroup = true;
	}
	if (recordIndex < 0 || static_cast<std::size_t>(recordIndex) >= list.Size())
		return false;
	record = &list[static_cast<std::size_t>(recordIndex)];
	Annotation::LinkMap& links = record->GetLinks();
	if (hasGroup && groupIndex >= 0 && static_cast<std::size_t>(groupIndex) < links.size()) {
		Annotation::LinkMap::iterator at = links.begin();
		std::advance(at, groupIndex);
		group = &*at;
		return true;
	}
	// Reached by an annotation item, or by a drawing item whose group number is out of range; a
	// caller that needs no drawing then gets the record with a null group.
	return !drawingRequired;
}

}  // namespace zellink
