/*
 * Runs host dialogs and routes their messages into the framework's events. Show and Open give the
 * host the panel's key as user data; DialogCallback looks the dialog up by that key, stores the
 * host's dialog id on message 1 and then dispatches. That stored id is what IsOpen tests, so the
 * title, position and redraw calls do nothing or answer empty values before it is set.
 */
#include "framework/ui/dialogs/Dialog.h"

#include <memory>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/Callback.h"
#include "framework/ui/events/Receiver.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// The add-on's resource module is the active one for the scope; the previous one comes back after.
class OwnResources {
public:
	OwnResources() : set(HostApi::SetActiveResourceModule(&previous) == NoError) {}
	~OwnResources()
	{
		// Restores only what was really replaced; after a failed switch there is no saved module
		// to go back to.
		if (set)
			HostApi::RestoreResourceModule(previous);
	}
	OwnResources(const OwnResources&) = delete;
	OwnResources& operator=(const OwnResources&) = delete;

private:
	// Must stay declared before set: members are initialised in declaration order, so in the other
	// order this 0 would overwrite the module saved by the constructor's call.
	GSResModule previous = 0;
	bool set;
};

// Called from catch blocks inside the host's callback, so a failure while reporting is swallowed
// here rather than thrown out into the host.
void ReportError()
{
	try {
		if (Addon* addon = Addon::GetGlobal())
			addon->ReportError();
	} catch (...) {
	}
}

}  // namespace

Dialog::Dialog(UInt16 resourceId, bool modal, bool keepSize, bool keepPosition)
	: InterfacePanel(resourceId, keepSize), modal(modal), keepPosition(keepPosition)
{
}

Dialog::~Dialog()
{
	// In a destructor this reaches Dialog's own Close, not a derived override, because the derived
	// part is already gone.
	Close();
}

void Dialog::Close()
{
	if (IsOpen() && !modal) {
		const Int16 id = static_cast<Int16>(GetDialogId());
		DGModelessClose(id);
		SetDialogId(0);
	}
}

void Dialog::OnAccept(Event&)
{
}

void Dialog::OnCancel(Event&)
{
}

UInt16 Dialog::Show(bool activate)
{
	if (modal) {
		// Lives until the modal dialog has returned, so the add-on's resources stay active for its
		// whole run.
		OwnResources resources;
		return static_cast<UInt16>(
			DGModalDialog(static_cast<Int16>(GetResourceId()), &Dialog::DialogCallback, static_cast<DGUserData>(GetKey())));
	}
	if (!Open())
		return 0;
	DGShowModelessDialog(static_cast<Int16>(GetDialogId()), DG_TOP_MODAL);
	// Tested again so that a dialog closed while it was being shown is not activated with id 0.
	if (activate && IsOpen())
		DGActivateModelessDialog(static_cast<Int16>(GetDialogId()));
	return 0;
}

bool Dialog::Open()
{
	if (modal)
		return IsOpen();
	if (!IsOpen() && GetResourceId() != 0) {
		OwnResources resources;
		const Int16 id = DGModelessInit(static_cast<Int16>(GetResourceId()), &Dialog::DialogCallback,
										static_cast<DGUserData>(GetKey()), 0);
		// An id of 0 from the host leaves the dialog closed, and the return below then answers
		// false.
		SetDialogId(static_cast<UInt16>(id));
	}
	return IsOpen();
}

void Dialog::Hide()
{
	if (!modal && IsOpen())
		DGHideModelessDialog(static_cast<Int16>(GetDialogId()));
}

bool Dialog::IsVisible() const
{
	return IsOpen() && DGIsModelessDialogVisible(static_cast<Int16>(GetDialogId())) != 0;
}

String Dialog::GetTitle() const
{
	return IsOpen() ? String(DGGetDialogTitle(static_cast<Int16>(GetDialogId()))) : String();
}

void Dialog::SetTitle(const String& title)
{
	if (IsOpen())
		DGSetDialogTitle(static_cast<Int16>(GetDialogId()), title.ToUniString());
}

ScreenPoint Dialog::GetPosition(Int32 kind, Int32 second) const
{
	if (!IsOpen())
		return ScreenPoint(0, 0);
	Int16 h = 0, v = 0;
	DGGetDialogPosition(static_cast<Int16>(GetDialogId()), kind, second, &h, &v);
	return ScreenPoint(h, v);
}

void Dialog::SetPosition(const ScreenPoint& point)
{
	if (IsOpen())
		DGSetDialogPosition(static_cast<Int16>(GetDialogId()), point.mode, point.secondMode, point.h, point.v);
}

void Dialog::Redraw()
{
	if (IsOpen())
		DGRedrawDialog(static_cast<Int16>(GetDialogId()));
}

void Dialog::SetResourceId(UInt16 resourceId, bool reopen)
{
	bool wasVisible = false;
	if (reopen && IsOpen()) {
		wasVisible = IsVisible();
		Close();
	}
	// Stored after the old dialog is closed and before Open, which reads it. Without reopen, an
	// open dialog keeps running and the new id counts from the next opening.
	StoreResourceId(resourceId);
	if (reopen && resourceId != 0 && Open() && wasVisible)
		Show(true);
}

void Dialog::Opened(Int16 dialogId)
{
	// Comes first because the size, position and Init steps below may address the dialog by this
	// id; GetPosition would answer (0, 0) without it.
	SetDialogId(static_cast<UInt16>(dialogId));
	if (KeepsSize()) {
		ScreenPoint size = GetSize(2);
		size.mode = 0;
		SetSize(size, 1);
	}
	if (keepPosition) {
		ScreenPoint position = GetPosition(2, 0);
		position.mode = 0;
		SetPosition(position);
	}
	// The dialog is initialised before its child panels, so a child's Init can count on the
	// parent's having run.
	Init();
	std::vector<InterfacePanel*> children;
	if (CollectChildren(this, children)) {
		for (InterfacePanel* child : children)
			child->Init();
	}
}

Int16 Dialog::DialogCallback(Int16 message, Int16 dialogId, Int16 item, DGUserData userData, DGMessageData messageData)
{
	// The key is looked up instead of casting user data to a pointer, so a message for a panel no
	// longer registered ends with the answer 0.
	Dialog* dialog = dynamic_cast<Dialog*>(Lookup(static_cast<UInt32>(userData)));
	if (dialog == nullptr)
		return 0;
	Int16 result = 0;
	try {
		// Done before the id comparison below, so that message 1 itself already matches and is
		// dispatched as an event too.
		if (message == 1)
			dialog->Opened(dialogId);
		if (dialogId == static_cast<Int16>(dialog->GetDialogId())) {
			const ControlRove link(static_cast<UInt16>(item), dialog);
			std::unique_ptr<InterfaceEvent> event(MakeEvent(static_cast<UInt16>(message), link, messageData));
			if (event) {
				if (!dialog->modal && dynamic_cast<ActionEvent*>(event.get()) != nullptr) {
					if (Addon* addon = Addon::GetGlobal())
						addon->ResetHostState();
				}
				// A click starts with its own item number as the reply, and handlers may replace
				// it. An untouched click on item 2 gives 2 and calls OnCancel; one on item 5 gives
				// 5 and calls neither hook.
				ItemReceiver receiver(message == 4 ? item : 0);
				Callback::Attach(*event, &receiver);
				dialog->HandleEvent(*event);
				// Read before OnAccept and OnCancel run, so a reply changed inside them does not
				// reach the host.
				result = receiver.GetValue();
				if (message == 4) {
					if (result == 1 || result == -1)
						dialog->OnAccept(*event);
					else if (result == 2)
						dialog->OnCancel(*event);
				}
			}
		} else if (TabPanel* tab = dynamic_cast<TabPanel*>(FindByDialogID(static_cast<UInt16>(dialogId)))) {
			const ControlRove link(static_cast<UInt16>(item), tab);
			std::unique_ptr<InterfaceEvent> event(MakeEvent(static_cast<UInt16>(message), link, messageData));
			if (event) {
				// Clicks in a tab panel get no default reply: the answer stays 0 unless a handler
				// sets one, and the accept and cancel hooks are not called.
				ItemReceiver receiver(0);
				Callback::Attach(*event, &receiver);
				tab->HandleEvent(*event);
				result = receiver.GetValue();
			}
		}
	} catch (...) {
		// The result keeps what it held: 0 if a handler threw, or the click's reply if OnAccept or
		// OnCancel did.
		ReportError();
	}
	// The host has closed the dialog whatever its handlers did: the controls go with it.
	if (message == 3) {
		// Has its own try block so that the controls are cleared even when OnClose throws.
		try {
			dialog->OnClose();
		} catch (...) {
			ReportError();
		}
		dialog->ClearControls();
	}
	return result;
}

}  // namespace morvanix
