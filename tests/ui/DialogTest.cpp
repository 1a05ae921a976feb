// Dialogs on the headless dialog manager: the callback's routing and answers, modal and modeless
// life, the per-callback reset, exceptions, and the panels' registry and project closer.
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "framework/core/events/Callback.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/events/Subscriber.h"
#include "framework/ui/events/ActionSubscriber.h"
#include "framework/ui/dialogs/Button.h"
#include "framework/ui/dialogs/Dialog.h"
#include "framework/ui/events/InterfaceEvent.h"
#include "framework/ui/events/Message.h"
#include "tests/ui/DialogFixture.h"

namespace {
namespace dialog_test {

namespace {

using DGTest::DialogAct;
using morvanix::ControlRove;

constexpr Int16 ModalId = 7001;
constexpr Int16 ModelessId = 7002;

class TestDialog : public morvanix::Dialog {
public:
	TestDialog(Int16 resource, bool modal) : Dialog(static_cast<UInt16>(resource), modal, false, false) {}

	void Init() override
	{
		++inits;
		new morvanix::Button(ControlRove(2, this));
		new morvanix::Button(ControlRove(3, this));
	}
	void OnClose() override { ++closes; }
	void OnAccept(morvanix::Event&) override { ++accepts; }
	void OnCancel(morvanix::Event&) override { ++cancels; }

	int inits = 0;
	int closes = 0;
	int accepts = 0;
	int cancels = 0;
};

// Answers a click with a fixed reply (or none), or throws.
class Replier : public morvanix::ActionSubscriber {
public:
	bool Handle(morvanix::ActionEvent& event) override
	{
		++calls;
		items.push_back(event.GetItemId());
		if (throws)
			throw std::runtime_error("handler failed");
		if (answers)
			morvanix::Callback(event).Invoke(0, boost::shared_ptr<morvanix::Message>(new morvanix::ItemMessage(reply)));
		return true;
	}
	bool answers = false;
	bool throws = false;
	Int16 reply = 0;
	int calls = 0;
	std::vector<Int16> items;
};

class DialogTest : public uitest::DialogFixture {
protected:
	DialogTest()
	{
		using K = DG::ItemKind;
		uitest::Install(uitest::Layout(ModalId, {K::Button, K::Button, K::Button}));
		uitest::Install(uitest::Layout(ModelessId, {K::Button, K::Button, K::Button}));
	}
};

TEST_F(DialogTest, ClickAnswersDecideWhetherAModalDialogCloses)
{
	const struct {
		bool answers;
		Int16 reply;
		Int16 item;
		UInt16 shown;
		int accepts;
		int cancels;
	} cases[] = {
		// No reply: the clicked item closes it (item 2 is then the cancel answer).
		{false, 0, 3, 3, 0, 0},
		{false, 0, 2, 2, 0, 1},
		{true, 1, 3, 1, 1, 0},
		{true, -1, 3, 65535, 1, 0},
		{true, 2, 3, 2, 0, 1},
	};
	for (const auto& c : cases) {
		TestDialog dialog(ModalId, true);
		Replier replier;
		replier.answers = c.answers;
		replier.reply = c.reply;
		dialog.Subscribe(&replier);
		// Item 2's control has no subscriber; the panel's replier answers.
		DGTest::QueueDialogAct(ModalId, Act(DialogAct::Click, c.item));
		EXPECT_EQ(dialog.Show(true), c.shown) << "reply " << c.reply;
		EXPECT_EQ(dialog.accepts, c.accepts);
		EXPECT_EQ(dialog.cancels, c.cancels);
		EXPECT_EQ(dialog.inits, 1);
		EXPECT_EQ(dialog.closes, 1);
		EXPECT_FALSE(dialog.IsOpen());
		EXPECT_TRUE(dialog.GetControls().IsEmpty());
	}
	EXPECT_TRUE(DGTest::DialogFailures().empty());
}

TEST_F(DialogTest, AZeroReplyKeepsTheModalDialogOpenUntilTheNextClick)
{
	TestDialog dialog(ModalId, true);
	Replier replier;
	replier.answers = true;
	dialog.Subscribe(&replier);
	DGTest::QueueDialogAct(ModalId, Act(DialogAct::Click, 3));
	DGTest::QueueDialogAct(ModalId, Act(DialogAct::Click, 1));
	replier.reply = 0;
	// The second click gets the same zero reply: the dialog stays, then runs out of acts and closes
	// with 0, which the manager counts as a failure.
	EXPECT_EQ(dialog.Show(true), 0);
	EXPECT_EQ(replier.calls, 2);
	EXPECT_EQ(DGTest::DialogFailures().size(), 1u);
}

TEST_F(DialogTest, ItemEventsGoToTheirControlThenThePanel)
{
	TestDialog dialog(ModalId, true);
	Replier panelSide;
	dialog.Subscribe(&panelSide);
	Replier onButton;
	onButton.answers = true;
	onButton.reply = 0;
	DGTest::QueueDialogAct(ModalId, Act(DialogAct::Click, 3));
	DGTest::QueueDialogAct(ModalId, Act(DialogAct::Click, 1));
	// Subscribed at Init time through a hook: the control of item 3 is made in Init.
	struct Hooked : TestDialog {
		using TestDialog::TestDialog;
		void Init() override
		{
			TestDialog::Init();
			FindControl(3)->Subscribe(subscriber);
		}
		Replier* subscriber = nullptr;
	} hooked(ModalId, true);
	hooked.subscriber = &onButton;
	hooked.Subscribe(&panelSide);
	EXPECT_EQ(hooked.Show(true), 1);
	// Item 3's control took the click (answering 0, so the dialog stayed); the panel still heard it,
	// and item 1, which has no control, went to the panel alone.
	EXPECT_EQ(onButton.items, std::vector<Int16>({3}));
	EXPECT_EQ(panelSide.items, std::vector<Int16>({3, 1}));
}

// Throws when the dialog hears its closing message (3).
class CloseThrower : public morvanix::Subscriber {
public:
	void GetEventSpecs(morvanix::EventSpecList& specs) const override
	{
		specs.push_back(morvanix::EventSpec(morvanix::InterfaceEvent::Class, morvanix::DialogEvent::EventCode));
	}
	bool Dispatch(morvanix::Event& event) override
	{
		auto* dialogEvent = dynamic_cast<morvanix::DialogEvent*>(&event);
		if (dialogEvent == nullptr || dialogEvent->GetMessage() != 3)
			return false;
		++calls;
		throw std::runtime_error("closing failed");
	}
	int calls = 0;
};

TEST_F(DialogTest, AThrowingHandlerGivesOneReportAndTheDialogStillCloses)
{
	// A click handler throws: one report, the click answers 0 and the dialog stays open. Then the
	// handler of the closing message throws: one more report, and the dialog closes all the same,
	// its OnClose run and its controls gone.
	TestDialog dialog(ModalId, true);
	Replier replier;
	replier.throws = true;
	CloseThrower thrower;
	dialog.Subscribe(&replier);
	dialog.Subscribe(&thrower);
	DGTest::QueueDialogAct(ModalId, Act(DialogAct::Click, 2));
	DGTest::QueueDialogAct(ModalId, Act(DialogAct::CloseBox, 0));
	EXPECT_EQ(dialog.Show(true), 0);
	EXPECT_EQ(replier.calls, 1);
	EXPECT_EQ(thrower.calls, 1);
	EXPECT_EQ(addon_->errors, 2);
	EXPECT_EQ(dialog.closes, 1);
	EXPECT_FALSE(dialog.IsOpen());
	EXPECT_EQ(dialog.FindControl(2), nullptr);
	EXPECT_EQ(dialog.FindControl(3), nullptr);
	EXPECT_EQ(DGTest::OpenDialogCount(), 0u);

	// A modeless dialog whose closing handler throws, closed by a click on an item without an
	// answer: closed, its controls gone, one report; it opens again with fresh controls.
	addon_->errors = 0;
	TestDialog palette(ModelessId, false);
	CloseThrower paletteThrower;
	palette.Subscribe(&paletteThrower);
	ASSERT_TRUE(palette.Open());
	ASSERT_NE(palette.FindControl(2), nullptr);
	EXPECT_TRUE(DGTest::Perform(static_cast<Int16>(palette.GetDialogId()), Act(DialogAct::Click, 2)));
	EXPECT_EQ(paletteThrower.calls, 1);
	EXPECT_EQ(addon_->errors, 1);
	EXPECT_FALSE(palette.IsOpen());
	EXPECT_EQ(palette.closes, 1);
	EXPECT_EQ(palette.FindControl(2), nullptr);
	ASSERT_TRUE(palette.Open());
	EXPECT_EQ(palette.inits, 2);
	EXPECT_NE(palette.FindControl(2), nullptr);
	palette.Close();
	EXPECT_EQ(DGTest::OpenDialogCount(), 0u);
}

TEST_F(DialogTest, ModelessActionsResetTheHostStateAndModalOnesDoNot)
{
	TestDialog modal(ModalId, true);
	DGTest::QueueDialogAct(ModalId, Act(DialogAct::Click, 2));
	modal.Show(true);
	EXPECT_EQ(addon_->resets, 0);

	TestDialog palette(ModelessId, false);
	Replier replier;
	replier.answers = true;
	palette.Subscribe(&replier);
	EXPECT_TRUE(palette.Open());
	EXPECT_FALSE(palette.IsVisible());
	palette.Show(true);
	EXPECT_TRUE(palette.IsVisible());
	EXPECT_EQ(DGTest::FrontDialog(), static_cast<Int16>(palette.GetDialogId()));
	EXPECT_TRUE(DGTest::Perform(static_cast<Int16>(palette.GetDialogId()), Act(DialogAct::Click, 2)));
	EXPECT_EQ(addon_->resets, 1);
	EXPECT_TRUE(palette.IsOpen());
	// A double click is an action too; a change is not.
	DGTest::Perform(static_cast<Int16>(palette.GetDialogId()), Act(DialogAct::DoubleClick, 2));
	EXPECT_EQ(addon_->resets, 2);
	// No handler answer: the default reply (the item) closes the modeless dialog.
	replier.answers = false;
	DGTest::Perform(static_cast<Int16>(palette.GetDialogId()), Act(DialogAct::Click, 3));
	EXPECT_FALSE(palette.IsOpen());
	EXPECT_EQ(palette.closes, 1);
	EXPECT_EQ(DGTest::OpenDialogCount(), 0u);
}

TEST_F(DialogTest, ModelessStateCallsDoNothingWhileClosed)
{
	TestDialog palette(ModelessId, false);
	palette.SetTitle("never");
	palette.SetPosition(morvanix::ScreenPoint(5, 5));
	palette.Redraw();
	EXPECT_EQ(palette.GetTitle(), "");
	EXPECT_EQ(palette.GetPosition(2, 0).h, 0);
	palette.Show(false);
	EXPECT_EQ(palette.GetTitle(), "Test 7002");
	palette.SetTitle("Palette");
	EXPECT_EQ(palette.GetTitle(), "Palette");
	palette.SetMinSize(morvanix::ScreenPoint(250, 150), 1);
	palette.SetSize(morvanix::ScreenPoint(100, 400), 1);
	EXPECT_EQ(palette.GetSize(1).h, 250);
	EXPECT_EQ(palette.GetSize(1).v, 400);
	palette.Hide();
	EXPECT_FALSE(palette.IsVisible());
	EXPECT_TRUE(palette.IsOpen());
	palette.Close();
	EXPECT_FALSE(palette.IsOpen());
	EXPECT_EQ(palette.closes, 1);
}

TEST_F(DialogTest, CloseDoesNotEndAModalDialog)
{
	struct SelfClosing : TestDialog {
		using TestDialog::TestDialog;
		void Init() override
		{
			TestDialog::Init();
			Close();
			stillOpen = IsOpen();
		}
		bool stillOpen = false;
	} dialog(ModalId, true);
	DGTest::QueueDialogAct(ModalId, Act(DialogAct::Click, 1));
	EXPECT_EQ(dialog.Show(true), 1);
	EXPECT_TRUE(dialog.stillOpen);
}

TEST_F(DialogTest, KeysCountFromOneAndTheProjectCloseClosesEveryPanel)
{
	TestDialog first(ModelessId, false);
	TestDialog second(ModelessId, false);
	EXPECT_EQ(second.GetKey(), first.GetKey() + 1);
	EXPECT_EQ(morvanix::InterfacePanel::Lookup(first.GetKey()), &first);
	EXPECT_EQ(morvanix::InterfacePanel::Lookup(9999), nullptr);
	first.Show(true);
	second.Show(true);
	EXPECT_EQ(morvanix::InterfacePanel::FindByDialogID(second.GetDialogId()), &second);
	morvanix::ProjectEvent saved(8);
	addon_->Publish(saved);
	EXPECT_TRUE(first.IsOpen());
	// Panels whose Close deletes itself, deletes a panel not yet walked, or makes a new panel: the
	// walk goes over the keys registered when it began and looks each one up again, so a deleted
	// panel is skipped, a new one is left alone, and every other panel is still closed.
	struct SelfDeleting : TestDialog {
		using TestDialog::TestDialog;
		void Close() override
		{
			TestDialog::Close();
			delete this;
		}
	};
	struct Deleting : TestDialog {
		using TestDialog::TestDialog;
		void Close() override
		{
			TestDialog::Close();
			delete victim;
			victim = nullptr;
		}
		TestDialog* victim = nullptr;
	};
	struct Victim : TestDialog {
		using TestDialog::TestDialog;
		void Close() override
		{
			*closed = true;
			TestDialog::Close();
		}
		bool* closed = nullptr;
	};
	struct Making : TestDialog {
		using TestDialog::TestDialog;
		void Close() override
		{
			TestDialog::Close();
			made = new TestDialog(ModelessId, false);
			made->Show(true);
		}
		TestDialog* made = nullptr;
	};
	SelfDeleting* selfDeleting = new SelfDeleting(ModelessId, false);
	selfDeleting->Show(true);
	Deleting* deleting = new Deleting(ModelessId, false);
	deleting->Show(true);
	bool victimClosed = false;
	Victim* victim = new Victim(ModelessId, false);
	victim->closed = &victimClosed;
	victim->Show(true);
	deleting->victim = victim;
	Making making(ModelessId, false);
	making.Show(true);
	TestDialog last(ModelessId, false);
	last.Show(true);
	const UInt32 lastKey = last.GetKey();
	morvanix::ProjectEvent closed(32);
	addon_->Publish(closed);
	EXPECT_FALSE(first.IsOpen());
	EXPECT_FALSE(second.IsOpen());
	EXPECT_EQ(first.closes, 1);
	EXPECT_EQ(deleting->victim, nullptr);
	EXPECT_FALSE(victimClosed);
	EXPECT_FALSE(deleting->IsOpen());
	EXPECT_FALSE(making.IsOpen());
	EXPECT_FALSE(last.IsOpen());
	EXPECT_EQ(last.closes, 1);
	ASSERT_NE(making.made, nullptr);
	EXPECT_GT(making.made->GetKey(), lastKey);
	EXPECT_TRUE(making.made->IsOpen());
	EXPECT_EQ(DGTest::OpenDialogCount(), 1u);
	delete making.made;
	delete deleting;
	EXPECT_EQ(DGTest::OpenDialogCount(), 0u);
}

TEST_F(DialogTest, AMessageForAnUnknownKeyIsAnsweredWithZero)
{
	EXPECT_EQ(morvanix::Dialog::DialogCallback(4, 1, 1, 12345, nullptr), 0);
	morvanix::InterfacePanel::ReleaseRegistry();
	EXPECT_EQ(morvanix::InterfacePanel::Lookup(1), nullptr);
	EXPECT_EQ(morvanix::Dialog::DialogCallback(4, 1, 1, 1, nullptr), 0);
	morvanix::InterfacePanel::InitRegistry();
}

}  // namespace

}  // namespace dialog_test
}  // namespace
