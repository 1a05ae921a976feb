// The panel the host's dialog manager shows: a modal dialog that runs until it is closed, or a
// modeless dialog or palette that stays open while the user works. Every dialog message reaches
// DialogCallback, which finds the dialog by its key, turns the message into an interface event,
// lets the controls and subscribers handle it and answers the host with the reply they left in the
// event's ItemReceiver (a click's default reply is the clicked item, which closes a modal dialog).
#pragma once

#include "framework/core/text/String.h"
#include "framework/ui/events/InterfacePanel.h"
#include "platform/dg/DialogManager.h"

namespace morvanix {

class Dialog : public InterfacePanel {
public:
	Dialog(UInt16 resourceId, bool modal, bool keepSize, bool keepPosition);
	~Dialog() override;

	// A modeless dialog open now is closed; a modal one is left to the host.
	void Close() override;
	// After a click answered 1 or -1, or 2.
	virtual void OnAccept(Event& event);
	virtual void OnCancel(Event& event);

	// Modal: runs the dialog and answers the value it closed with. Modeless: opens it when needed,
	// shows it (and brings it to the front when activate is set) and answers 0.
	UInt16 Show(bool activate);
	// Modeless only: makes the host dialog when it is not open; answers whether it is open.
	bool Open();
	void Hide();
	bool IsVisible() const;
	bool IsOpen() const { return GetDialogId() != 0; }
	bool IsModal() const { return modal; }
	String GetTitle() const;
	void SetTitle(const String& title);
	ScreenPoint GetPosition(Int32 kind, Int32 second) const;
	void SetPosition(const ScreenPoint& point);
	void Redraw();
	// With reopen set, an open dialog is closed, takes the new resource and is opened again (and
	// shown again when it was visible).
	void SetResourceId(UInt16 resourceId, bool reopen);

	static Int16 DialogCallback(Int16 message, Int16 dialogId, Int16 item, DGUserData userData,
								DGMessageData messageData);

private:
	void Opened(Int16 dialogId);

	bool modal;
	bool keepPosition;
};

// A panel shown inside another dialog: the callback routes the messages of its dialog id to it.
class TabPanel : public InterfacePanel {
public:
	using InterfacePanel::InterfacePanel;
};

}  // namespace morvanix
