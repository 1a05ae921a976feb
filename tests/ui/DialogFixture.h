// Dialogs over the headless dialog manager: the interface registries made, a test add-on as the
// global (counting error reports and per-callback resets), layouts put in the add-on's resources.
#pragma once

#include <string>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/host/Host.h"
#include "framework/ui/events/InterfacePanel.h"
#include "platform/dg/DialogLayout.h"
#include "platform/dg/DialogManager.h"
#include "platform/win/Resources.h"
#include "sim/host/session/SimHostFixture.h"

namespace uitest {

// Sets up what a dialog needs to run without a screen. Layout and Install turn a list of item
// kinds into an encoded resource that a dialog finds by its id, so they come before opening it.
// DialogFixture makes the interface registry and puts a counting add-on in the global slot, then
// undoes both and clears the process-wide dialogs, resources and host state.
class CountingAddon : public morvanix::Addon {
public:
	morvanix::ProductDescription GetProduct() const override { return {morvanix::String("UI Test")}; }
	morvanix::String GetVersionText() const override { return morvanix::String("1.0"); }
	UInt32 QueryWord(UInt32) const override { return 0; }
	void ReportError() override { ++errors; }
	// Counts the call and still runs the base reset, unlike ReportError, which only counts.
	void ResetHostState() override
	{
		++resets;
		Addon::ResetHostState();
	}

	int errors = 0;
	int resets = 0;
};

// A layout of the given items, each 10 x 10 in a row.
inline DG::DialogLayout Layout(Int16 id, std::initializer_list<DG::ItemKind> kinds)
{
	DG::DialogLayout layout;
	layout.id = id;
	layout.title = "Test " + std::to_string(id);
	layout.left = 40;
	layout.top = 40;
	layout.width = 300;
	layout.height = 200;
	layout.resizable = true;
	Int16 left = 0;
	for (DG::ItemKind kind : kinds) {
		DG::LayoutItem item;
		item.kind = kind;
		item.left = left;
		item.top = 10;
		item.width = 10;
		item.height = 10;
		// The size is read before the push, so the first item is "item 1", matching its item
		// number.
		item.text = "item " + std::to_string(layout.items.size() + 1);
		layout.items.push_back(item);
		// A step of 20 with items 10 wide: left edges 0, 20, 40 and so on.
		left = static_cast<Int16>(left + 20);
	}
	return layout;
}

inline void Install(const DG::DialogLayout& layout)
{
	zelwin::AddonResources::Add("DLGH", layout.id, layout.Encode());
}

class DialogFixture : public sim::SimHostTest {
protected:
	DialogFixture()
	{
		DGTest::ClearDialogs();
		morvanix::InterfacePanel::InitRegistry();
		addon_ = new CountingAddon;
		morvanix::Addon::SetGlobal(addon_);
	}
	~DialogFixture() override
	{
		// The global is emptied before the delete, so it never points at a destroyed add-on.
		morvanix::Addon::SetGlobal(nullptr);
		delete addon_;
		morvanix::InterfacePanel::ReleaseRegistry();
		DGTest::ClearDialogs();
		zelwin::AddonResources::Clear();
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}

	static DGTest::DialogAct Act(DGTest::DialogAct::Kind kind, Int16 item)
	{
		DGTest::DialogAct act;
		act.kind = kind;
		act.item = item;
		return act;
	}

	// Owned by the fixture: made in the constructor, deleted in the destructor.
	CountingAddon* addon_;
};

}  // namespace uitest
