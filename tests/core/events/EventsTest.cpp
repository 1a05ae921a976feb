// The event classes: what their constructors take from the host, and copies that own their parts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/events/CommandEvent.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/events/DatabaseEvent.h"
#include "framework/core/events/FileEvent.h"
#include "framework/core/host/Host.h"
#include "framework/core/events/MenuEvent.h"
#include "framework/core/events/ModuleEvent.h"
#include "framework/core/packages/PackageStore.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/api/HostApi.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/core/packages/PackageTestSupport.h"

namespace {
namespace events_test {

namespace {

using morvanix::CommandEvent;
using morvanix::EventSpec;
using morvanix::HostEvent;

// The class half of the specs expected below; the code half, such as PRJT or MENU, tells one host
// event from another.
const UInt32 Host = FourCharCode("HOST");

TEST(EventTest, ArgumentIsPointerSized)
{
	// Checked while compiling: an argument narrowed to 32 bits would stop a 64-bit build here
	// instead of cutting off addresses at run time.
	static_assert(sizeof(morvanix::Event().GetArgument()) == sizeof(void*), "an argument carries a pointer");
	int receiver = 0;
	morvanix::Event event(EventSpec(FourCharCode("VARU"), FourCharCode("RIRI")), &receiver);
	// Copying and assigning carry over the address itself, not what it points to. Whoever raises
	// an event must therefore keep the receiver alive for as long as a copy of the event may use
	// it.
	morvanix::Event copy(event);
	EXPECT_EQ(copy.GetArgument(), &receiver);
	EXPECT_EQ(copy.GetSpec(), event.GetSpec());
	// The default state, spec (0, 0) and a null argument, is checked first, so the address seen
	// after the assignment can have come only from event.
	morvanix::Event assigned;
	EXPECT_EQ(assigned.GetSpec(), EventSpec());
	EXPECT_EQ(assigned.GetArgument(), nullptr);
	assigned = event;
	EXPECT_EQ(assigned.GetArgument(), &receiver);
}

TEST(EventTest, HostEventsCarryClassHostTheirCodeAndParameter)
{
	// 65536 is 0x10000, one more than 16 bits can hold; a parameter narrowed on the way would come
	// back as 0.
	morvanix::ProjectEvent project(65536);
	EXPECT_EQ(project.GetSpec(), EventSpec(Host, FourCharCode("PRJT")));
	EXPECT_EQ(project.GetHostParameter(), 65536u);

	// The host's menu id is signed 16-bit: 40000 arrives as -25536 and stays that when widened.
	morvanix::MenuEvent menu(static_cast<Int16>(40000), 3);
	EXPECT_EQ(menu.GetSpec(), EventSpec(Host, FourCharCode("MENU")));
	EXPECT_EQ(menu.GetMenuId(), -25536);
	EXPECT_EQ(menu.GetItemIndex(), 3);
	// The menu id and the item travel in fields of their own; the general host parameter stays
	// zero.
	EXPECT_EQ(menu.GetHostParameter(), 0u);

	morvanix::ElementRove link(12, morvanix::element_id(5), nullptr, 77);
	morvanix::ElementEditEvent edit(4, link, 9);
	// Read through the base reference, the way database subscribers receive it: kind, element and
	// both words must be reachable without knowing the derived type.
	const morvanix::DatabaseEvent& database = edit;
	EXPECT_EQ(database.GetSpec(), EventSpec(Host, FourCharCode("DBSE")));
	EXPECT_EQ(database.GetKind(), 4u);
	EXPECT_EQ(database.GetElement().GetIndex(), 12);
	EXPECT_EQ(database.GetElement().GetVariation(), 77u);
	// The third constructor argument, 9, lands in the second word and leaves the first at zero.
	EXPECT_EQ(database.GetFirstWord(), 0u);
	EXPECT_EQ(database.GetSecondWord(), 9u);
}

// A command parameter list the test hands to the event through the host's 'NCLP' and 'GCLP'.
struct FakeParameter {
	// Name and text are borrowed: the fake hands on the bare pointers, so they must outlive the
	// event's questions. The string literals used here do.
	const char* name;
	// Tells which of the values below is the meaningful one. The fake copies all three regardless,
	// so an event that ignored the kind would pick up a wrong value.
	Int32 kind;
	Int32 integer;
	double real;
	const char* text;
};
// Global because the host's table holds a plain function pointer, which cannot carry any state of
// the test.
std::vector<FakeParameter> fakeParameters;

// Answers a two-step protocol: NCLP writes the number of parameters through the second pointer,
// and GCLP fills in the record for the index already standing in it. The first pointer, the list
// handle, is ignored, and any other selector is refused.
GSErrCode FakeGoodies(UInt32 selector, void*, void* second)
{
	if (selector == FourCharCode("NCLP")) {
		*static_cast<Int32*>(second) = static_cast<Int32>(fakeParameters.size());
		return NoError;
	}
	if (selector == FourCharCode("GCLP")) {
		auto* record = static_cast<CommandParameterRecord*>(second);
		// Indices count from 1, so index 1 reads element 0. An index of 0 becomes a huge unsigned
		// number, and at() throws for it just as for one past the end.
		const FakeParameter& parameter = fakeParameters.at(static_cast<std::size_t>(record->index - 1));
		record->valueKind = parameter.kind;
		record->name = const_cast<char*>(parameter.name);
		record->intValue = parameter.integer;
		record->realValue = parameter.real;
		record->textValue = const_cast<char*>(parameter.text);
		return NoError;
	}
	return HostErrBadParameters;
}

class CommandEventTest : public sim::SimHostTest {
protected:
	// The base class, and with it host_, is complete when this body runs, so the fake is in place
	// before any test body builds an event.
	CommandEventTest() { host_.Table().Goodies = &FakeGoodies; }
	// The list is global and would otherwise carry over into the next test.
	~CommandEventTest() override { fakeParameters.clear(); }
};

// A code or version of zero asks the event to look for an integer parameter named command_id or
// command_version, falling back to EVNT and 1. A value that is given is kept: ZZZZ with version 2
// stands although the list offers 42.
TEST_F(CommandEventTest, CodeAndVersionComeFromIntegerParametersElseEvntAndOne)
{
	struct Case {
		const char* label;
		std::vector<FakeParameter> parameters;
		UInt32 code, version;  // given
		UInt32 wantCode, wantVersion;
	};
	// This passes through a signed 32-bit field below. The top byte is 'G', 0x47, so the value
	// stays positive and converts back unchanged.
	const UInt32 gsup = FourCharCode("GSUP");
	const Case cases[] = {
		{"no parameters", {}, 0, 0, FourCharCode("EVNT"), 1},
		{"both integers",
		 {{"command_id", CommandValueInteger, static_cast<Int32>(gsup), 0, ""},
		  {"command_version", CommandValueInteger, 3, 0, ""}},
		 0, 0, gsup, 3},
		{"given values win", {{"command_id", CommandValueInteger, 42, 0, ""}}, FourCharCode("ZZZZ"), 2,
		 FourCharCode("ZZZZ"), 2},
		{"text id is no integer", {{"command_id", CommandValueText, 0, 0, "1234"}}, 0, 0, FourCharCode("EVNT"), 1},
		{"real version is no integer", {{"command_version", CommandValueReal, 0, 5.0, ""}}, 0, 0,
		 FourCharCode("EVNT"), 1},
		{"other names", {{"id", CommandValueInteger, 9, 0, ""}}, 0, 0, FourCharCode("EVNT"), 1},
	};
	char list = 0;  // any non-null handle: the fake host answers by selector alone
	char* listPointer = &list;
	for (const Case& item : cases) {
		// Filled before the event is built, since the fake answers from this vector.
		fakeParameters = item.parameters;
		int answer = 0;
		// The case without parameters passes a null handle rather than a handle to an empty list;
		// the count must still come out as 0.
		CommandEvent event(item.code, item.version, item.parameters.empty() ? nullptr : &listPointer, &answer,
						   true);
		EXPECT_EQ(event.GetCommand(), item.wantCode) << item.label;
		EXPECT_EQ(event.GetVersion(), item.wantVersion) << item.label;
		// The event keeps the caller's address, which is how a handler's answer gets back to the
		// caller.
		EXPECT_EQ(event.GetResult(), &answer) << item.label;
		EXPECT_TRUE(event.IsSilent()) << item.label;
		EXPECT_EQ(event.GetCount(), item.parameters.size()) << item.label;
		EXPECT_EQ(event.GetSpec(), EventSpec(Host, FourCharCode("CMND"))) << item.label;
	}
}

TEST_F(CommandEventTest, FailingParameterListGivesDefaults)
{
	// The handle stays non-null but nothing can answer for it. The constructor has to fall back to
	// the defaults instead of failing.
	host_.Table().Goodies = nullptr;
	char list = 0;
	char* listPointer = &list;
	CommandEvent event(0, 0, &listPointer, nullptr, false);
	EXPECT_EQ(event.GetCommand(), FourCharCode("EVNT"));
	EXPECT_EQ(event.GetVersion(), 1u);
	EXPECT_FALSE(event.IsSilent());
}

class ModuleEventTest : public sim::MemoryCheckedTest {};

TEST_F(ModuleEventTest, CopyOwnsCopiesOfBothStoresAndOutlivesItsSource)
{
	using packagetest::NotePackage;
	auto* current = new morvanix::PackageStore(morvanix::PackageStore::FrameworkTag);
	current->Register(new NotePackage(FourCharCode("AAAA"), "a", "mine", 1), false);
	// Both stores hold a package under the same code, AAAA, so only the text shows whether a copy
	// kept current and incoming apart.
	auto* incoming = new morvanix::PackageStore(morvanix::PackageStore::FrameworkTag);
	incoming->Register(new NotePackage(FourCharCode("AAAA"), "a", "theirs", 2), false);
	// Only the address matters. The destination is not owned by the event, so a copy points to the
	// same record, unlike the stores, which are duplicated.
	char record[64] = {};
	auto* destination = reinterpret_cast<ModuleDataRecord*>(record);

	// The event takes over both stores, which is why the test does not delete them. The raw
	// pointers may be compared only until source is reset.
	std::unique_ptr<morvanix::ModuleEvent> source(new morvanix::ModuleEvent(current, incoming, 7, destination));
	EXPECT_EQ(source->GetHostParameter(), 1u);
	EXPECT_EQ(source->GetValue(), 0);
	morvanix::ModuleEvent copy(*source);
	EXPECT_NE(copy.GetCurrentStore(), current);
	EXPECT_NE(copy.GetIncomingStore(), incoming);
	// From here on the copy stands alone; a store shared with the source would be read after its
	// release.
	source.reset();

	// The cast to a reference throws std::bad_cast if copying the store lost the package's real
	// type.
	auto& note = dynamic_cast<NotePackage&>(*copy.GetIncomingStore()->Find(FourCharCode("AAAA"), false));
	EXPECT_EQ(note.text, "theirs");
	EXPECT_EQ(dynamic_cast<NotePackage&>(*copy.GetCurrentStore()->Find(FourCharCode("AAAA"), false)).text, "mine");
	EXPECT_EQ(copy.GetMergeMode(), 7u);
	EXPECT_EQ(copy.GetDestination(), destination);

	// The second form: no destination, stores may be missing; assignment replaces the stores.
	morvanix::ModuleEvent other(5, nullptr, new morvanix::PackageStore, 0, 3);
	EXPECT_EQ(other.GetDestination(), nullptr);
	EXPECT_EQ(other.GetValue(), 3);
	morvanix::ModuleEvent nulls(other);
	EXPECT_EQ(nulls.GetCurrentStore(), nullptr);
	// The target starts with a null current store and an incoming store of its own; both have to
	// give way to copies of the other event's stores.
	nulls = copy;
	EXPECT_EQ(dynamic_cast<NotePackage&>(*nulls.GetCurrentStore()->Find(FourCharCode("AAAA"), false)).text, "mine");
	// Self-assignment must not release the stores before copying from them.
	nulls = nulls;
	EXPECT_NE(nulls.GetCurrentStore(), nullptr);
}

class FileEventTest : public sim::MemoryCheckedTest {};

TEST_F(FileEventTest, CopiesHaveTheirOwnFileOrNone)
{
	// A null file is a valid state, and copying has to pass it on without trying to duplicate
	// anything.
	morvanix::FileEvent none(2, 7, nullptr, "text", 3, 4);
	morvanix::FileEvent noneCopy(none);
	EXPECT_EQ(noneCopy.GetFile(), nullptr);
	EXPECT_EQ(noneCopy.GetFileType(), 7);
	EXPECT_EQ(noneCopy.GetText(), "text");
	EXPECT_EQ(noneCopy.GetHostParameter(), 2u);

	morvanix::FileEvent withFile(1, 8, new morvanix::DataFile(), "x", 0, 0);
	morvanix::FileEvent copy(withFile);
	ASSERT_NE(copy.GetFile(), nullptr);
	EXPECT_NE(copy.GetFile(), withFile.GetFile());
	// Assigning from an event without a file must drop the file the target held; the next
	// assignment goes the other way, from none to a new copy.
	copy = none;
	EXPECT_EQ(copy.GetFile(), nullptr);
	copy = withFile;
	EXPECT_NE(copy.GetFile(), nullptr);
	EXPECT_EQ(copy.GetSpec(), EventSpec(Host, FourCharCode("FILE")));
}

TEST_F(FileEventTest, File3DEventCountsItsReferenceInTheObjectsSecondWord)
{
	// The count is the second word and starts at 1, standing for the test itself. The objects live
	// on the stack, so no release below may be the last one.
	morvanix::HostCountedObject first{0, 1}, second{0, 1};
	{
		morvanix::File3DEvent event(0, 1, nullptr, "", 0, 0, &first);
		EXPECT_EQ(first.references, 2);
		{
			morvanix::File3DEvent copy(event);
			EXPECT_EQ(first.references, 3);
			morvanix::File3DEvent other(0, 1, nullptr, "", 0, 0, &second);
			// The assignment gives up one reference to first, 3 to 2, and takes one to second: the
			// test, other and copy make 3.
			copy = other;
			EXPECT_EQ(first.references, 2);
			EXPECT_EQ(second.references, 3);
			// Assigning the same object again must balance out, with one reference taken and one
			// given back.
			copy = other;
			EXPECT_EQ(second.references, 3);
		}
		// Leaving the block destroyed other and copy, so second falls from 3 to 1. The outer event
		// still holds its reference to first.
		EXPECT_EQ(second.references, 1);
	}
	EXPECT_EQ(first.references, 1);
	morvanix::File3DEvent empty(0, 1, nullptr, "", 0, 0, nullptr);
	EXPECT_EQ(empty.GetShared(), nullptr);
}

}  // namespace

}  // namespace events_test
}  // namespace
