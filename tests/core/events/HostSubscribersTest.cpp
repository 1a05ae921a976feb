// The host notification subscribers and their handlers, driven through the stand-in host: what
// they register and install, which events reach which subscriber, the callback entry and the
// project path that bypasses it.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/CommandEvent.h"
#include "framework/core/events/CommandSubscriber.h"
#include "framework/core/events/DatabaseEvent.h"
#include "framework/core/events/DatabaseSubscriber.h"
#include "framework/core/host/Host.h"
#include "framework/core/events/MenuEvent.h"
#include "framework/core/events/MenuSubscriber.h"
#include "framework/core/events/ModuleEvent.h"
#include "framework/core/events/ModuleSubscriber.h"
#include "framework/core/packages/PackageStore.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/events/ProjectSubscriber.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/HostApi.h"
#include "platform/api/MenuRecords.h"
#include "platform/api/ModuleDataRecords.h"
#include "sim/host/HostDrivers.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/core/packages/PackageTestSupport.h"

namespace {
namespace host_subscribers_test {

namespace {

using morvanix::theHost;
using sim::HostDrivers;

// The least an add-on supplies to run here. Errors are counted instead of shown, so a test can
// tell whether an exception got as far as ReportError.
class TestAddon : public morvanix::Addon {
public:
	void ReportError() override { ++errors; }
	morvanix::ProductDescription GetProduct() const override { return {morvanix::String("Test")}; }
	morvanix::String GetVersionText() const override { return morvanix::String("1.0"); }
	UInt32 QueryWord(UInt32) const override { return 0; }
	int errors = 0;
};

// The host's current database for the fake 'GDAT' and 'CDAT'.
DatabaseInfoRecord currentDatabase;
// Counts CDAT calls only; a change of database that is put back afterwards counts as two.
int databaseSwitches = 0;

// GDAT copies the whole current record out to the caller, while CDAT takes over only the type and
// the id from the caller's record. Reading the current database therefore leaves the switch count
// alone.
GSErrCode FakeDatabase(UInt32 selector, void* record, void*)
{
	auto* info = static_cast<DatabaseInfoRecord*>(record);
	if (selector == FourCharCode("GDAT")) {
		*info = currentDatabase;
		return NoError;
	}
	if (selector == FourCharCode("CDAT")) {
		currentDatabase.typeID = info->typeID;
		currentDatabase.databaseUnId = info->databaseUnId;
		++databaseSwitches;
		return NoError;
	}
	return HostErrBadParameters;
}

class HostSubscribersTest : public sim::SimHostTest {
protected:
	HostSubscribersTest() : drivers(host_)
	{
		// The framework's module and project handlers register once per load. Without this reset,
		// tests later in the same process would find them marked as done and absent from their new
		// host.
		morvanix::Addon::ResetOnceGuards();
		// The handlers the host calls are static functions and find their add-on through this
		// global.
		morvanix::Addon::SetGlobal(&addon);
		std::memset(&currentDatabase, 0, sizeof currentDatabase);
		// The plan is the starting point, so a test can recognise a restored database by its type.
		currentDatabase.typeID = DatabaseTypePlan;
		databaseSwitches = 0;
		host_.Table().Database = &FakeDatabase;
	}
	~HostSubscribersTest() override
	{
		// The addon member is destroyed after this body; the global must not go on pointing to it.
		morvanix::Addon::SetGlobal(nullptr);
		// theHost outlives the test, so its project is dropped here, while the simulated host in
		// the base class still exists.
		theHost.DeleteProject();
	}

	// Runs the add-on's registration and installation phases over what the test subscribed.
	void Start()
	{
		EXPECT_TRUE(addon.RegisterInterface());
		EXPECT_TRUE(addon.Initialize());
		// Start-up makes logged calls of its own. After clearing, the counts a test reads cover
		// only what it triggers itself.
		host_.ClearCallLog();
	}

	// Compares whole lines, so a caller has to spell out the arguments and, for driver lines, the
	// result as well.
	bool Logged(const std::string& line) const
	{
		for (const std::string& logged : host_.CallLog())
			if (logged == line)
				return true;
		return false;
	}

	TestAddon addon;
	HostDrivers drivers;
};

class MenuProbe : public morvanix::MenuSubscriber {
public:
	using MenuSubscriber::MenuSubscriber;
	bool Handle(morvanix::MenuEvent& event) override
	{
		items.push_back(event.GetItemIndex());
		// Sampled in the middle of the delivery, so it shows whether the flag was already set when
		// the subscriber was called.
		entryFlagSet = sim::SimHost::Current()->Store().Handlers().entryFlag;
		return true;
	}
	std::vector<Int32> items;
	bool entryFlagSet = false;
};

TEST_F(HostSubscribersTest, MenusRegisterAndReceiveTheirOwnChoicesAsSigned16BitIds)
{
	// Ids above 32767 wrap in the host's signed 16 bits: 40000 - 65536 = -25536. The second menu
	// must be registered, installed and matched under that number, though its subscriber was given
	// 40000.
	MenuProbe low(32500, 32501, 0, 0), high(40000, 40001, 2, 1);
	addon.Subscribe(&low);
	addon.Subscribe(&high);
	EXPECT_TRUE(addon.RegisterInterface());
	EXPECT_TRUE(Logged("RegisterMenu 32500 32501 0 0"));
	EXPECT_TRUE(Logged("RegisterMenu -25536 -25535 2 1"));
	EXPECT_TRUE(addon.Initialize());
	EXPECT_TRUE(Logged("InstallMenuHandler 32500"));
	EXPECT_TRUE(Logged("InstallMenuHandler -25536"));

	// Cleared after the start-up phases, so a set flag seen by the probe can come only from the
	// menu call itself.
	host_.Store().Handlers().entryFlag = false;
	EXPECT_EQ(drivers.ChooseMenu(32500, 2), NoError);
	EXPECT_EQ(drivers.ChooseMenu(static_cast<Int16>(40000), 3), NoError);
	// Each probe holds a single item: the other menu's choice did not reach it.
	EXPECT_EQ(low.items, std::vector<Int32>{2});
	EXPECT_EQ(high.items, std::vector<Int32>{3});
	EXPECT_TRUE(low.entryFlagSet);
	EXPECT_TRUE(Logged("Driver MENU 32500 2 -> 0"));
	// No handler was installed for this id. The separate answer keeps that case apart from a
	// handler that ran and returned NoError.
	EXPECT_EQ(drivers.ChooseMenu(1234, 1), HostDrivers::NotDelivered);
}

TEST_F(HostSubscribersTest, RegistrationRefusedByTheHostFailsThePhase)
{
	MenuProbe menu(32500, 32501, 0, 0);
	addon.Subscribe(&menu);
	// Set before the phase runs. The host's error must surface as false from RegisterInterface and
	// not be swallowed.
	host_.FailEntry("RegisterMenu", HostErrBadParameters);
	EXPECT_FALSE(addon.RegisterInterface());
}

class CommandProbe : public morvanix::CommandSubscriber {
public:
	using CommandSubscriber::CommandSubscriber;
	bool Handle(morvanix::CommandEvent& event) override
	{
		++calls;
		// A command can arrive without a result address, as the two events dispatched by hand in
		// the next test do.
		if (event.GetResult() != nullptr)
			*static_cast<UInt32*>(event.GetResult()) = GetCommand();
		return true;
	}
	int calls = 0;
};

TEST_F(HostSubscribersTest, CommandsByCodeAndVersionAlsoThroughAnotherAddonsCall)
{
	// Without parameters the handler's event is 'EVNT', version 1.
	CommandProbe evnt(FourCharCode("EVNT"), 1), gsup(FourCharCode("GSUP"), 1);
	addon.Subscribe(&gsup);
	addon.Subscribe(&evnt);
	EXPECT_TRUE(addon.RegisterInterface());
	EXPECT_TRUE(Logged("RegisterCommand GSUP 1"));
	EXPECT_TRUE(addon.Initialize());
	EXPECT_TRUE(Logged("InstallCommandHandler EVNT 1"));

	UInt32 result = 0;
	// The driver picks the handler installed for GSUP, but the handler builds its event from the
	// parameter list, which is null here. The event thus becomes EVNT, version 1: evnt answers and
	// writes its own code into result, while gsup is not called.
	EXPECT_EQ(drivers.CallCommand(FourCharCode("GSUP"), 1, nullptr, &result, false), NoError);
	EXPECT_EQ(result, FourCharCode("EVNT"));
	EXPECT_EQ(gsup.calls, 0);
	EXPECT_EQ(evnt.calls, 1);

	const ModuleIdRecord module{1, 2};
	// The other route finds the add-on by module id, so the pair 1, 2 has to be listed before it
	// can be addressed.
	host_.Store().Handlers().modules.emplace_back(1, 2);
	result = 0;
	EXPECT_EQ(HostApi::CallAddonCommand(&module, FourCharCode("EVNT"), 1, nullptr, &result, true), NoError);
	EXPECT_EQ(evnt.calls, 2);
	// The host looks for code and version together: EVNT is installed with version 1, so version 2
	// is missing.
	EXPECT_EQ(HostApi::CallAddonCommand(&module, FourCharCode("EVNT"), 2, nullptr, &result, true), HostErrMissing);

	// Another code is passed over even when the version matches.
	morvanix::CommandEvent other(FourCharCode("OTHR"), 1, nullptr, nullptr, false);
	EXPECT_FALSE(gsup.Dispatch(other));
	// Dispatch compares the code but not the version: 9 is accepted by a subscriber registered
	// with 1.
	morvanix::CommandEvent ownCode(FourCharCode("GSUP"), 9, nullptr, nullptr, false);
	EXPECT_TRUE(gsup.Dispatch(ownCode));
}

class ProjectProbe : public morvanix::ProjectSubscriber {
public:
	bool Handle(morvanix::ProjectEvent& event) override
	{
		// Recorded ahead of the throw, so a failing handler still leaves a trace of the call.
		codes.push_back(event.GetNotification());
		if (throws)
			throw std::runtime_error("project handler");
		return true;
	}
	std::vector<UInt32> codes;
	bool throws = false;
};

TEST_F(HostSubscribersTest, ProjectNotificationsInTheMaskGoStraightToPublish)
{
	ProjectProbe probe;
	addon.Subscribe(&probe);
	Start();
	EXPECT_EQ(host_.Store().Handlers().projectMask, morvanix::ProjectSubscriber::NotificationMask);

	// The open step serves as a marker. The callback entry would reset the undo counter to 0; on
	// this path it must still be 1 at the end.
	theHost.OpenUndoableStep("step");
	for (UInt32 code : {4u, 8u, 64u, 32768u, 65536u})
		EXPECT_EQ(drivers.NotifyProject(code), NoError) << code;
	// Bit 0x4000 is clear in the installed mask, 0x033D8FFF, so the host does not call at all. The
	// five codes above each hit a bit that is set.
	EXPECT_EQ(drivers.NotifyProject(0x4000), HostDrivers::NotDelivered);
	EXPECT_EQ(probe.codes, (std::vector<UInt32>{4, 8, 64, 32768, 65536}));
	// No entry flag and no reset on this path.
	EXPECT_EQ(host_.CountCalls("SetEntryFlag"), 0u);
	EXPECT_EQ(theHost.GetUndoCounter(), 1u);
}

TEST_F(HostSubscribersTest, ThrowingProjectHandlerIsReportedAndTheHostGetsZero)
{
	ProjectProbe probe;
	probe.throws = true;
	addon.Subscribe(&probe);
	Start();
	// The exception must stop inside the notification handler: it is reported once to the add-on,
	// and the host sees an ordinary NoError.
	EXPECT_EQ(drivers.NotifyProject(8), NoError);
	EXPECT_EQ(addon.errors, 1);
	EXPECT_EQ(host_.CountCalls("Driver PRJT 8 threw"), 0u);
}

TEST_F(HostSubscribersTest, ModuleAndProjectHandlersRegisterOncePerLoad)
{
	// Neither add-on has subscribers, so their own phases answer false; the framework's
	// handlers are registered all the same.
	TestAddon second;
	addon.RegisterInterface();
	second.RegisterInterface();
	addon.Initialize();
	second.Initialize();
	// One registration for two add-ons: whichever runs the phase first does it on behalf of the
	// whole load.
	EXPECT_EQ(host_.CountCalls("RegisterModuleData"), 1u);
	EXPECT_EQ(host_.CountCalls("InstallModuleDataMergeHandler"), 1u);
	EXPECT_EQ(host_.CountCalls("InstallProjectNotificationHandler 0x033D8FFF"), 1u);
	// Two add-ons times two phases make four: the entry flag, unlike the registrations, is set
	// again for each phase call.
	EXPECT_EQ(host_.CountCalls("SetEntryFlag 1"), 4u);
	EXPECT_EQ(host_.CountCalls("RegisterExtra"), 0u);
}

class ModuleProbe : public morvanix::ModuleSubscriber {
public:
	bool Handle(morvanix::ModuleEvent& event) override
	{
		using packagetest::NotePackage;
		auto& current = dynamic_cast<NotePackage&>(*event.GetCurrentStore()->Find(FourCharCode("DAVA"), false));
		auto& incoming = dynamic_cast<NotePackage&>(*event.GetIncomingStore()->Find(FourCharCode("DAVA"), false));
		// Folds both stores into one string, text/number for current and then for incoming, so
		// that a single comparison covers all four values.
		seen = std::string(current.text.CStr()) + "/" + std::to_string(current.number) + " " + incoming.text.CStr() +
			   "/" + std::to_string(incoming.number);
		mode = event.GetMergeMode();
		hadDestination = event.GetDestination() != nullptr;
		parameter = event.GetHostParameter();
		return true;
	}
	std::string seen;
	UInt32 mode = 0;
	bool hadDestination = false;
	UInt32 parameter = 0;
};

TEST_F(HostSubscribersTest, MergeHandsTheProjectPackagesAsTheyAreAndAsTheyComeIn)
{
	// The registered values, project and 5, are there to show through if a store fails to reset
	// its package before reading.
	addon.RegisterPackage(packagetest::NotePackage(FourCharCode("DAVA"), "prefs", "project", 5),
						  morvanix::Addon::ProjectKind);
	ModuleProbe probe;
	addon.Subscribe(&probe);
	Start();
	std::string merged;
	// The current record has no number, so it must come out as 0 and not as the registered 5. The
	// incoming record sets both, in the opposite order.
	EXPECT_EQ(drivers.MergeModuleData(3, "<prefs><text>current</text></prefs>",
									  "<prefs><number>9</number><text>incoming</text></prefs>", merged),
			  NoError);
	// Each store read its own record over the packages' values (reset first).
	EXPECT_EQ(probe.seen, "current/0 incoming/9");
	EXPECT_EQ(probe.mode, 3u);
	EXPECT_TRUE(probe.hadDestination);
	EXPECT_EQ(probe.parameter, 1u);
	// The merge passes through the callback entry once, unlike the project notifications, which
	// leave the flag untouched.
	EXPECT_EQ(host_.CountCalls("SetEntryFlag 1"), 1u);

	// Damaged records leave default packages and still reach the subscriber.
	EXPECT_EQ(drivers.MergeModuleData(0, "<prefs><text>cut", "", merged), NoError);
	// Both stores show an empty text and a zero number; even the fragment "cut", which precedes
	// the break, is not kept.
	EXPECT_EQ(probe.seen, "/0 /0");
}

class EditProbe : public morvanix::EditElementSubscriber {
public:
	using EditElementSubscriber::EditElementSubscriber;
	bool HandleElement(morvanix::DatabaseEvent& event) override
	{
		indices.push_back(event.GetElement().GetIndex());
		// The handler walks away with another database current. Putting the old one back is the
		// work of the subscriber class around this call.
		if (switchTo != 0) {
			morvanix::Drawing* other = theHost.GetProject()->GetDatabase(switchTo, 1, 77);
			theHost.SetCurrentDatabase(other);
		}
		// Thrown after the switch, so the database needs restoring on the exception path too.
		if (throws)
			throw std::runtime_error("element handler");
		return true;
	}
	std::vector<Int32> indices;
	Int32 switchTo = 0;
	bool throws = false;
};

class KindProbe : public morvanix::DatabaseSubscriber {
public:
	KindProbe(const morvanix::ElementRove& link, std::vector<std::string>& journal, const char* name)
		: DatabaseSubscriber(link), journal(journal), name(name)
	{
	}
	bool Handle(morvanix::DatabaseEvent& event) override
	{
		journal.push_back(std::string(name) + " " + std::to_string(static_cast<Int32>(event.GetKind())));
		return false;
	}
	bool HandleElement(morvanix::DatabaseEvent&) override { return false; }
	std::vector<std::string>& journal;
	const char* name;
};

// Puts the same recording body over whichever element subscriber class is given. Which
// notifications get through is left to that base, and this is what the journal shows. Returning
// false lets the delivery go on, so a second subscriber that wrongly matched would leave an entry
// as well.
template <typename Kind>
class KindOnly : public Kind {
public:
	KindOnly(const morvanix::ElementRove& link, std::vector<std::string>& journal, const char* name)
		: Kind(link), journal(journal), name(name)
	{
	}
	bool HandleElement(morvanix::DatabaseEvent& event) override
	{
		journal.push_back(std::string(name) + " " + std::to_string(static_cast<Int32>(event.GetKind())));
		return false;
	}
	// A reference, so several subscribers write into one journal and their relative order is kept.
	// The vector must outlive them.
	std::vector<std::string>& journal;
	const char* name;
};

ElementHeadRecord Head(Int32 type, Int32 index)
{
	ElementHeadRecord head;
	// Zeroes the rest of the record, so a handler that looks at another field does not see
	// leftover stack contents.
	std::memset(&head, 0, sizeof head);
	head.typeID = type;
	head.index = index;
	return head;
}

TEST_F(HostSubscribersTest, ElementNotificationsReachTheSubscriberOfTheirKind)
{
	const morvanix::ElementRove link(0, morvanix::element_id(5), nullptr, 0x1234);
	std::vector<std::string> journal;
	KindOnly<morvanix::DataBeginSubscriber> begin(link, journal, "begin");
	KindOnly<morvanix::DataEndSubscriber> end(link, journal, "end");
	KindOnly<morvanix::EditElementSubscriber> edit(link, journal, "edit");
	KindOnly<morvanix::DeleteElementSubscriber> gone(link, journal, "delete");
	for (morvanix::Subscriber* subscriber : std::vector<morvanix::Subscriber*>{&begin, &end, &edit, &gone})
		addon.Subscribe(subscriber);
	EXPECT_TRUE(addon.RegisterInterface());
	EXPECT_TRUE(addon.Initialize());
	// The toolbox record: the type id, then the link's variation word.
	EXPECT_TRUE(Logged("CatchNewElements 5 4660"));
	// Each subscriber installs its own observer, even though the four share one link.
	EXPECT_EQ(host_.CountCalls("InstallElementObserver"), 4u);

	// Five notifications give four journal entries: kind 6 has no subscriber here, yet the handler
	// still answers NoError to the host.
	for (Int32 kind : {-1, -2, 4, 5, 6})
		EXPECT_EQ(drivers.NotifyElement(kind, Head(5, 10)), NoError);
	EXPECT_EQ(journal, (std::vector<std::string>{"begin -1", "end -2", "edit 4", "delete 5"}));

	// Kind 4 only as an ElementEditEvent.
	journal.clear();
	morvanix::DatabaseEvent plainFour(4, link, 0);
	EXPECT_FALSE(edit.Dispatch(plainFour));
	EXPECT_TRUE(journal.empty());
}

TEST_F(HostSubscribersTest, DatabaseSubscriberRestoresTheCurrentDatabaseEvenAfterAThrow)
{
	EditProbe probe(morvanix::ElementRove(0, morvanix::element_id(5), nullptr));
	probe.switchTo = DatabaseTypeSection;
	addon.Subscribe(&probe);
	// Subscribing alone is not enough before start-up: the observer is installed by the phases, so
	// the host has nobody to call yet.
	EXPECT_EQ(drivers.NotifyElement(4, Head(5, 31)), HostDrivers::NotDelivered);
	Start();

	EXPECT_EQ(drivers.NotifyElement(4, Head(5, 31)), NoError);
	EXPECT_EQ(probe.indices, std::vector<Int32>{31});
	EXPECT_EQ(currentDatabase.typeID, DatabaseTypePlan);
	// One switch to the section by the handler and one back to the plan. The throwing call below
	// adds the same two, which makes 4.
	EXPECT_EQ(databaseSwitches, 2);

	probe.throws = true;
	// The host gets NoError even though the handler throws, and the database must be put back
	// before the exception is dropped.
	EXPECT_EQ(drivers.NotifyElement(4, Head(5, 32)), NoError);
	EXPECT_EQ(currentDatabase.typeID, DatabaseTypePlan);
	EXPECT_EQ(databaseSwitches, 4);
	// The subscriber swallowed the throw: nothing reached the callback entry's report.
	EXPECT_EQ(addon.errors, 0);
}

// Subscribed once the start-up phases ran (inside a notification, say), a database subscriber is
// installed with the host at once: it hears the next element notification.
TEST_F(HostSubscribersTest, ADatabaseSubscriberSubscribedAfterStartUpHearsTheHost)
{
	Start();
	EditProbe probe(morvanix::ElementRove(0, morvanix::element_id(5), nullptr));
	EXPECT_EQ(drivers.NotifyElement(4, Head(5, 40)), HostDrivers::NotDelivered);
	addon.Subscribe(&probe);
	// Start cleared the log, so this one installation was made by Subscribe itself.
	EXPECT_EQ(host_.CountCalls("InstallElementObserver"), 1u);
	EXPECT_EQ(drivers.NotifyElement(4, Head(5, 41)), NoError);
	EXPECT_EQ(probe.indices, std::vector<Int32>{41});
	addon.Unsubscribe(&probe);
}

class Thrower : public morvanix::MenuSubscriber {
public:
	Thrower() : MenuSubscriber(32500, 0, 0, 0) {}
	bool Handle(morvanix::MenuEvent&) override { throw std::logic_error("menu"); }
};

TEST_F(HostSubscribersTest, CallbackEntryResetsTheHostAndReportsExceptions)
{
	Thrower thrower;
	addon.Subscribe(&thrower);
	Start();
	// Leaves the undo counter at 1. The callback entry must bring it back to 0, whereas a project
	// notification would leave the same step open.
	theHost.OpenUndoableStep("left open");
	// The exception is turned into an error report, and the host receives a normal answer.
	EXPECT_EQ(drivers.ChooseMenu(32500, 1), NoError);
	EXPECT_EQ(addon.errors, 1);
	EXPECT_EQ(theHost.GetUndoCounter(), 0u);
	EXPECT_EQ(host_.CountCalls("SetEntryFlag 1"), 1u);
	EXPECT_TRUE(Logged("Driver MENU 32500 1 -> 0"));
}

class Taker : public morvanix::Subscriber {
public:
	void GetEventSpecs(morvanix::EventSpecList& specs) const override
	{
		specs.push_back({FourCharCode("VARU"), FourCharCode("SELS")});
	}
	bool Dispatch(morvanix::Event&) override { return true; }
};

TEST_F(HostSubscribersTest, HostEventsAnswerFalseEvenWhenTaken)
{
	ProjectProbe probe;
	addon.Subscribe(&probe);
	morvanix::ProjectEvent event(4);
	// The probe returned true and has its one code, yet the answer is false because the event is
	// of the host's class. The VARU event below, taken in the same way, answers true.
	EXPECT_FALSE(addon.Publish(event));
	EXPECT_EQ(probe.codes.size(), 1u);

	Taker taker;
	addon.Subscribe(&taker);
	morvanix::Event own(morvanix::EventSpec(FourCharCode("VARU"), FourCharCode("SELS")));
	EXPECT_TRUE(addon.Publish(own));
}

TEST_F(HostSubscribersTest, HandlersDoNothingWithoutTheAddon)
{
	ProjectProbe project;
	MenuProbe menu(32500, 0, 0, 0);
	addon.Subscribe(&project);
	addon.Subscribe(&menu);
	// The subscribers stay subscribed to addon; only the global is cleared. Their empty lists
	// below show that the handlers reach them through the global alone.
	morvanix::Addon::SetGlobal(nullptr);
	const MenuParamsRecord params{32500, 0, 1};
	EXPECT_EQ(morvanix::MenuSubscriber::MenuHandler(&params), NoError);
	EXPECT_EQ(morvanix::ProjectSubscriber::NotificationHandler(4), NoError);
	// The null arguments here and in the merge call require the handlers to check for the add-on
	// before they touch what the host passed.
	EXPECT_EQ(morvanix::CommandSubscriber::CommandHandler(nullptr, nullptr, false), NoError);
	EXPECT_EQ(morvanix::ModuleSubscriber::MergeHandler(1, "", nullptr, nullptr, nullptr), NoError);
	const ElementNotifyRecord element{};
	EXPECT_EQ(morvanix::DatabaseSubscriber::ElementHandler(&element), NoError);
	EXPECT_TRUE(menu.items.empty());
	EXPECT_TRUE(project.codes.empty());
	// Without an add-on the handlers return before the callback entry has any effect on the host.
	EXPECT_EQ(host_.CountCalls("SetEntryFlag"), 0u);
}

}  // namespace

}  // namespace host_subscribers_test
}  // namespace
