// The menu acts: how the script reads them and how the player plays them through the installed
// menu handler; the menus it lists.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/HostApi.h"
#include "platform/api/MenuRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ObjectRecords.h"
#include "platform/dg/Alert.h"
#include "platform/dg/DialogManager.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace session_player_test {

namespace {

// Each entry packs a call into one number, menu id times 100 plus item index, so item 7 of menu
// 32500 is kept as 3250007. The packing needs item numbers below 100. These three variables stand
// outside the fixture because the handler is installed as a plain function pointer and has no
// object to reach.
std::vector<Int32> chosen;
GSErrCode answer = NoError;
bool throwing = false;

GSErrCode Handler(const MenuParamsRecord* params)
{
	// Recorded before the throw, so a call that ends in an exception still leaves its entry.
	chosen.push_back(params->menuId * 100 + params->itemIndex);
	if (throwing)
		throw std::runtime_error("menu failed");
	return answer;
}

class SessionPlayerTest : public sim::SimHostTest {
protected:
	// The handler's variables outlive a fixture object, so each test sets them back before it
	// starts. A leftover entry or a leftover throw would otherwise carry over into the next test.
	SessionPlayerTest()
	{
		chosen.clear();
		answer = NoError;
		throwing = false;
	}
	// Plays the one statement of the text.
	std::string Play(const std::string& text, std::string* failure = nullptr)
	{
		sim::SessionScript script;
		// EXPECT lets the helper go on after a failed parse. The at(0) further down then throws
		// for an empty script instead of reading past its end.
		EXPECT_TRUE(script.Parse(text, "s.zss")) << script.Error();
		std::vector<sim::PlayedLine> lines;
		std::string failed;
		// True says that the step is one of the player's acts, not that it went well. An act that
		// fails still returns true and puts its reason in the last argument.
		EXPECT_TRUE(player.Play(script.Steps().at(0), lines, failed));
		// Written on success too, as an empty string, so a test can pass the same variable to
		// several calls without an old reason staying in it.
		if (failure != nullptr)
			*failure = failed;
		// An empty result means that the act produced no line, which is how the tests below
		// recognise a failed act.
		return lines.empty() ? std::string() : lines[0].text;
	}

	// Built after the base fixture has made host_ and destroyed before it, so the host outlives
	// the player that was given it.
	sim::SessionPlayer player{host_};
};

TEST(SessionScriptMenuTest, MenuTakesAnItemOrAMenuAndAnItem)
{
	sim::SessionScript script;
	ASSERT_TRUE(script.Parse("menu 3\nmenu 32501 0\n", "s.zss")) << script.Error();
	ASSERT_EQ(script.Steps().size(), 2u);
	EXPECT_EQ(script.Steps()[0].numbers, (std::vector<UInt32>{3}));
	// The item is what number holds in either form: 3 for the short one, and 0, the second
	// argument, for "menu 32501 0".
	EXPECT_EQ(script.Steps()[0].number, 3u);
	EXPECT_EQ(script.Steps()[1].numbers, (std::vector<UInt32>{32501, 0}));
	// Item 0 passes the parser, which checks just the range. Whether the menu has such an item is
	// decided when the act is played.
	EXPECT_EQ(script.Steps()[1].number, 0u);

	// The limit of 32767 applies to the menu id as well as to the item. The last row checks the
	// wording for a word that takes no arguments at all.
	const struct {
		const char* text;
		const char* error;
	} refused[] = {
		{"menu\n", "s.zss:1: \"menu\" takes 1 or 2 arguments, not 0"},
		{"menu 1 2 3\n", "s.zss:1: \"menu\" takes 1 or 2 arguments, not 3"},
		{"menu 32768\n", "s.zss:1: \"menu\" takes a number from 0 to 32767"},
		{"menu 32500 40000\n", "s.zss:1: \"menu\" takes a number from 0 to 32767"},
		{"menu one\n", "s.zss:1: \"one\" is not a number"},
		{"load now\n", "s.zss:1: \"load\" takes 0 arguments, not 1"},
	};
	for (const auto& c : refused) {
		EXPECT_FALSE(script.Parse(c.text, "s.zss")) << c.text;
		EXPECT_EQ(script.Error(), c.error);
	}
}

TEST_F(SessionPlayerTest, MenuActsReachTheInstalledHandler)
{
	// The first string is the menu's title, so items count from 1 and the separator uses up a
	// number: "Five" is item 5 and "Seven" is item 7.
	host_.Store().SetStringList(host_.Store().AddonModule(), 32500,
								{"Zel", "One", "Two", "Three^E3^32509", "-", "Five", "Six", "Seven"});
	ASSERT_EQ(HostApi::RegisterMenu(32500, 32510, 17, 0), NoError);
	ASSERT_EQ(HostApi::InstallMenuHandler(32500, &Handler), NoError);
	// The short form names no menu and is resolved to 32500, as the returned line shows. The
	// number after the arrow is what the handler returned.
	EXPECT_EQ(Play("menu 7"), "menu 32500 7 -> 0");
	EXPECT_EQ(Play("menu 32500 1"), "menu 32500 1 -> 0");
	EXPECT_EQ(chosen, (std::vector<Int32>{3250007, 3250001}));
	EXPECT_EQ(host_.CountCalls("Driver MENU 32500 7 -> 0"), 1u);
	// A registered menu whose handler is not installed: the host has no one to tell.
	host_.Store().SetStringList(host_.Store().AddonModule(), 32502, {"Other", "First"});
	ASSERT_EQ(HostApi::RegisterMenu(32502, 0, 0, 0), NoError);
	EXPECT_EQ(Play("menu 32502 1"), "menu 32502 1 -> not delivered");

	std::string failure;
	// A handler result other than NoError fails the act: no line comes back, and the text with the
	// result goes to the failure instead. The short form still means menu 32500 although 32502 has
	// been registered since.
	answer = 5;
	EXPECT_EQ(Play("menu 2", &failure), "");
	EXPECT_EQ(failure, "menu 32500 2 -> 5");
	answer = NoError;
	// The exception must end inside the player and become a failure text. If it got out, it would
	// end this test instead.
	throwing = true;
	Play("menu 3", &failure);
	EXPECT_EQ(failure, "menu 32500 3 -> the handler let an exception escape");
	throwing = false;

	sim::SessionScript other;
	ASSERT_TRUE(other.Parse("alert 1", "s.zss"));
	std::vector<sim::PlayedLine> lines;
	// Called directly because the fixture's Play expects true. False hands the step back as not
	// the player's own, which is a different outcome from an act that was tried and failed.
	EXPECT_FALSE(player.Play(other.Steps()[0], lines, failure)) << "not the player's act";
}

// No user can choose an item the menu bar does not show: the act fails, naming it, and the add-on
// hears nothing.
TEST_F(SessionPlayerTest, AMenuItemNoUserCanChooseIsRefusedNamed)
{
	// A title and three entries give the range 1 to 3 in the messages. The separator lies inside
	// that range as item 2, so it needs a refusal of its own.
	host_.Store().SetStringList(host_.Store().AddonModule(), 32500, {"Zel", "One", "-", "Three"});
	ASSERT_EQ(HostApi::RegisterMenu(32500, 32510, 17, 0), NoError);
	ASSERT_EQ(HostApi::RegisterMenu(31000, 0, 0, 0), NoError);
	ASSERT_EQ(HostApi::InstallMenuHandler(32500, &Handler), NoError);
	// Menu 32501 gets a handler but no registration, so its refusal below can come from the
	// missing registration alone. Menu 31000 is the other way incomplete: registered and handled,
	// but without strings.
	ASSERT_EQ(HostApi::InstallMenuHandler(32501, &Handler), NoError);
	ASSERT_EQ(HostApi::InstallMenuHandler(31000, &Handler), NoError);
	const struct {
		const char* act;
		const char* failure;
	} refused[] = {
		{"menu 99", "menu 32500 99: menu \"Zel\" has no item 99 (its items are 1 to 3)"},
		{"menu 0", "menu 32500 0: menu \"Zel\" has no item 0 (its items are 1 to 3)"},
		{"menu 2", "menu 32500 2: item 2 of menu \"Zel\" is a separator, which no user can choose"},
		{"menu 32501 1", "menu 32501 1: no menu 32501 is registered, so no user can choose it"},
		{"menu 31000 1", "menu 31000 1: menu 31000 has no string list, so no items"},
	};
	for (const auto& c : refused) {
		std::string failure;
		EXPECT_EQ(Play(c.act, &failure), "") << c.act;
		EXPECT_EQ(failure, c.failure) << c.act;
	}
	EXPECT_TRUE(chosen.empty());
	// The empty list above shows that the handler did not run. This shows that no delivery was
	// recorded by the host either, not even one that failed.
	EXPECT_EQ(host_.CountCalls("Driver MENU"), 0u);
}

TEST_F(SessionPlayerTest, RegisteredMenusAreListedOnceWithItemsCutAtTheirControls)
{
	// NewMenus reports the registrations it has not reported before, so it is empty before the
	// first one and again on a second call with nothing added.
	EXPECT_TRUE(player.NewMenus().empty());
	host_.Store().SetStringList(host_.Store().AddonModule(), 32500, {"Title \"Z\"", "First^E3^32509", "-", "Last"});
	ASSERT_EQ(HostApi::RegisterMenu(32500, 32510, 17, 0), NoError);
	ASSERT_EQ(HostApi::RegisterMenu(31000, 0, 0, 0), NoError);
	const std::vector<sim::PlayedLine> lines = player.NewMenus();
	std::vector<std::string> texts;
	// Depth and text are joined so that one comparison covers nesting, numbering and order: "2 1
	// \"First\"" is item 1 at depth 2, below its menu at depth 1.
	for (const sim::PlayedLine& line : lines)
		texts.push_back(std::to_string(line.depth) + " " + line.text);
	// "First^E3^32509" is listed up to its first caret, and quotes in a title are escaped.
	// Separators keep their number. A menu without strings still gets its own line.
	EXPECT_EQ(texts, (std::vector<std::string>{"1 menu 32500 \"Title \\\"Z\\\"\"", "2 1 \"First\"", "2 2 \"-\"",
												"2 3 \"Last\"", "1 menu 31000 without its string list"}));
	EXPECT_TRUE(player.NewMenus().empty());
	host_.Store().Handlers().menus.clear();
	EXPECT_TRUE(player.NewMenus().empty());
	ASSERT_EQ(HostApi::RegisterMenu(32500, 32510, 17, 0), NoError);
	// Four lines are the title and its three items.
	EXPECT_EQ(player.NewMenus().size(), 4u) << "listed again after the registrations were cleared";
}

}  // namespace

namespace {

// The project acts over the demo project: a window to the front, a selection in order, a tool
// choice that the next 'SETD' of its type takes (and only that one); bad arguments fail the act.
TEST_F(SessionPlayerTest, ProjectActsSwitchWindowsSelectAndChooseTools)
{
	std::string error;
	// The names after @ become GUIDs through NameGuid, which is how the selection is compared
	// below. Element a is in the plan, b and c in the section.
	ASSERT_TRUE(sim::ReadProjectFile("layer 3 name=\"Notes\"\nplan\n  text @a\nsection 1,101\n  text @b\n  text @c\n",
									 host_.Store(), error))
		<< error;
	sim::HostServices& services = host_.Store().Services();
	EXPECT_EQ(Play("window section 1,101"), "window of database 2 1,101 in front");
	// Bringing a window to the front moves the current window and the current database together;
	// the select that follows depends on the second.
	EXPECT_EQ(services.currentWindow, (sim::HostDatabase{2, 1, 101}));
	EXPECT_EQ(services.currentDatabase, (sim::HostDatabase{2, 1, 101}));
	EXPECT_EQ(Play("select @c @b"), "2 element(s) selected");
	// The selection keeps the order of the act, c before b, although the file holds them the other
	// way round.
	EXPECT_EQ(host_.Store().Elements().byDatabase.at(services.currentDatabase).selection,
			  (std::vector<GS::Guid>{sim::NameGuid("c"), sim::NameGuid("b")}));

	std::string failure;
	// The project does have @a, but in the plan. The lookup stays within the current database,
	// here still the section.
	Play("select @a", &failure);
	EXPECT_EQ(failure, "select: the current database has no element @a");
	Play("window section 1,999", &failure);
	EXPECT_EQ(failure, "window: the project has no such database");
	Play("window plan 1,2", &failure);
	EXPECT_EQ(failure, "window: plan takes no id");
	Play("settool text colour=3", &failure);
	EXPECT_EQ(failure, "settool: unknown key \"colour=3\" of a tool");
	Play("settool nothing layer=3", &failure);
	EXPECT_EQ(failure, "settool: unknown element kind \"nothing\"");
	// The two refused settool acts above must leave no choice queued, or the dialog calls below
	// would take it.
	EXPECT_EQ(player.ToolChoicesLeft(), 0u);

	Play("settool text layer=3", &failure);
	EXPECT_EQ(failure, "");
	// The choice was made for the text tool, type 15. The wall's dialog, type 1, comes first and
	// has to leave it waiting, so the count stays at 1 until the text's own dialog takes it.
	ToolBoxItemRecord wall{1, 0, {0, 0}};
	ToolBoxItemRecord text{15, 0, {0, 0}};
	ASSERT_EQ(HostApi::Interface(FourCharCode("SETD"), &wall, nullptr), NoError);
	EXPECT_EQ(player.ToolChoicesLeft(), 1u);
	ASSERT_EQ(HostApi::Interface(FourCharCode("SETD"), &text, nullptr), NoError);
	EXPECT_EQ(player.ToolChoicesLeft(), 0u);
	ElementRecord defaults{};
	defaults.head.typeID = 15;
	ElementMemoRecord memo{};
	// Reads the text tool's defaults back: the layer chosen in the script has to have reached
	// them, not just left the queue.
	ASSERT_EQ(HostApi::GetElementDefaults(&defaults, &memo), NoError);
	HostApi::DisposeElementMemo(&memo);
	EXPECT_EQ(defaults.head.layer, 3);
}

TEST(SessionScriptProjectActsTest, WindowSelectAndSettoolTakeTheirArguments)
{
	sim::SessionScript script;
	ASSERT_TRUE(script.Parse("window plan\nwindow section 1,101\nselect @a @b @c\nsettool text layer=3 storey=1\n",
							 "s.zss"))
		<< script.Error();
	// The parser keeps the names as written, with their @, and checks the number of arguments.
	// Unknown elements, kinds and keys come up when the act is played.
	EXPECT_EQ(script.Steps()[2].arguments, (std::vector<std::string>{"@a", "@b", "@c"}));
	EXPECT_EQ(script.Steps()[3].arguments.size(), 3u);
	EXPECT_FALSE(script.Parse("select\n", "s.zss"));
	EXPECT_EQ(script.Error(), "s.zss:1: \"select\" takes 1 or more arguments, not 0");
	// A kind alone: the user confirms the tool's settings unchanged.
	ASSERT_TRUE(script.Parse("settool text\n", "s.zss")) << script.Error();
	EXPECT_EQ(script.Steps()[0].arguments, std::vector<std::string>{"text"});
	EXPECT_FALSE(script.Parse("settool\n", "s.zss"));
	EXPECT_FALSE(script.Parse("window a b c\n", "s.zss"));
}

}  // namespace

namespace {

// A scripted user answers only what its script says: every prompt shown with no answer queued
// goes to the unanswered hook, named by its kind, title or id and message (the host program ends
// the run there). A hook that returns leaves the safe defaults of before.
TEST_F(SessionPlayerTest, UnansweredPromptsAreNamedToTheHook)
{
	std::vector<std::string> prompts;
	// The hook holds a reference to the local list, so it has to be taken away again before this
	// test returns.
	DGTest::SetUnansweredHook([&](const std::string& prompt) { prompts.push_back(prompt); });
	DGTest::ClearAlerts();
	// With no answer queued the alert returns 1, its first button, and the shown alert records the
	// same answer.
	EXPECT_EQ(DGAlert(DGWarningAlert, "Layer", "The layer \"Notes\" is locked", "", "Choose", "Cancel", "Unlock"), 1);
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].answer, 1);
	ToolBoxItemRecord label{16, 0, {0, 0}};
	ASSERT_EQ(HostApi::Interface(FourCharCode("SETD"), &label, nullptr), NoError);
	// A type without a known name must still be told apart in the prompt, so it is named by its
	// number.
	ToolBoxItemRecord unknown{99, 0, {0, 0}};
	ASSERT_EQ(HostApi::Interface(FourCharCode("SETD"), &unknown, nullptr), NoError);
	ElementRecord object{};
	reinterpret_cast<ObjectElementRecord&>(object).libIndex = 7;
	ObjectSettingsRecord settings{};
	settings.record = &object;
	ASSERT_EQ(HostApi::Interface(FourCharCode("OBJS"), &settings, nullptr), NoError);
	// An unanswered object settings dialog counts as not confirmed, although the call itself
	// returns NoError.
	EXPECT_EQ(settings.confirmed, 0);
	EXPECT_EQ(prompts, (std::vector<std::string>{
						   "the warning alert \"Layer\" \"The layer \\\"Notes\\\" is locked\"",
						   "the tool settings dialog 'SETD' of the label tool",
						   "the tool settings dialog 'SETD' of the type 99 tool",
						   "the object settings dialog 'OBJS' of library part 7",
					   }));

	// Answered prompts do not reach it.
	prompts.clear();
	DGTest::QueueAlertAnswer(3);
	EXPECT_EQ(DGAlert(DGErrorAlert, "", "x", "", "OK", "Retry", "Ignore"), 3);
	std::string failure;
	// A kind without keys still queues an answer: the dialog is confirmed with its settings
	// unchanged, so the hook stays silent.
	Play("settool label", &failure);
	EXPECT_EQ(failure, "");
	ASSERT_EQ(HostApi::Interface(FourCharCode("SETD"), &label, nullptr), NoError);
	// Cancelling is an answer too. What reaches the hook is the lack of one, not a refusal by the
	// user.
	host_.Store().ObjectSettings().answers.push_back(sim::HostObjectSettings::Cancel);
	ASSERT_EQ(HostApi::Interface(FourCharCode("OBJS"), &settings, nullptr), NoError);
	EXPECT_TRUE(prompts.empty());
	DGTest::SetUnansweredHook(nullptr);
	DGTest::ClearAlerts();
	host_.Store().ObjectSettings() = sim::HostObjectSettings();
}

}  // namespace

}  // namespace session_player_test
}  // namespace
