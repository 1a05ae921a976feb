// The base of every window shown through the host's dialog manager: it knows its dialog resource,
// the host's id of the open dialog and the controls on it, and publishes the interface events no
// control takes. Three static registries serve all panels: every live panel by its key (the number
// handed to the host as the dialog's user data), and the framework's and the extra table of event
// factories that turn a host message into an interface event.
#pragma once

#include <map>
#include <vector>

#include "framework/core/events/Publisher.h"
#include "framework/geometry/basics/List.h"
#include "framework/ui/events/InterfaceEvent.h"
#include "framework/ui/input/ScreenPoint.h"
#include "platform/gsroot/HostNew.h"

namespace DG {
class Panel;
}

namespace morvanix {

class DialogControl;

class InterfacePanel : public Publisher, public GS::HostAllocated {
public:
	// Owns its controls; a copy clones each of them.
	class ControlList : public List<DialogControl> {
	public:
		ControlList() = default;
		ControlList(const ControlList& other) = default;
	};

	typedef std::map<UInt32, InterfacePanel*> PanelMap;
	typedef std::multimap<UInt16, EventFactory> EventTable;

	// Takes the next key and enters the panel in the map; the first panel built subscribes the
	// panels' project subscriber to the add-on, which closes every panel when the project closes.
	InterfacePanel(UInt16 resourceId, bool keepSize);
	// The controls cloned; a new key; dialog id 0.
	InterfacePanel(const InterfacePanel& other);
	InterfacePanel& operator=(const InterfacePanel&) = delete;
	~InterfacePanel() override;

	virtual UInt16 GetDialogId() const;
	virtual InterfacePanel* GetParent() const;
	virtual ScreenPoint GetSize(Int16 kind) const;
	virtual void Close();
	virtual void Init();
	virtual void OnClose();
	// Deletes the controls and forgets the dialog id.
	virtual void ClearControls();
	// An item's event goes to its control's subscribers, the opening message to every control;
	// whatever no control took goes to the panel's subscribers. Answers whether a control took it.
	virtual bool HandleEvent(Event& event);

	// Only while open.
	void SetSize(const ScreenPoint& size, Int16 anchor);
	void SetMinSize(const ScreenPoint& size, Int16 kind);

	DialogControl* FindControl(Int16 item) const;
	void AddControl(DialogControl* control);
	void RemoveControl(Int16 item);
	void CreateItems(const DG::Panel& panel);
	void ReleaseItems();
	const ControlList& GetControls() const { return *controls; }

	UInt32 GetKey() const { return key; }
	UInt16 GetResourceId() const { return resourceId; }
	bool KeepsSize() const { return keepSize; }

	// Null before InitRegistry, after ReleaseRegistry and for a key no panel holds.
	static InterfacePanel* Lookup(UInt32 key);
	// The first panel in key order whose dialog id is that one.
	static InterfacePanel* FindByDialogID(UInt16 dialogId);
	// Appends the panels whose parent is the given one, in key order; true when it appended one.
	static bool CollectChildren(const InterfacePanel* parent, std::vector<InterfacePanel*>& children);
	static void RegisterEventFactory(UInt16 message, EventFactory factory);
	// The extra table's factories of the code first, then the framework's: the first event made.
	static InterfaceEvent* MakeEvent(UInt16 message, const ControlRove& link, void* messageData);
	static void InitRegistry();
	static void ReleaseRegistry();
	static bool HasRegistry();

protected:
	void SetDialogId(UInt16 id) { dialogId = id; }
	void StoreResourceId(UInt16 id) { resourceId = id; }

private:
	ControlList* controls;
	UInt32 key;
	UInt16 resourceId;
	UInt16 dialogId;
	bool keepSize;
};

}  // namespace morvanix
