// What a delete takes along in the stand-in host, and the identities it gives: deleting an owner
// deletes its parts (a curtain wall's, a wall's openings and owned objects, a roof's skylights) with
// their IFC data and the connections other walls had to them; IFC calls on a GUID no element holds
// are refused; a new GUID is none the open project holds, whichever run saved it.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/IFCRecords.h"
#include "platform/api/JoineryRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostGuids.h"
#include "sim/host/HostInvariants.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace host_element_parts_test {

const sim::HostDatabase Plan{1, 0, 0};

const char* const Project =
	"plan current window\n"
	"  wall @w1 begin=0,0 end=6,0 thickness=0.3\n"
	"    polygon 0,-0.15 6,-0.15 6,0.15 0,0.15\n"
	"  wall @w2 begin=6,0 end=6,4 thickness=0.3\n"
	"    joins @w1 list=1 flag=1\n"
	"    joins @t1 list=5\n"
	"  window @n1 owner=@w1 position=2 width=0.9\n"
	"  door @d1 owner=@w1 position=4 width=1\n"
	"  window @n2 owner=@w2 position=1 width=0.9\n"
	"  object @o1 ownerGuid=@w1 position=3,0\n"
	"  object @o2 position=9,9\n"
	"  roof @r1 roofCounts.coordinateCount=5 roofCounts.contourCount=1\n"
	"    polygon 0,0 8,0 8,6 0,6\n"
	"  skylight @k1 owner=@r1 anchor=2,2,3\n"
	"  curtainwall @cw1 begin=0,8,0 end=6,8,0\n"
	"    polygon 0,8 6,8 6,8.2 0,8.2\n"
	"    segment @s1 begin=0,8,0 end=6,8,0\n"
	"      polygon 0,8 6,8 6,11 0,11\n"
	"      frame @f1 begin=0,8,0 end=0,11,0\n"
	"    frame @f2\n"
	"    panel @p1\n"
	"    junction @j1\n"
	"    accessory @a1\n"
	"  text @t1 content=\"keep\"\n"
	"  select @n1 @t1 @s1\n"
	"ifc @cw1 property set=S name=N single IfcLabel \"cw\"\n"
	"ifc @s1 property set=S name=N single IfcLabel \"s\"\n"
	"ifc @t1 property set=S name=N single IfcLabel \"t\"\n";

const char* const Everything[] = {"w1", "w2", "n1", "d1", "n2", "o1", "o2", "r1", "k1", "cw1",
								  "s1", "f1", "f2", "p1", "j1", "a1", "t1"};

class HostElementPartsTest : public sim::SimHostTest {
protected:
	HostElementPartsTest() { Read(Project); }

	void Read(const std::string& text)
	{
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error;
	}
	sim::HostElement* Find(const std::string& name) { return host_.Store().Elements().Find(Plan, sim::NameGuid(name)); }
	std::set<std::string> Held()
	{
		std::set<std::string> held;
		for (const char* name : Everything) {
			if (Find(name) != nullptr)
				held.insert(name);
		}
		return held;
	}
	GSErrCode Delete(const std::vector<std::string>& names)
	{
		GSHandle heads = BMAllocateHandle(static_cast<GSSize>(names.size() * sizeof(ElementHeadRecord)), BMFlagClear, 0);
		for (std::size_t i = 0; i < names.size(); ++i) {
			ElementHeadRecord head{};
			if (const sim::HostElement* element = Find(names[i]))
				head = element->record.head;
			std::memcpy(*heads + i * sizeof head, &head, sizeof head);
		}
		const GSErrCode result = HostApi::DeleteElements(heads, static_cast<Int32>(names.size()));
		BMKillHandle(&heads);
		return result;
	}
	IFCPropertyRecord Property(const char* text)
	{
		IFCPropertyRecord property{};
		CopyIFCText(property.setName, IFCNameSize, "S");
		CopyIFCText(property.name, IFCNameSize, "M");
		CopyIFCText(property.singleValue.typeName, IFCTypeNameSize, "IfcLabel");
		CopyIFCText(property.singleValue.textValue, IFCTextSize, text);
		return property;
	}
	GS::Guid Create(UInt8 type)
	{
		ElementRecord record{};
		record.head.typeID = type;
		EXPECT_EQ(HostApi::CreateElement(&record, nullptr), NoError);
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), record.head.guid, sizeof guid);
		return guid;
	}
};

TEST_F(HostElementPartsTest, DeletingAnOwnerDeletesItsPartsAndWhatNamesThem)
{
	const struct {
		std::vector<std::string> deleted;
		std::set<std::string> gone;
	} cases[] = {
		{{"w1"}, {"w1", "n1", "d1", "o1"}},
		{{"cw1"}, {"cw1", "s1", "f1", "f2", "p1", "j1", "a1"}},
		{{"s1"}, {"s1", "f1"}},
		{{"r1"}, {"r1", "k1"}},
		{{"t1"}, {"t1"}},
		// A part listed before and after its owner, and one listed twice: each goes once.
		{{"f1", "cw1", "cw1", "n2", "p1"}, {"cw1", "s1", "f1", "f2", "p1", "j1", "a1", "n2"}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.deleted.front());
		Read(Project);
		const std::set<std::string> before = Held();
		EXPECT_EQ(Delete(c.deleted), NoError);
		std::set<std::string> expected;
		for (const std::string& name : before) {
			if (c.gone.count(name) == 0)
				expected.insert(name);
		}
		EXPECT_EQ(Held(), expected);
		EXPECT_EQ(sim::HostInvariants::FirstBreach(host_.Store()), "");
		// Nothing of theirs stays: IFC data, selection, other walls' connections.
		for (const std::string& name : c.gone) {
			EXPECT_EQ(host_.Store().IFC().Find(sim::NameGuid(name)), nullptr) << name;
			const auto& selection = host_.Store().Elements().byDatabase[Plan].selection;
			EXPECT_EQ(std::count(selection.begin(), selection.end(), sim::NameGuid(name)), 0) << name;
		}
		if (const sim::HostElement* w2 = Find("w2")) {
			EXPECT_EQ(w2->joins.size(), 2u - c.gone.count("w1") - c.gone.count("t1"));
		}
		if (c.gone.count("t1") == 0) {
			EXPECT_NE(host_.Store().IFC().Find(sim::NameGuid("t1")), nullptr);
		}
		// What is saved opens again, and holds what stayed.
		const std::string saved = sim::WriteProjectFile(host_.Store());
		sim::HostStore opened;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error << "\n" << saved;
		EXPECT_EQ(sim::WriteProjectFile(opened), saved);
		for (const std::string& name : c.gone)
			EXPECT_EQ(saved.find("@" + name + " "), std::string::npos) << name << "\n" << saved;
	}
}

TEST_F(HostElementPartsTest, IFCCallsOnAGuidNoElementHoldsAreRefused)
{
	ASSERT_EQ(Delete({"cw1"}), NoError);
	const IFCPropertyRecord property = Property("late");
	for (const char* name : {"cw1", "s1", "nothing"}) {
		SCOPED_TRACE(name);
		const GS::Guid guid = sim::NameGuid(name);
		GSHandle array = reinterpret_cast<GSHandle>(1);
		Int32 count = 7;
		EXPECT_EQ(HostApi::SetIFCProperty(guid, &property), HostErrMissing);
		EXPECT_EQ(HostApi::RemoveIFCProperty(guid, &property), HostErrMissing);
		EXPECT_EQ(HostApi::GetIFCProperties(guid, &array, &count), HostErrMissing);
		EXPECT_EQ(array, nullptr);
		EXPECT_EQ(count, 0);
		array = reinterpret_cast<GSHandle>(1);
		EXPECT_EQ(HostApi::GetIFCAttributes(guid, &array, &count), HostErrMissing);
		EXPECT_EQ(array, nullptr);
		EXPECT_EQ(HostApi::GetIFCClassificationReferences(guid, &array, &count), HostErrMissing);
		EXPECT_EQ(host_.Store().IFC().Find(guid), nullptr) << "nothing made for it";
	}
	// An element that stays keeps answering.
	EXPECT_EQ(HostApi::SetIFCProperty(sim::NameGuid("t1"), &property), NoError);
	EXPECT_EQ(host_.Store().IFC().Find(sim::NameGuid("t1"))->properties.size(), 2u);
	EXPECT_EQ(HostApi::SetIFCProperty(sim::NameGuid("n1"), &property), NoError);
}

// An owner is the host's to keep: a record that names one the drawing lacks (or itself) is refused
// whole, and a curtain wall's change keeps its parts its own.
TEST_F(HostElementPartsTest, ARecordNamingAnOwnerTheDrawingLacksIsRefused)
{
	const auto owner = [](ElementRecord& record, const GS::Guid& guid) {
		std::memcpy(reinterpret_cast<JoineryElementRecord&>(record).owner, static_cast<const void*>(&guid), 16);
	};
	ElementRecord window{};
	window.head.typeID = 4;
	owner(window, sim::NameGuid("nothing"));
	const std::size_t windows = host_.Store().Elements().byDatabase[Plan].byType[4].size();
	EXPECT_EQ(HostApi::CreateElement(&window, nullptr), HostErrBadParameters);
	EXPECT_EQ(host_.Store().Elements().byDatabase[Plan].byType[4].size(), windows);
	owner(window, sim::NameGuid("w2"));
	EXPECT_EQ(HostApi::CreateElement(&window, nullptr), NoError);

	const ElementRecord kept = Find("n1")->record;
	for (const char* name : {"nothing", "n1"}) {
		SCOPED_TRACE(name);
		ElementRecord changed = kept;
		owner(changed, sim::NameGuid(name));
		reinterpret_cast<JoineryElementRecord&>(changed).position = 5.0;
		EXPECT_EQ(HostApi::ChangeElement(&changed, nullptr, nullptr, 0, false), HostErrBadParameters);
		EXPECT_EQ(std::memcmp(&Find("n1")->record, &kept, sizeof kept), 0);
		// Many at once: none changes, nor when a later head names nothing.
		GSHandle heads = BMAllocateHandle(2 * sizeof(ElementHeadRecord), BMFlagClear, 0);
		std::memcpy(*heads, &Find("n1")->record.head, sizeof(ElementHeadRecord));
		std::memcpy(*heads + sizeof(ElementHeadRecord), &Find("n2")->record.head, sizeof(ElementHeadRecord));
		EXPECT_EQ(HostApi::ChangeElementMore(heads, 2, &changed, nullptr, nullptr), HostErrBadParameters);
		std::memset(*heads + sizeof(ElementHeadRecord), 0, sizeof(ElementHeadRecord));
		owner(changed, sim::NameGuid("w2"));
		EXPECT_EQ(HostApi::ChangeElementMore(heads, 2, &changed, nullptr, nullptr), HostErrMissing);
		BMKillHandle(&heads);
		EXPECT_EQ(std::memcmp(&Find("n1")->record, &kept, sizeof kept), 0);
	}

	// The curtain wall's panel block, its value and owner changed: the value is taken, the owner not.
	ElementMemoRecord memo{};
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("cw1"), &memo, 0x02000000u), NoError);
	auto* panel = reinterpret_cast<CurtainWallPanelRecord*>(memo.fields[MemoField(136)]);
	ASSERT_NE(panel, nullptr);
	panel->value = 2.5;
	const GS::Guid stranger = sim::NameGuid("t1");
	std::memcpy(panel->ownerGuid, static_cast<const void*>(&stranger), 16);
	ElementRecord wall = Find("cw1")->record;
	EXPECT_EQ(HostApi::ChangeElement(&wall, nullptr, &memo, 0x02000000u, false), NoError);
	HostApi::DisposeElementMemo(&memo);
	const auto& held = reinterpret_cast<const CurtainWallPanelRecord&>(Find("p1")->record);
	EXPECT_EQ(held.value, 2.5);
	EXPECT_EQ(std::memcmp(held.ownerGuid, Find("cw1")->record.head.guid, 16), 0);
}

// Created GUIDs anywhere in a project, as an earlier run saved them: what the host makes next
// passes over the highest.
TEST_F(HostElementPartsTest, ANewGuidIsNoneTheProjectHolds)
{
	const struct {
		const char* where;
		const char* text;
		UInt32 held;
	} cases[] = {
		{"an element", "plan current window\n  text {C0DE0003-0ACE-0001-5A52-000000000000}\n", 3},
		{"a group", "plan current window\n  text @t groupGuid={C0DE0007-0ACE-0001-5A52-000000000000}\n", 7},
		{"a link", "plan current window\n  text @t\n    link {C0DE0005-0ACE-0001-5A52-000000000000}\n", 5},
		{"a wall's connection", "plan current window\n  wall @w\n    joins {C0DE0004-0ACE-0001-5A52-000000000000}\n", 4},
		{"a record's GUID field", "plan current window\n  window @n linked={C0DE000A-0ACE-0001-5A52-000000000000}\n", 10},
		{"IFC data", "plan current window\n  text @t\nifc {C0DE0009-0ACE-0001-5A52-000000000000} attribute name=A\n", 9},
		{"another database", "plan current window\nsection 1,101\n  text {C0DE0006-0ACE-0001-5A52-000000000000}\n", 6},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.where);
		host_.Store().Services().createdElements = 0;
		Read(c.text);
		const GS::Guid text = Create(15);
		EXPECT_EQ(sim::CreatedNumber(text), c.held + 1);
		// A new group goes on from there.
		GSHandle heads = BMAllocateHandle(sizeof(ElementHeadRecord), BMFlagClear, 0);
		const sim::HostElement* made = host_.Store().Elements().Find(Plan, text);
		ASSERT_NE(made, nullptr);
		std::memcpy(*heads, &made->record.head, sizeof(ElementHeadRecord));
		EXPECT_EQ(HostApi::Tool(heads, 1, FourCharCode("GRUP"), nullptr), NoError);
		BMKillHandle(&heads);
		GS::Guid group;
		std::memcpy(static_cast<void*>(&group), made->record.head.groupGuid, sizeof group);
		EXPECT_EQ(sim::CreatedNumber(group), c.held + 2);
	}
	// The count never goes back: a project of lower numbers opened later gets higher ones.
	host_.Store().Services().createdElements = 20;
	Read(cases[0].text);
	EXPECT_EQ(sim::CreatedNumber(Create(15)), 21u);
}

// The reproducer across runs: a project saved with one host's new element, opened by a new host
// that adds another, saves two elements that open again.
TEST(HostGuidsAcrossRunsTest, TwoRunsAddingToOneProjectMakeTwoIdentities)
{
	std::string text = "plan current window\n  wall @w1\n";
	std::vector<GS::Guid> made;
	for (int run = 0; run < 2; ++run) {
		sim::SimHost host;
		host.Install();
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(text, host.Store(), error)) << error;
		ElementRecord record{};
		record.head.typeID = 15;
		ASSERT_EQ(HostApi::CreateElement(&record, nullptr), NoError);
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), record.head.guid, sizeof guid);
		made.push_back(guid);
		text = sim::WriteProjectFile(host.Store());
		host.Uninstall();
	}
	EXPECT_NE(made[0], made[1]);
	sim::HostStore opened;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, opened, error)) << error << "\n" << text;
	for (const GS::Guid& guid : made)
		EXPECT_NE(opened.Elements().Find(Plan, guid), nullptr);
}

}  // namespace host_element_parts_test
}  // namespace
