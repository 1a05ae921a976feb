// The add-on base: the project store at the project notifications, the module-data merge, host
// events, the add-on group with its relay and the 'GSUP' command, CheckEnvironment and the
// platform signature.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/addonbase/AddonGroup.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/events/Event.h"
#include "framework/core/host/HostType.h"
#include "framework/core/events/ProjectSubscriber.h"
#include "framework/core/xml/XMLUnitProxy.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/EnvironmentRecord.h"
#include "platform/api/HostApi.h"
#include "platform/api/ModuleDataRecords.h"
#include "sim/host/HostDrivers.h"
#include "tests/core/addonbase/AddonTestSupport.h"
#include "tests/core/packages/PackageTestSupport.h"

namespace {
namespace addon_test {

namespace {

using addontest::StoreAddon;
using morvanix::theHost;
using packagetest::NotePackage;

// Drives a StoreAddon by project notifications, published events and simulated host calls, then
// compares three things: the packages in the project, the module-data record in the host and the
// hook counters. Notifications 4 and 65536 read the record into the packages before the
// subscribers run; 8 and 32768 write the packages back after them. The group tests build several
// add-ons with module ids and follow one event through their probes. The host must know a module
// before an add-on with its id can join the group, so those tests list the module first.
constexpr UInt32 Prefs = FourCharCode("DAVA");

// Sees each event of one class and code; takes it when told to.
class EventProbe : public morvanix::Subscriber {
public:
	explicit EventProbe(const morvanix::EventSpec& spec, bool takes = false) : spec(spec), takes(takes) {}
	void GetEventSpecs(morvanix::EventSpecList& specs) const override { specs.push_back(spec); }
	// The answer says whether the event is taken; a true makes Publish answer true, as the relay
	// test shows.
	bool Dispatch(morvanix::Event&) override
	{
		++calls;
		return takes;
	}
	// Counted apart from Dispatch, so a test can tell that the subscribers were not asked at all.
	bool CheckEnvironment() override
	{
		++checks;
		return agrees;
	}
	morvanix::EventSpec spec;
	bool takes;
	bool agrees = true;
	int calls = 0;
	int checks = 0;
};

const morvanix::EventSpec TestSpec(FourCharCode("TEST"), FourCharCode("EVT1"));

// What the project's preferences package holds at the moment a subscriber sees a notification;
// at notification 8 it changes them.
class ProjectProbe : public morvanix::ProjectSubscriber {
public:
	bool Handle(morvanix::ProjectEvent& event) override
	{
		// Notes the package and the host's record at the same moment, which shows whether loading
		// or saving came before or after the subscribers.
		const auto* note = dynamic_cast<const NotePackage*>(theHost.GetProject()->GetPackage(Prefs));
		seen.push_back(std::to_string(event.GetNotification()) + ":" + (note != nullptr ? note->text.CStr() : "-"));
		// Asks count first, because operator[] on a missing key would create the very record being
		// looked for.
		stored.push_back(Services().moduleData.count("") != 0 ? Services().moduleData[""].bytes : "-");
		// Both codes lead to a save, so a change made here must turn up in the record written
		// afterwards.
		if (event.GetNotification() == 8 || event.GetNotification() == 32768)
			theHost.GetProject()->AddPackage(NotePackage(Prefs, "prefs", "changed", 9), false);
		// Taking the notification must not keep the add-on from saving.
		return true;
	}
	sim::HostServices& Services() const { return sim::SimHost::Current()->Store().Services(); }
	std::vector<std::string> seen;
	std::vector<std::string> stored;
};

class AddonTest : public addontest::AddonFixture {
protected:
	// Made the global add-on because the GSUP command answers with the global's group.
	AddonTest() : drivers(host_) { morvanix::Addon::SetGlobal(&addon); }

	// Puts a record in the host as a save would leave it: the version and sign are those the save
	// test finds in a written record.
	void StoreRecord(const std::string& text)
	{
		sim::HostModuleData data;
		data.dataVersion = 1;
		data.platformSign = 22359;
		data.hasHandle = true;
		data.bytes = text;
		host_.Store().Services().moduleData[""] = data;
	}
	// Gives text and number as one string, such as "stored/4". A cleared package reads "/0", and
	// "-" means the project has none.
	std::string ProjectPrefs() const
	{
		const auto* note = dynamic_cast<const NotePackage*>(theHost.GetProject()->GetPackage(Prefs));
		return note != nullptr ? std::string(note->text.CStr()) + "/" + std::to_string(note->number) : "-";
	}

	StoreAddon addon;
	sim::HostDrivers drivers;
};

TEST_F(AddonTest, ProjectStoreLoadsBeforeTheSubscribersAndSavesAfterThem)
{
	addon.RegisterPackage(NotePackage(Prefs, "prefs", "default", 1), morvanix::Addon::ProjectKind);
	ProjectProbe probe;
	addon.Subscribe(&probe);

	StoreRecord("<prefs><text>stored</text><number>4</number></prefs>");
	Notify(addon, 4);
	StoreRecord("<prefs><text>again</text></prefs>");
	Notify(addon, 65536);
	// Notification 32 reaches the probe but reads nothing, so three notifications make only two
	// loads.
	Notify(addon, 32);
	EXPECT_EQ(probe.seen, (std::vector<std::string>{"4:stored", "65536:again", "32:again"}));
	EXPECT_EQ(addon.loads, 2);

	// The probe takes notification 8 and changes the package: the record written after it has
	// the change, and Publish still answers false.
	morvanix::ProjectEvent save(8);
	EXPECT_FALSE(addon.Publish(save));
	const sim::HostModuleData& record = host_.Store().Services().moduleData[""];
	EXPECT_EQ(record.dataVersion, 1);
	EXPECT_EQ(record.platformSign, 22359);
	EXPECT_TRUE(record.hasHandle);
	EXPECT_EQ(record.bytes, "<prefs><text>changed</text><number>9</number></prefs>");
	// What the probe saw during notification 8 was still the old record, so the write came after
	// it.
	EXPECT_EQ(probe.stored.back(), "<prefs><text>again</text></prefs>");

	// Emptied so that the text found after 32768 can only come from a new write.
	StoreRecord("");
	Notify(addon, 32768);
	EXPECT_EQ(host_.Store().Services().moduleData[""].bytes, "<prefs><text>changed</text><number>9</number></prefs>");
}

TEST_F(AddonTest, AProjectWithoutRecordOrWithABadOneGivesTheDefaults)
{
	addon.RegisterPackage(NotePackage(Prefs, "prefs", "default", 1), morvanix::Addon::ProjectKind);
	theHost.GetProject()->AddPackage(NotePackage(Prefs, "prefs", "earlier", 6), false);
	Notify(addon, 4);
	// The defaults here are those of a cleared package, empty text and 0, not the registered
	// "default/1". Starting from "earlier/6" shows that the old content is dropped.
	EXPECT_EQ(ProjectPrefs(), "/0");
	theHost.GetProject()->AddPackage(NotePackage(Prefs, "prefs", "earlier", 6), false);
	// The text ends inside an element. The part that could be read, "cut", must not stay in the
	// package.
	StoreRecord("<prefs><text>cut");
	Notify(addon, 4);
	EXPECT_EQ(ProjectPrefs(), "/0");
}

TEST_F(AddonTest, AnEmptyProjectStoreWritesNothing)
{
	Notify(addon, 8);
	Notify(addon, 32768);
	// With no package registered there is nothing to save, and not even an empty record may
	// appear.
	EXPECT_EQ(host_.CountCalls("StoreModuleData"), 0u);
	EXPECT_EQ(host_.Store().Services().moduleData.count(""), 0u);
}

// An add-on loaded into an open project misses its open notification: what the project stores is
// read into the packages all the same, whether they were registered before Initialize (as an add-on
// registers its preferences at start) or after it, and the next save writes it back unchanged.
TEST_F(AddonTest, APackageOfAnAddonLoadedIntoAnOpenProjectTakesWhatTheProjectStores)
{
	const std::string stored = "<prefs><text>stored</text><number>4</number></prefs>";
	const std::string other = "<other><text>kept</text><number>7</number></other>";
	constexpr UInt32 Other = FourCharCode("OTHR");
	// The record holds one element per package side by side, with no element around them.
	StoreRecord(stored + other);
	addon.RegisterPackage(NotePackage(Prefs, "prefs", "default", 1), morvanix::Addon::ProjectKind);
	// Before Initialize, registering puts the package in the project but does not read the record
	// yet.
	EXPECT_EQ(ProjectPrefs(), "default/1");
	addon.RegisterInterface();
	addon.Initialize();
	EXPECT_EQ(ProjectPrefs(), "stored/4");
	EXPECT_EQ(addon.loads, 1);
	// A package registered later reads its own part of the record.
	addon.RegisterPackage(NotePackage(Other, "other", "default", 1), morvanix::Addon::ProjectKind);
	const auto* note = dynamic_cast<const NotePackage*>(theHost.GetProject()->GetPackage(Other));
	ASSERT_NE(note, nullptr);
	// From here on registering reads at once, though the load of Initialize is long over.
	EXPECT_EQ(std::string(note->text.CStr()) + "/" + std::to_string(note->number), "kept/7");
	Notify(addon, 8);
	// Byte for byte the same: neither package loses its part, and they are written in the order
	// they were registered.
	EXPECT_EQ(host_.Store().Services().moduleData[""].bytes, stored + other);
}

TEST_F(AddonTest, WithoutAStoredRecordTheRegisteredPackagesStayAsRegistered)
{
	addon.RegisterPackage(NotePackage(Prefs, "prefs", "default", 1), morvanix::Addon::ProjectKind);
	addon.RegisterInterface();
	addon.Initialize();
	// Without a record Initialize leaves the package alone, whereas notification 4 without one
	// clears it to "/0".
	EXPECT_EQ(ProjectPrefs(), "default/1");
	EXPECT_EQ(addon.loads, 0);
	addon.RegisterPackage(NotePackage(FourCharCode("OTHR"), "other", "late", 2), morvanix::Addon::ProjectKind);
	const auto* note = dynamic_cast<const NotePackage*>(theHost.GetProject()->GetPackage(FourCharCode("OTHR")));
	ASSERT_NE(note, nullptr);
	EXPECT_EQ(std::string(note->text.CStr()), "late");
}

TEST_F(AddonTest, APackageThatCannotBeWrittenKeepsTheStoredRecord)
{
	// A host kind without a name has no text: as an element it fails the write.
	class Unwritable : public NotePackage {
	public:
		Unwritable() : NotePackage(FourCharCode("BADP"), "bad") {}
		// Keeps the clone an Unwritable, so that the failing child goes along with it.
		morvanix::Package* Clone() const override { return new Unwritable(*this); }
		morvanix::Shipping* GetChild(UInt32 index, bool attributes) override
		{
			// Only the first child is replaced. The proxy points at this object's own member, so
			// the package must outlive it.
			return index == 0 ? new morvanix::XMLUnitProxy(&host) : NotePackage::GetChild(index, attributes);
		}
		morvanix::HostType host{9, nullptr, false};
	};
	addon.RegisterPackage(NotePackage(Prefs, "prefs", "default", 1), morvanix::Addon::ProjectKind);
	// Registered after a package that can be written, so the failure comes once there is already
	// some text. That part must not be stored either.
	addon.RegisterPackage(Unwritable(), morvanix::Addon::ProjectKind);
	StoreRecord("<prefs><text>stored</text></prefs>");
	Notify(addon, 8);
	EXPECT_EQ(host_.CountCalls("StoreModuleData"), 0u);
	EXPECT_EQ(host_.Store().Services().moduleData[""].bytes, "<prefs><text>stored</text></prefs>");
}

TEST_F(AddonTest, AMergeFillsTheProjectAndTheDestination)
{
	addon.RegisterPackage(NotePackage(Prefs, "prefs", "default", 1), morvanix::Addon::ProjectKind);
	addon.RegisterInterface();
	addon.Initialize();
	std::string merged;
	// The current record comes first, the incoming one second, and the result goes into the last
	// argument.
	EXPECT_EQ(drivers.MergeModuleData(2, "<prefs><text>current</text><number>5</number></prefs>",
									  "<prefs><text>incoming</text><number>9</number></prefs>", merged),
			  NoError);
	// The note package merges by adding the incoming number.
	EXPECT_EQ(merged, "<prefs><text>current</text><number>14</number></prefs>");
	// The same result must stand in three places: the destination, the project's package and the
	// host's record.
	EXPECT_EQ(ProjectPrefs(), "current/14");
	// Initialize found no record and loaded nothing, so this one load belongs to the merge.
	EXPECT_EQ(addon.loads, 1);
	EXPECT_EQ(addon.merges, 1);
	EXPECT_EQ(host_.Store().Services().moduleData[""].bytes, merged);
	EXPECT_EQ(addon.errors, 0);
}

TEST_F(AddonTest, RelaysReachEveryOtherMemberOnceAndJoinsGoThroughGsup)
{
	EventProbe first(TestSpec), second(TestSpec), third(TestSpec);
	addon.Subscribe(&first);
	addon.RegisterInterface();
	addon.Initialize();
	// Makes the host know module 7, 8, which lets the add-ons with that id join. The id 7, 9 stays
	// unlisted, so its add-on founds a group of its own.
	host_.Store().Handlers().modules.emplace_back(7, 8);

	StoreAddon joined(morvanix::ModuleId{7, 8});
	StoreAddon alone(morvanix::ModuleId{7, 9});  // a module the host does not know
	EXPECT_FALSE(joined.OwnsGroup());
	EXPECT_EQ(&joined.GetGroup(), &addon.GetGroup());
	EXPECT_TRUE(alone.OwnsGroup());
	EXPECT_NE(&alone.GetGroup(), &addon.GetGroup());
	joined.Subscribe(&second);
	alone.Subscribe(&third);
	{
		StoreAddon last(morvanix::ModuleId{7, 8});
		EventProbe lastProbe(TestSpec);
		last.Subscribe(&lastProbe);
		// The three are addon, joined and last; alone is not among them.
		EXPECT_EQ(addon.GetGroup().GetMembers().size(), 3u);

		morvanix::Event event(TestSpec);
		// Published by a member that does not own the group: its own subscriber and those of the
		// others are reached once each, with no echo back.
		EXPECT_FALSE(joined.Publish(event));
		EXPECT_EQ(first.calls, 1);
		EXPECT_EQ(second.calls, 1);
		EXPECT_EQ(lastProbe.calls, 1);
		EXPECT_EQ(third.calls, 0);

		lastProbe.takes = true;
		// One taker among the members is enough for a true answer, though the publisher's own
		// subscriber did not take the event.
		EXPECT_TRUE(addon.Publish(event));
		EXPECT_EQ(first.calls, 2);
		EXPECT_EQ(second.calls, 2);
		EXPECT_EQ(lastProbe.calls, 2);
	}
	// The destroyed member has left: nothing reaches it.
	EXPECT_EQ(addon.GetGroup().GetMembers().size(), 2u);
	morvanix::Event event(TestSpec);
	EXPECT_FALSE(addon.Publish(event));
	// Still called: one member leaving does not disturb the relay between those that remain.
	EXPECT_EQ(second.calls, 3);
	// A group of one relays to nobody.
	EXPECT_FALSE(alone.Publish(event));
	EXPECT_EQ(third.calls, 1);
	// Three calls from the three events inside the shared group; the one published by alone added
	// none.
	EXPECT_EQ(first.calls, 3);
}

TEST_F(AddonTest, QuitGivesTheOwnerANewGroupAndItsMembersLoseTheOld)
{
	EventProbe probe(TestSpec);
	addon.RegisterInterface();
	addon.Initialize();
	host_.Store().Handlers().modules.emplace_back(7, 8);
	StoreAddon joined(morvanix::ModuleId{7, 8});
	joined.Subscribe(&probe);
	// Notification 64 is the quit: the owner drops the shared group and starts one with itself as
	// the only member.
	Notify(addon, 64);
	EXPECT_TRUE(addon.OwnsGroup());
	EXPECT_EQ(addon.GetGroup().GetMembers(), std::vector<morvanix::Addon*>{&addon});
	morvanix::Event event(TestSpec);
	EXPECT_FALSE(addon.Publish(event));
	// The joined add-on still exists and is subscribed, but the owner no longer relays to it.
	EXPECT_EQ(probe.calls, 0);
	// The member makes a group of its own when it needs one.
	EXPECT_TRUE(joined.GetGroup().HasMember(&joined));
	EXPECT_TRUE(joined.OwnsGroup());
}

TEST_F(AddonTest, GsupAnswersOnlyItsVersionWithTheGlobalsGroup)
{
	addon.RegisterInterface();
	addon.Initialize();
	morvanix::AddonGroup* group = nullptr;
	// Version 2 is refused with an error; the next call asks for version 1 and gets the group.
	EXPECT_EQ(drivers.CallCommand(FourCharCode("GSUP"), 2, nullptr, &group, false), HostErrMissing);
	// The call below addresses the module by its id, so the host has to list it first.
	host_.Store().Handlers().modules.emplace_back(1, 1);
	const ModuleIdRecord module{1, 1};
	// The answer is written through the pointer to group, and it is the group itself, not a copy.
	EXPECT_EQ(HostApi::CallAddonCommand(&module, FourCharCode("GSUP"), 1, nullptr, &group, true), NoError);
	EXPECT_EQ(group, &addon.GetGroup());
	// Without the command's parameters the event is 'EVNT', which nobody answers.
	group = nullptr;
	EXPECT_EQ(drivers.CallCommand(FourCharCode("GSUP"), 1, nullptr, &group, false), NoError);
	// The call succeeds although nobody answered, so a caller has to look at the pointer as well
	// as the error code.
	EXPECT_EQ(group, nullptr);
	// Covers the refused and the unanswered call too: each parameter list made for a command must
	// be released.
	EXPECT_TRUE(host_.Store().Services().NoCommandListLeft());
}

TEST_F(AddonTest, CheckEnvironmentFillsTheRecordOnlyWhenItsFirstWordIsZero)
{
	EnvironmentRecord record;
	// A fill that is neither zero nor text, so that bytes left untouched can be recognised
	// afterwards.
	std::memset(&record, 0x55, sizeof record);
	{
		StoreAddon declining;
		EventProbe probe(TestSpec);
		declining.Subscribe(&probe);
		// Any nonzero value would do: the answer is 0, the subscribers are not asked and the name
		// keeps its fill.
		record.request = 1;
		EXPECT_EQ(declining.CheckEnvironment(morvanix::String("Name"), morvanix::String("Text"), &record), 0);
		EXPECT_EQ(probe.checks, 0);
		EXPECT_EQ(record.addonName[0], 0x55);
		EXPECT_EQ(declining.CheckEnvironment(morvanix::String("Name"), morvanix::String("Text"), nullptr), 0);
	}
	{
		StoreAddon reporting;
		EventProbe probe(TestSpec);
		reporting.Subscribe(&probe);
		record.request = 0;
		// Longer than the field: the name starts at byte 128 and the text at 384, which leaves 256
		// bytes, so 300 characters are cut to 255 and a closing zero.
		const std::string longName(300, 'n');
		EXPECT_EQ(reporting.CheckEnvironment(morvanix::String(longName.c_str()), morvanix::String("Text"), &record), 2);
		EXPECT_EQ(probe.checks, 1);
		// Read by byte offset and not by member, which also pins the layout of the record.
		const char* bytes = reinterpret_cast<const char*>(&record);
		EXPECT_EQ(std::string(bytes + 128), std::string(255, 'n'));
		EXPECT_STREQ(bytes + 384, "Text");
	}
	{
		StoreAddon disagreeing;
		EventProbe probe(TestSpec);
		probe.agrees = false;
		disagreeing.Subscribe(&probe);
		// A subscriber that does not agree turns the answer to 0, where the agreeing one above
		// gave 2.
		EXPECT_EQ(disagreeing.CheckEnvironment(morvanix::String("Name"), morvanix::String("Text"), &record), 0);
	}
	// Four calls were made, among them the declined one and the one with a null record; each sets
	// the flag once.
	EXPECT_EQ(host_.CountCalls("SetEntryFlag 1"), 4u);
}

TEST_F(AddonTest, BaseAnswersAndThePlatformSignature)
{
	EXPECT_EQ(addon.GetAddonKind(), 2);
	EXPECT_TRUE(addon.AcceptsHostKind(0));
	EXPECT_TRUE(addon.AcceptsHostKind(1));
	EXPECT_FALSE(addon.AcceptsHostKind(2));
	// The order of the two words counts: 3 and 0 are accepted, 0 and 3 are not.
	EXPECT_TRUE(addon.QueryWords(3, 0));
	EXPECT_FALSE(addon.QueryWords(0, 3));
	EXPECT_FALSE(addon.WantsExtraRegistration());

	morvanix::PlatformSignature signature = addon.GetPlatformSignature();
	morvanix::String text;
	{
		// The inner block ends the writer and its buffer before the text is read.
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		ASSERT_TRUE(writer.Write(&signature, false, false, false, false));
	}
	EXPECT_STREQ(text.CStr(), "<signature host=\"ArchiCAD\" version=\"16\"/>");
}

TEST_F(AddonTest, EachCallbackEntryStartsTheUndoTokensAgain)
{
	EXPECT_EQ(theHost.OpenUndoableStep(morvanix::String("Move")), 1u);
	theHost.CloseUndoableStep(1);
	// Closing a step does not free its token: the next one is 2.
	EXPECT_EQ(theHost.OpenUndoableStep(morvanix::String("Turn")), 2u);
	theHost.CloseUndoableStep(2);

	morvanix::Event event(TestSpec);
	addon.EnterCallback(event);
	// Entering a callback sets the count back, so the token is 1 again and not 3.
	EXPECT_EQ(theHost.OpenUndoableStep(morvanix::String("Again")), 1u);
	theHost.CloseUndoableStep(1);
	// Only the numbering starts again; the steps closed earlier stay in the host's list.
	EXPECT_EQ(host_.Store().Services().undo.closed, (std::vector<std::string>{"Move", "Turn", "Again"}));
}

TEST_F(AddonTest, ACallbackThatThrowsIsReportedOnce)
{
	class Thrower : public EventProbe {
	public:
		Thrower() : EventProbe(TestSpec) {}
		// Throws out of the subscriber, as a failing tool would in the middle of an event.
		bool Dispatch(morvanix::Event&) override { throw std::runtime_error("tool"); }
	} thrower;
	addon.Subscribe(&thrower);
	morvanix::Event event(TestSpec);
	// The exception must end inside EnterCallback; if it came through, the test would fail here.
	addon.EnterCallback(event);
	EXPECT_EQ(addon.errors, 1);
	// The entry flag is set once for this callback even though the subscriber threw.
	EXPECT_EQ(host_.CountCalls("SetEntryFlag 1"), 1u);
}

}  // namespace

}  // namespace addon_test
}  // namespace
