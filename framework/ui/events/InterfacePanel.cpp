/*
 * Gives each panel a number by which it can be found again and passes interface events on to
 * controls and subscribers. InitRegistry has to run before the first panel is built, because a
 * constructor enters its panel only into a map that already exists and nothing adds it later.
 * MakeEvent turns a host message into an event through the factory tables, and HandleEvent
 * distributes such an event. The map and both tables are shared by all panels, while each panel
 * owns its control list. ReleaseRegistry drops the shared state, after which lookups answer null.
 */
#include "framework/ui/events/InterfacePanel.h"

#include <memory>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/events/ProjectSubscriber.h"
#include "framework/ui/dialogs/DialogControl.h"
#include "platform/dg/DialogManager.h"

namespace morvanix {

namespace {

// The map owns none of its panels: a panel enters itself on construction and takes itself out on
// destruction.
InterfacePanel::PanelMap* panels = nullptr;
InterfacePanel::EventTable* frameworkEvents = nullptr;
InterfacePanel::EventTable* extraEvents = nullptr;
// Raised before use, so the first panel gets key 1. ReleaseRegistry leaves it running, so a
// registry set up again does not start over with old keys.
UInt32 keyCounter = 0;

// Closes every panel when the project closes (32) or the host quits (64).
class Projector : public ProjectSubscriber {
public:
	void GetEventSpecs(EventSpecList& specs) const override
	{
		// The flag goes up only when the specs are asked for. A panel built while there is no
		// global add-on leaves it down, and the next panel tries to subscribe again.
		subscribed = true;
		ProjectSubscriber::GetEventSpecs(specs);
	}

	bool Handle(ProjectEvent& event) override
	{
		const UInt32 code = event.GetNotification();
		if ((code != 32 && code != 64) || panels == nullptr)
			return false;
		// A panel's Close may delete panels or make new ones, so the walk goes over a copy of the
		// keys and looks each one up again.
		std::vector<UInt32> keys;
		keys.reserve(panels->size());
		for (const auto& entry : *panels)
			keys.push_back(entry.first);
		// A panel made during the walk is not among the keys and is not closed by it. Should a
		// Close release the registry, Lookup answers null for the remaining keys.
		for (UInt32 key : keys) {
			if (InterfacePanel* panel = InterfacePanel::Lookup(key))
				panel->Close();
		}
		return false;
	}

	mutable bool subscribed = false;
};

Projector& TheProjector()
{
	static Projector projector;
	return projector;
}

}  // namespace

InterfacePanel::InterfacePanel(UInt16 resourceId, bool keepSize)
	: controls(new ControlList), key(0), resourceId(resourceId), dialogId(0), keepSize(keepSize)
{
	// The destructor does not run for a constructor that throws, so this guard frees the list if
	// subscribing or the map insertion fails. It lets go at the end, when the destructor takes
	// over.
	std::unique_ptr<ControlList> owned(controls);
	if (!TheProjector().subscribed) {
		if (Addon* addon = Addon::GetGlobal())
			addon->Subscribe(&TheProjector());
	}
	key = ++keyCounter;
	if (panels != nullptr)
		(*panels)[key] = this;
	owned.release();
}

// The Publisher base is built afresh rather than copied, so the copy takes over no publisher state
// from the source.
InterfacePanel::InterfacePanel(const InterfacePanel& other)
	: Publisher(), GS::HostAllocated(), controls(new ControlList(*other.controls)), key(0),
	  resourceId(other.resourceId), dialogId(0), keepSize(other.keepSize)
{
	std::unique_ptr<ControlList> owned(controls);
	key = ++keyCounter;
	if (panels != nullptr)
		(*panels)[key] = this;
	owned.release();
}

InterfacePanel::~InterfacePanel()
{
	// Leaves the map before the controls die, so a lookup made while they are destroyed cannot
	// reach this panel. Erasing a key that was never entered does nothing.
	if (panels != nullptr)
		panels->erase(key);
	delete controls;
}

UInt16 InterfacePanel::GetDialogId() const
{
	return dialogId;
}

InterfacePanel* InterfacePanel::GetParent() const
{
	return nullptr;
}

ScreenPoint InterfacePanel::GetSize(Int16 kind) const
{
	Int16 width = 0, height = 0;
	DGGetDialogSize(static_cast<Int16>(GetDialogId()), kind, &width, &height);
	return ScreenPoint(width, height);
}

// Empty here, so the walk at project close has an effect only on panels that override it.
void InterfacePanel::Close()
{
}

void InterfacePanel::Init()
{
}

void InterfacePanel::OnClose()
{
}

void InterfacePanel::ClearControls()
{
	// Allocated before the old list is deleted: if this throws, the panel still has its controls.
	ControlList* fresh = new ControlList;
	delete controls;
	controls = fresh;
	dialogId = 0;
}

bool InterfacePanel::HandleEvent(Event& event)
{
	bool handled = false;
	InterfaceEvent* interfaceEvent = dynamic_cast<InterfaceEvent*>(&event);
	if (interfaceEvent != nullptr && interfaceEvent->GetItemId() > 0) {
		if (DialogControl* control = FindControl(interfaceEvent->GetItemId()))
			control->Publish(event);
	} else if (interfaceEvent != nullptr && interfaceEvent->GetMessage() == 1) {
		// A control may remove controls while it handles the opening; walk a snapshot.
		std::vector<DialogControl*> snapshot(controls->begin(), controls->end());
		// The loop does not stop at the first taker: each control in the snapshot sees the
		// opening, and one taker is enough to keep it from the panel's own subscribers.
		for (DialogControl* control : snapshot) {
			if (control != nullptr && control->Publish(event))
				handled = true;
		}
	}
	if (!handled)
		Publisher::Publish(event);
	return handled;
}

void InterfacePanel::SetSize(const ScreenPoint& size, Int16 anchor)
{
	if (GetDialogId() != 0)
		DGSetDialogSize(static_cast<Int16>(GetDialogId()), size.mode, size.h, size.v, anchor, keepSize);
}

void InterfacePanel::SetMinSize(const ScreenPoint& size, Int16 kind)
{
	DGSetDialogMinSize(static_cast<Int16>(GetDialogId()), kind, size.h, size.v);
}

DialogControl* InterfacePanel::FindControl(Int16 item) const
{
	for (DialogControl* control : *controls) {
		if (control != nullptr && control->IsItem(item))
			return control;
	}
	return nullptr;
}

void InterfacePanel::AddControl(DialogControl* control)
{
	controls->Append(control);
}

void InterfacePanel::RemoveControl(Int16 item)
{
	for (auto at = controls->begin(); at != controls->end(); ++at) {
		if (*at != nullptr && (*at)->IsItem(item)) {
			controls->Erase(at);
			// Leaves at once because the erased iterator must not be advanced; only the first
			// match goes.
			return;
		}
	}
}

void InterfacePanel::CreateItems(const DG::Panel& panel)
{
	for (DialogControl* control : *controls) {
		if (control != nullptr)
			control->CreateItem(panel);
	}
}

void InterfacePanel::ReleaseItems()
{
	for (DialogControl* control : *controls) {
		if (control != nullptr)
			control->ReleaseItem();
	}
}

InterfacePanel* InterfacePanel::Lookup(UInt32 key)
{
	if (panels == nullptr)
		return nullptr;
	auto found = panels->find(key);
	return found == panels->end() ? nullptr : found->second;
}

InterfacePanel* InterfacePanel::FindByDialogID(UInt16 id)
{
	if (panels == nullptr)
		return nullptr;
	// Panels that are not open normally hold dialog id 0, so asking for 0 can find one of them.
	for (const auto& entry : *panels) {
		if (entry.second->GetDialogId() == id)
			return entry.second;
	}
	return nullptr;
}

bool InterfacePanel::CollectChildren(const InterfacePanel* parent, std::vector<InterfacePanel*>& children)
{
	if (panels == nullptr)
		return false;
	bool any = false;
	for (const auto& entry : *panels) {
		// GetParent answers null unless overridden, so a null parent collects the top-level
		// panels.
		if (entry.second->GetParent() == parent) {
			children.push_back(entry.second);
			any = true;
		}
	}
	return any;
}

void InterfacePanel::RegisterEventFactory(UInt16 message, EventFactory factory)
{
	if (extraEvents == nullptr)
		extraEvents = new EventTable;
	extraEvents->emplace(message, factory);
}

InterfaceEvent* InterfacePanel::MakeEvent(UInt16 message, const ControlRove& link, void* messageData)
{
	const EventTable* tables[] = {extraEvents, frameworkEvents};
	for (const EventTable* table : tables) {
		if (table == nullptr)
			continue;
		// Factories under one code are tried in the order they were added, and a null answer
		// passes the message on. If an extra factory for message 5 answers null, MakeActionEvent
		// still gets its turn; if it makes an event, the framework's factory is not asked.
		auto range = table->equal_range(message);
		for (auto at = range.first; at != range.second; ++at) {
			if (at->second == nullptr)
				continue;
			if (InterfaceEvent* event = at->second(message, link, messageData))
				return event;
		}
	}
	return nullptr;
}

void InterfacePanel::InitRegistry()
{
	if (panels != nullptr)
		return;
	// Both are complete before the statics are set, so an exception on the way leaves the registry
	// absent and a later call can start again.
	std::unique_ptr<PanelMap> newPanels(new PanelMap);
	std::unique_ptr<EventTable> table(new EventTable);
	using namespace InterfaceEvents;
	const std::pair<UInt16, EventFactory> rows[] = {
		{1, MakeDialogEvent},  {3, MakeDialogEvent},	  {11, MakeDialogEvent},		  {14, MakeDialogEvent},
		{4, MakeActionEvent},  {5, MakeActionEvent},	  {6, MakeItemEvent},			  {7, MakeChangeEvent},
		{8, MakeMouseEvent},   {9, MakeFocusEvent},		  {10, MakeKeyEvent},			  {13, MakeResizeEvent},
		{16, MakePaintEvent},  {17, MakeDropEvent},		  {23, MakeListHeaderClickEvent}, {24, MakeListHeaderDragEvent},
		{25, MakeListHeaderResizeEvent}, {27, MakeSplitterDragEvent},
	};
	for (const auto& row : rows)
		table->emplace(row.first, row.second);
	panels = newPanels.release();
	frameworkEvents = table.release();
}

void InterfacePanel::ReleaseRegistry()
{
	delete frameworkEvents;
	frameworkEvents = nullptr;
	delete extraEvents;
	extraEvents = nullptr;
	delete panels;
	panels = nullptr;
	// Lets the next panel built subscribe the projector again.
	TheProjector().subscribed = false;
}

bool InterfacePanel::HasRegistry()
{
	return panels != nullptr;
}

}  // namespace morvanix
