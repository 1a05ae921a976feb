// Start-up of the add-on's parts and the "Zel Annotation" menu: what is listed, registered and
// installed, and which event each menu choice publishes on the add-on.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "addon/AddonFactory.h"
#include "addon/AboutDialog.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "addon/FindAnnotation.h"
#include "addon/Communicator.h"
#include "addon/DisplayClause.h"
#include "addon/PlaceAnnotation.h"
#include "addon/PlaceLabel.h"
#include "addon/RestoreIgnored.h"
#include "addon/ReviewAnnotation.h"
#include "addon/SelectSpecification.h"
#include "addon/ZelRoveAddon.h"
#include "framework/core/addonbase/AddonEntry.h"
#include "framework/core/events/Event.h"
#include "framework/core/events/MenuEvent.h"
#include "framework/core/events/Subscriber.h"
#include "platform/api/EnvironmentRecord.h"
#include "sim/host/HostDrivers.h"
#include "sim/host/HostServices.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "tests/addon/AddonFixture.h"

namespace {
namespace annotation_menu_test {

namespace {

using zellink::AnnotationMenu;

template <class Part>
bool Is(morvanix::Subscriber* entry)
{
	return dynamic_cast<Part*>(entry) != nullptr;
}

const char CommandCodes[][5] = {"SELS", "LABE", "PLCA", "RVWA", "FNDL", "UPTL",
									"RSIG", "VWCL", "GDNC", "MANU", "ABDL"};

// Listens to every command code of class 'VARU' ahead of everyone, records what it sees and
// answers as told.
class Probe : public morvanix::Subscriber {
public:
	Probe() { SetPriority(65535); }
	void GetEventSpecs(morvanix::EventSpecList& specs) const override
	{
		for (const auto& code : CommandCodes)
			specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, FourCharCode(code)));
	}
	bool Dispatch(morvanix::Event& event) override
	{
		seen.push_back(event.GetSpec());
		return answer;
	}

	std::vector<morvanix::EventSpec> seen;
	bool answer = false;
};

class AnnotationMenuTest : public addontest::RealAddonTest {
protected:
	AnnotationMenuTest()
	{
		EnvironmentRecord record{};
		EXPECT_EQ(morvanix::AddonEntry::CheckEnvironment(&record), 2);
		addon = dynamic_cast<zellink::ZelRoveAddon*>(morvanix::Addon::GetGlobal());
	}
	~AnnotationMenuTest() override
	{
		if (morvanix::Addon::GetGlobal() != nullptr)
			addon->Unsubscribe(&probe);
		morvanix::AddonEntry::FreeData();
	}
	void StartUp()
	{
		EXPECT_EQ(morvanix::AddonEntry::RegisterInterface(), NoError);
		EXPECT_EQ(morvanix::AddonEntry::Initialize(), NoError);
		addon->Subscribe(&probe);
	}

	zellink::ZelRoveAddon* addon = nullptr;
	Probe probe;
};

TEST_F(AnnotationMenuTest, TheMenuIsListedRegisteredOnceAndItsHandlerInstalledAtInitialize)
{
	ASSERT_NE(addon, nullptr);
	// The parts in their order, the palette last.
	using IsPart = bool (*)(morvanix::Subscriber*);
	const std::vector<IsPart> order = {
		&Is<AnnotationMenu>,			  &Is<zellink::AboutDialog>,		 &Is<zellink::Communicator>,
		&Is<zellink::DisplayClause>,	  &Is<zellink::DisplayGuidance>,	 &Is<zellink::DisplayManufacturer>,
		&Is<zellink::FindAnnotation>,	  &Is<zellink::PlaceAnnotation>,	 &Is<zellink::PlaceLabel>,
		&Is<zellink::RestoreIgnored>,	  &Is<zellink::ReviewAnnotation>,	 &Is<zellink::SelectSpecification>,
		&Is<zellink::UpdateAnnotation>, &Is<zellink::AnnotationPalette>};
	ASSERT_EQ(addon->GetToolList().GetCount(), order.size());
	for (std::size_t i = 0; i < order.size(); ++i)
		EXPECT_TRUE(order[i](addon->GetToolList()[i])) << i;
	// The palette comes last, made at start-up but not shown, and it is the one palette.
	auto* palette = dynamic_cast<zellink::AnnotationPalette*>(addon->GetToolList()[order.size() - 1]);
	ASSERT_NE(palette, nullptr);
	EXPECT_EQ(palette, zellink::AnnotationPalette::Create());
	EXPECT_FALSE(palette->IsOpen());
	EXPECT_TRUE(host_.Store().Handlers().menus.empty());

	EXPECT_EQ(morvanix::AddonEntry::RegisterInterface(), NoError);
	ASSERT_EQ(host_.Store().Handlers().menus.size(), 1u);
	const sim::RegisteredMenu& menu = host_.Store().Handlers().menus[0];
	EXPECT_EQ(menu.menuId, 32500);
	EXPECT_EQ(menu.promptId, 32510);
	EXPECT_EQ(menu.position, 17);
	EXPECT_EQ(menu.flags, 0);
	EXPECT_EQ(host_.CountCalls("RegisterMenu"), 1u);
	EXPECT_TRUE(host_.Store().Handlers().menuHandlers.empty());

	EXPECT_EQ(morvanix::AddonEntry::Initialize(), NoError);
	EXPECT_EQ(host_.Store().Handlers().menuHandlers.count(32500), 1u);
	EXPECT_EQ(host_.CountCalls("RegisterMenu"), 1u);
	EXPECT_EQ(host_.CountCalls("InstallMenuHandler 32500"), 1u);

	// The host builds the menu from the add-on's list: the title and fourteen items.
	const sim::HostMenu* hostMenu = sim::FindHostMenu(host_.Store(), 32500);
	ASSERT_NE(hostMenu, nullptr);
	EXPECT_EQ(hostMenu->title, "Zel Annotation");
	ASSERT_EQ(hostMenu->items.size(), 14u);
	EXPECT_EQ(hostMenu->items[0].text, "Select Specification...^E3^ED^ES^EE^EL^EI^EW^ET^32509");
	EXPECT_EQ(hostMenu->items[3].text, "-");
	EXPECT_EQ(hostMenu->items[13].text, "About Zel Rove...^E3^ED^ES^EE^EL^EI^EW^ET^32505");
	// Each item's prompt is the prompt list's string of the same place.
	EXPECT_EQ(hostMenu->items[0].prompt, "Select the Zel specification to be applied to this project");
	EXPECT_EQ(hostMenu->items[3].prompt, "-");
	EXPECT_EQ(hostMenu->items[13].prompt, "About the Zel Rove add-on");
}

TEST_F(AnnotationMenuTest, EachCommandItemPublishesItsCodeOnceThroughTheHost)
{
	StartUp();
	const struct {
		Int32 item;
		char code[5];
	} commands[] = {{1, "SELS"},  {2, "LABE"},  {3, "PLCA"},  {5, "RVWA"},  {6, "FNDL"}, {7, "UPTL"},
					{8, "RSIG"}, {10, "VWCL"}, {11, "GDNC"}, {12, "MANU"}, {14, "ABDL"}};
	// The probe takes each event, so that no real tool behind it runs.
	probe.answer = true;
	for (const auto& command : commands) {
		probe.seen.clear();
		EXPECT_EQ(sim::HostDrivers(host_).ChooseMenu(32500, command.item), NoError);
		ASSERT_EQ(probe.seen.size(), 1u) << "item " << command.item;
		EXPECT_EQ(probe.seen[0], morvanix::EventSpec(FourCharCode("VARU"), FourCharCode(command.code)))
			<< "item " << command.item;
	}
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(AnnotationMenuTest, SeparatorsItemsOutsideTheMenuAndOtherMenusPublishNothing)
{
	StartUp();
	for (Int32 item : {0, 4, 9, 13, 15, -1}) {
		EXPECT_EQ(sim::HostDrivers(host_).ChooseMenu(32500, item), NoError);
		morvanix::MenuEvent event(32500, item);
		EXPECT_FALSE(dynamic_cast<AnnotationMenu*>(addon->GetToolList()[0])->HandleMenu(event)) << item;
	}
	EXPECT_EQ(sim::HostDrivers(host_).ChooseMenu(32501, 1), sim::HostDrivers::NotDelivered);
	morvanix::MenuEvent other(32501, 1);
	EXPECT_FALSE(dynamic_cast<AnnotationMenu*>(addon->GetToolList()[0])->HandleMenu(other));
	EXPECT_TRUE(probe.seen.empty());
}

TEST_F(AnnotationMenuTest, HandleMenuAnswersWhetherATookTheEvent)
{
	StartUp();
	auto* menu = dynamic_cast<AnnotationMenu*>(addon->GetToolList()[0]);
	// Every item has its tool, which always takes the event: with Find's tool away, the probe
	// alone decides.
	morvanix::Subscriber* find = addon->GetToolList()[6];
	ASSERT_TRUE(Is<zellink::FindAnnotation>(find));
	addon->Unsubscribe(find);
	morvanix::MenuEvent choice(32500, 6);
	EXPECT_FALSE(menu->HandleMenu(choice));
	probe.answer = true;
	EXPECT_TRUE(menu->HandleMenu(choice));
	EXPECT_EQ(probe.seen.size(), 2u);
	addon->Subscribe(find);
	probe.answer = false;
	EXPECT_TRUE(menu->HandleMenu(choice));
}

TEST_F(AnnotationMenuTest, FreeDataDeletesTheListedParts)
{
	ASSERT_NE(addon, nullptr);
	const morvanix::SubscriberLife life = addon->GetToolList()[0]->GetLife();
	const morvanix::SubscriberLife paletteLife =
		addon->GetToolList()[addon->GetToolList().GetCount() - 1]->GetLife();
	EXPECT_TRUE(life.IsAlive());
	addon->Unsubscribe(&probe);
	EXPECT_EQ(morvanix::AddonEntry::FreeData(), NoError);
	EXPECT_FALSE(life.IsAlive());
	EXPECT_FALSE(paletteLife.IsAlive());
	EXPECT_EQ(zellink::AnnotationPalette::Get(), nullptr);
}

}  // namespace

namespace {

// The session acts played in-process on the real add-on.
TEST_F(AnnotationMenuTest, ScriptedMenuActsPublishThroughTheAddon)
{
	StartUp();
	sim::SessionScript script;
	ASSERT_TRUE(script.Parse("menu 12\nmenu 13\nmenu 32500 14\nmenu 32501 14\n", "s.zss")) << script.Error();
	sim::SessionPlayer player(host_);
	const std::vector<sim::PlayedLine> menus = player.NewMenus();
	ASSERT_EQ(menus.size(), 15u);
	EXPECT_EQ(menus[0].text, "menu 32500 \"Zel Annotation\"");
	EXPECT_EQ(menus[14].text, "14 \"About Zel Rove...\"");
	// What the player shows of each act, or the failure it names: a separator and a menu the add-on
	// did not register are no item a user can choose.
	const char* const played[] = {"menu 32500 12 -> 0",
								  "menu 32500 13: item 13 of menu \"Zel Annotation\" is a separator, which no user can choose",
								  "menu 32500 14 -> 0",
								  "menu 32501 14: no menu 32501 is registered, so no user can choose it"};
	ASSERT_EQ(script.Steps().size(), std::size(played));
	for (std::size_t i = 0; i < script.Steps().size(); ++i) {
		std::vector<sim::PlayedLine> lines;
		std::string failure;
		ASSERT_TRUE(player.Play(script.Steps()[i], lines, failure));
		EXPECT_EQ(lines.empty() ? failure : lines[0].text, played[i]);
		EXPECT_EQ(lines.size() + (failure.empty() ? 0 : 1), 1u) << played[i];
	}
	ASSERT_EQ(probe.seen.size(), 2u);
	EXPECT_EQ(probe.seen[0].GetCode(), FourCharCode("MANU"));
	EXPECT_EQ(probe.seen[1].GetCode(), FourCharCode("ABDL"));
}

}  // namespace

}  // namespace annotation_menu_test
}  // namespace
