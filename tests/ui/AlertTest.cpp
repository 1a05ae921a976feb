// Alerts: what each kind shows (icon, title, texts, buttons) and what it answers, with the
// framework's texts served by the stand-in host.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/ui/dialogs/Alert.h"
#include "platform/dg/Alert.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace alert_test {

namespace {

using morvanix::String;

// Runs the framework's alert kinds against a headless alert manager that records what was shown
// and gives back answers queued beforehand. The fixture serves six framework texts; a test then
// makes an alert, queues an answer where the button matters, calls Show and compares the newest
// record. That record is static and outlives a test, so the fixture clears it both before and
// after.
class AlertTest : public sim::SimHostTest {
protected:
	AlertTest()
	{
		SetFrameworkTexts({"Notification", "Warning", "Error", "Confirmation", "OK", "Cancel"});
		DGTest::ClearAlerts();
	}
	~AlertTest() override { DGTest::ClearAlerts(); }

	// Position counts here: the first four texts are default titles, the last two the OK and
	// Cancel captions. A call replaces the whole list, so a test can override what the constructor
	// set.
	void SetFrameworkTexts(std::vector<std::string> texts)
	{
		host_.Store().SetStringList(host_.Store().AddonModule(), morvanix::Alert::FrameworkTexts, std::move(texts));
	}
	static const DGTest::ShownAlert& Last()
	{
		return DGTest::ShownAlerts().back();
	}
	// Pass three buttons, with "" for one not shown, because the loop reads indexes 0 to 2
	// whatever the vector's size. The empty check must precede Last(), whose back() needs an
	// element.
	static void ExpectShown(Int16 kind, const std::string& title, const std::string& text,
							const std::vector<std::string>& buttons)
	{
		ASSERT_FALSE(DGTest::ShownAlerts().empty());
		const DGTest::ShownAlert& alert = Last();
		EXPECT_EQ(alert.kind, kind);
		EXPECT_EQ(alert.title, title);
		EXPECT_EQ(alert.largeText, text);
		EXPECT_EQ(alert.smallText, "");
		for (std::size_t i = 0; i < 3; ++i)
			EXPECT_EQ(alert.buttons[i], buttons[i]) << "button " << i + 1;
	}
};

TEST_F(AlertTest, OneButtonKindsShowTheirIconAndDefaultTitleAndAnswerZeroForAnyButton)
{
	struct Case {
		const char* name;
		morvanix::Alert* (*make)(const String& title);
		Int16 kind;
		const char* defaultTitle;
	};
	const Case cases[] = {
		{"error", [](const String& t) -> morvanix::Alert* { return new morvanix::ErrorAlert(t); }, -1, "Error"},
		{"warning", [](const String& t) -> morvanix::Alert* { return new morvanix::WarnAlert(t); }, -2, "Warning"},
		{"notify", [](const String& t) -> morvanix::Alert* { return new morvanix::NotifyAlert(t); }, -3,
		 "Notification"},
		{"confirm", [](const String& t) -> morvanix::Alert* { return new morvanix::ConfirmAlert(t); }, -2,
		 "Confirmation"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		for (Int16 button : {1, 2, 3}) {
			std::unique_ptr<morvanix::Alert> alert(c.make(String("")));
			EXPECT_STREQ(alert->GetTitle().CStr(), c.defaultTitle);
			// Even with 2 or 3 queued, Show has to give 0: these kinds do not tell the caller
			// which button was pressed.
			DGTest::QueueAlertAnswer(button);
			EXPECT_EQ(alert->Show(String("m")), 0);
			ExpectShown(c.kind, c.defaultTitle, "m", {"OK", "", ""});
		}
		std::unique_ptr<morvanix::Alert> titled(c.make(String("Mine")));
		titled->Show(String("text"));
		ExpectShown(c.kind, "Mine", "text", {"OK", "", ""});
	}
}

TEST_F(AlertTest, ConfirmDefaultsItsButtonsAtEachShowAndAnswersTheButton)
{
	morvanix::ConfirmAlert alert{String("")};
	DGTest::QueueAlertAnswer(1);
	EXPECT_EQ(alert.Show(String("Go?"), String(""), String("")), 1);
	ExpectShown(-2, "Confirmation", "Go?", {"OK", "Cancel", ""});
	DGTest::QueueAlertAnswer(2);
	EXPECT_EQ(alert.Show(String("Go?"), String("Yes"), String("")), 2);
	ExpectShown(-2, "Confirmation", "Go?", {"Yes", "Cancel", ""});
	// Nothing is queued for this call and the answer is 1. The first caption is OK again, so the
	// Yes of the call before was not kept.
	EXPECT_EQ(alert.Show(String("Go?"), String(""), String("No")), 1);
	ExpectShown(-2, "Confirmation", "Go?", {"OK", "No", ""});
}

TEST_F(AlertTest, TheOneButtonIsTheLiteralOkWhileConfirmTakesTheListItem)
{
	SetFrameworkTexts({"Notification", "Warning", "Error", "Confirmation", "Okay", "Cancel"});
	morvanix::ErrorAlert error{String("")};
	error.Show(String("m"));
	ExpectShown(-1, "Error", "m", {"OK", "", ""});
	morvanix::ConfirmAlert confirm{String("")};
	confirm.Show(String("m"), String(""), String(""));
	ExpectShown(-2, "Confirmation", "m", {"Okay", "Cancel", ""});
	// With all four texts empty, only the first button falls back to the list (Okay); the title
	// and the other two buttons stay empty.
	morvanix::CustomAlert custom(String(""), String(""), String(""), String(""));
	custom.Show(String("m"));
	ExpectShown(-2, "", "m", {"Okay", "", ""});
}

TEST_F(AlertTest, CustomKeepsItsTitleAndSecondAndThirdTextsAndAnswersTheButton)
{
	morvanix::CustomAlert empty(String(""), String(""), String("B"), String(""));
	EXPECT_STREQ(empty.GetTitle().CStr(), "");
	DGTest::QueueAlertAnswer(2);
	EXPECT_EQ(empty.Show(String("m")), 2);
	ExpectShown(-2, "", "m", {"OK", "B", ""});

	// The answer is the button's position, so C gives 3 although the second place is empty.
	morvanix::CustomAlert three(String("T"), String("A"), String(""), String("C"));
	DGTest::QueueAlertAnswer(3);
	EXPECT_EQ(three.Show(String("m")), 3);
	ExpectShown(-2, "T", "m", {"A", "", "C"});
}

TEST_F(AlertTest, WithoutTheFrameworkTextsTitlesAndButtonsStayEmpty)
{
	// Emptied before the alerts are made, since the default title is already read right after
	// construction.
	host_.Store().SetStringList(host_.Store().AddonModule(), morvanix::Alert::FrameworkTexts, {});
	morvanix::WarnAlert warn{String("")};
	EXPECT_STREQ(warn.GetTitle().CStr(), "");
	morvanix::ConfirmAlert confirm{String("")};
	confirm.Show(String("m"), String(""), String(""));
	ExpectShown(-2, "", "m", {"", "", ""});
}

}  // namespace

}  // namespace alert_test
}  // namespace
