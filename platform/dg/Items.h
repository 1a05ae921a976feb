// The dialog manager's object face: a panel (an open dialog) and the item objects made on it,
// which act on their item through the dialog manager's item calls, and the panel's resize event.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/UniString.h"

namespace DG {

class Panel {
public:
	explicit Panel(Int16 dialogId) : dialogId(dialogId) {}
	Int16 GetId() const { return dialogId; }

private:
	Int16 dialogId;
};

class Item {
public:
	Item(const Panel& panel, Int16 item) : dialogId(panel.GetId()), item(item) {}
	virtual ~Item() = default;

	Int16 GetPanelId() const { return dialogId; }
	Int16 GetId() const { return item; }
	bool IsEnabled() const;
	void Enable();
	void Disable();

protected:
	Int16 dialogId;
	Int16 item;
};

class Button : public Item {
public:
	using Item::Item;
	GS::UniString GetText() const;
	void SetText(const GS::UniString& text);
};

class TextEdit : public Item {
public:
	using Item::Item;
	GS::UniString GetText() const;
	void SetText(const GS::UniString& text);
};

class CheckBox : public Item {
public:
	using Item::Item;
	bool IsChecked() const;
	void SetState(bool checked);
};

// A resize of a panel as the object face reports it.
class PanelResizeEvent {
public:
	PanelResizeEvent(bool userResize, Int16 horizontal, Int16 vertical)
		: userResize(userResize), horizontal(horizontal), vertical(vertical)
	{
	}
	bool IsUserResize() const { return userResize; }
	Int16 GetHorizontalChange() const { return horizontal; }
	Int16 GetVerticalChange() const { return vertical; }

private:
	bool userResize;
	Int16 horizontal;
	Int16 vertical;
};

}  // namespace DG
