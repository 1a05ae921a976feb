// Controls on an open dialog: attaching, limits, settings both ways, clones, geometry calls.
#include <memory>

#include <gtest/gtest.h>

#include "framework/core/events/Subscriber.h"
#include "framework/core/settings/BooleanSetting.h"
#include "framework/core/settings/Int32Setting.h"
#include "framework/core/settings/StringSetting.h"
#include "framework/ui/dialogs/Button.h"
#include "framework/ui/dialogs/CheckboxControl.h"
#include "framework/ui/dialogs/Dialog.h"
#include "framework/ui/dialogs/EditText.h"
#include "framework/ui/dialogs/StaticText.h"
#include "platform/dg/Items.h"
#include "tests/ui/DialogFixture.h"

namespace {
namespace dialog_control_test {

namespace {

using morvanix::ControlRove;
using morvanix::String;

// Exercises controls on a dialog that is really open in the headless dialog manager. The fixture
// installs a four-item layout under this id and opens the panel from it; the tests then make
// controls bound to an item number and the panel, and check them through their own getters, the
// panel's list or the host item. Controls made with a raw new join the panel and are left to it,
// while clones and unattached ones are held by the test.
constexpr Int16 PanelId = 7101;

class Panel : public morvanix::Dialog {
public:
	Panel() : Dialog(PanelId, false, false, false) {}
};

class DialogControlTest : public uitest::DialogFixture {
protected:
	DialogControlTest()
	{
		using K = DG::ItemKind;
		// Installed before Open, which needs the layout for this id. Item numbers follow this list
		// from 1: static text 1, button 2, check box 3, edit text 4.
		uitest::Install(uitest::Layout(PanelId, {K::StaticText, K::Button, K::CheckBox, K::EditText}));
		panel.Open();
	}

	// Being a member of the derived fixture, the panel is destroyed before the base destructor
	// removes the add-on, the registry and the dialogs.
	Panel panel;
};

TEST_F(DialogControlTest, ControlsJoinTheirPanelOnceAndOnlyWithAnItem)
{
	morvanix::StaticText* text = new morvanix::StaticText(ControlRove(1, &panel));
	EXPECT_EQ(panel.FindControl(1), text);
	// Neither of the next two joins: one has a panel but no item, the other an item but no panel.
	// The count therefore stays at 1, and the test has to own them.
	std::unique_ptr<morvanix::Button> loose(new morvanix::Button(ControlRove(ControlRove::NoItem, &panel)));
	std::unique_ptr<morvanix::Button> orphan(new morvanix::Button(ControlRove(2, nullptr)));
	EXPECT_EQ(panel.GetControls().GetCount(), 1u);
	// Attach gives the panel-less one the panel and its item: the panel takes it.
	morvanix::Button* button = orphan.release();
	EXPECT_EQ(button->Attach(ControlRove(2, &panel)), &panel);
	EXPECT_EQ(panel.FindControl(2), button);
	// Once attached, a control keeps its place: another Attach just answers the present panel, and
	// SetItemId(4) leaves the item at 2.
	EXPECT_EQ(button->Attach(ControlRove(4, nullptr)), &panel);
	button->SetItemId(4);
	EXPECT_EQ(button->GetItemId(), 2);
	EXPECT_EQ(panel.GetControls().GetCount(), 2u);
	panel.RemoveControl(2);
	EXPECT_EQ(panel.FindControl(2), nullptr);
	panel.RemoveControl(9);
}

TEST_F(DialogControlTest, SettingsGoBothWaysWithinTheLimits)
{
	morvanix::StaticText* text = new morvanix::StaticText(ControlRove(1, &panel));
	morvanix::Button* button = new morvanix::Button(ControlRove(2, &panel));
	morvanix::CheckboxControl* box = new morvanix::CheckboxControl(ControlRove(3, &panel));
	// Without explicit limits only the index pair (0, 0) is inside, so a 1 in either place gives
	// no setting.
	EXPECT_EQ(text->MakeSetting(1, 0), nullptr);
	EXPECT_EQ(text->MakeSetting(0, 1), nullptr);
	std::unique_ptr<morvanix::Setting> shown(text->MakeSetting(0, 0));
	String read;
	EXPECT_EQ(shown->GetText(read), "item 1");
	text->LoadFromSetting(morvanix::StringSetting(String("loaded")), 0, 0);
	EXPECT_EQ(text->GetText(), "loaded");
	// An index outside the limits makes the load a no-op, and the earlier text stays.
	text->LoadFromSetting(morvanix::StringSetting(String("outside")), 1, 0);
	EXPECT_EQ(text->GetText(), "loaded");

	std::unique_ptr<morvanix::Setting> zero(button->MakeSetting(0, 0));
	// Starts at 5 so that the expected 0 cannot be mistaken for what the variable already held.
	Int32 number = 5;
	EXPECT_EQ(zero->GetInt32(number), 0);
	button->SetText(String("Go"), 0, 0);
	button->SetText(String("No"), 0, 1);
	EXPECT_EQ(button->GetText(0, 0), "Go");
	EXPECT_EQ(button->GetText(1, 0), "");
	button->SetImageId(12, 0, 0);
	EXPECT_EQ(button->GetImageId(0, 0), 12);
	EXPECT_EQ(button->GetImageId(0, 1), 0);

	// Any nonzero number checks the box, negative ones too: 7 and -1 give true, 0 gives false.
	for (const auto& c : {std::make_pair(7, true), std::make_pair(0, false), std::make_pair(-1, true)}) {
		box->LoadFromSetting(morvanix::Int32Setting(c.first), 0, 0);
		EXPECT_EQ(box->GetValue(0, 0), c.second) << c.first;
		std::unique_ptr<morvanix::Setting> state(box->MakeSetting(0, 0));
		EXPECT_EQ(state->GetInt32(number) != 0, c.second);
	}
	box->SetValue(true, 0, 0);
	EXPECT_FALSE(box->GetValue(1, 0));
	// A limit is a count, so 0 admits no index. The result is read from the dialog manager because
	// the box's own getter is bound by the same limits.
	box->SetLimits(0, 0);
	box->SetValue(false, 0, 0);
	// Limits of (0, 0) leave no index pair inside: the value stays.
	EXPECT_EQ(DGGetItemValLong(static_cast<Int16>(panel.GetDialogId()), 3), 1);
}

TEST_F(DialogControlTest, ClonesKeepItemAndLimitsButNotSubscribersAndCheckBoxesLoseTheirHostItem)
{
	morvanix::Button* button = new morvanix::Button(ControlRove(2, &panel), 3, 2);
	morvanix::CheckboxControl* box = new morvanix::CheckboxControl(ControlRove(3, &panel));
	morvanix::EditText* edit = new morvanix::EditText(ControlRove(4, &panel));
	struct Silent : morvanix::Subscriber {
		void GetEventSpecs(morvanix::EventSpecList&) const override {}
		bool Dispatch(morvanix::Event&) override { return false; }
	} silent;
	button->Subscribe(&silent);
	// Gives the controls their host items; the clones below are compared by whether they share
	// them.
	panel.CreateItems(DG::Panel(static_cast<Int16>(panel.GetDialogId())));
	ASSERT_TRUE(button->GetHostItem());
	std::unique_ptr<morvanix::Button> buttonCopy(button->Clone());
	EXPECT_EQ(buttonCopy->GetItemId(), 2);
	EXPECT_EQ(buttonCopy->GetFirstLimit(), 3);
	EXPECT_EQ(buttonCopy->GetSecondLimit(), 2);
	EXPECT_EQ(buttonCopy->GetEntryCount(), 0u);
	EXPECT_EQ(button->GetEntryCount(), 1u);
	EXPECT_EQ(buttonCopy->GetHostItem(), button->GetHostItem());
	std::unique_ptr<morvanix::EditText> editCopy(edit->Clone());
	EXPECT_EQ(editCopy->GetHostItem(), edit->GetHostItem());
	std::unique_ptr<morvanix::CheckboxControl> boxCopy(box->Clone());
	EXPECT_FALSE(boxCopy->GetHostItem());
	EXPECT_TRUE(box->GetHostItem());
	// Three clones exist by now, yet the panel still counts only its own controls: cloning does
	// not join.
	EXPECT_EQ(panel.GetControls().GetCount(), 3u);
	// A copied panel clones every control.
	Panel copy(panel);
	EXPECT_EQ(copy.GetControls().GetCount(), 3u);
	EXPECT_EQ(copy.GetKey(), panel.GetKey() + 1);
	EXPECT_EQ(copy.GetDialogId(), 0);
	// Clears the host items of the panel's own controls only; the button's clone is not in its
	// list and keeps the one it copied.
	panel.ReleaseItems();
	EXPECT_FALSE(button->GetHostItem());
	EXPECT_TRUE(buttonCopy->GetHostItem());
	// The subscriber is a local and dies before the panel and its button, so the subscription must
	// end here.
	button->Unsubscribe(&silent);
}

TEST_F(DialogControlTest, GeometryMovesAndGrowsTheItem)
{
	morvanix::Button* button = new morvanix::Button(ControlRove(2, &panel));
	// The button is the second item of the layout, hence left edge 20 and width 10.
	EXPECT_EQ(button->GetPosition().h, 20);
	EXPECT_EQ(button->GetSize().h, 10);
	button->Move(morvanix::ScreenPoint(50, 60));
	// Grow sets the size and does not add to it: from (50, 60), 30 by 40 ends at (80, 100), where
	// adding to the old 10 by 10 would end at (90, 110).
	button->Grow(morvanix::ScreenPoint(30, 40));
	morvanix::ScreenRect rect = button->GetRect();
	EXPECT_EQ(rect.first.h, 50);
	EXPECT_EQ(rect.first.v, 60);
	EXPECT_EQ(rect.second.h, 80);
	EXPECT_EQ(rect.second.v, 100);
	Int32 written[4] = {};
	rect.Write(written);
	// Written with the vertical value first: index 0 is the top, 60, and index 3 the right edge,
	// 80.
	EXPECT_EQ(written[0], 60);
	EXPECT_EQ(written[3], 80);
	button->SetRect(morvanix::ScreenRect(morvanix::ScreenPoint(1, 2), morvanix::ScreenPoint(11, 22)));
	EXPECT_EQ(button->GetWidth(), 10);
	EXPECT_EQ(button->GetHeight(), 20);
	EXPECT_EQ(button->GetPosition().v, 2);
	button->SetWidth(15);
	button->MoveBy(morvanix::ScreenPoint(1, 1));
	// Left 1 plus width 15 gives a right edge of 16, and the move by 1 makes it 17.
	EXPECT_EQ(button->GetRect().second.h, 17);
	button->SetEnabled(false);
	button->SetVisible(false);
	EXPECT_FALSE(button->IsEnabled());
	EXPECT_FALSE(button->IsVisible());
	button->SetEnabled(true);
	EXPECT_TRUE(button->IsEnabled());
}

}  // namespace

}  // namespace dialog_control_test
}  // namespace
