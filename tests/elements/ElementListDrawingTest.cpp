// The drawing's operations on lists of elements and its transformations, as an add-on uses them on
// demo.zrp: lists that hold elements of other drawings (found cold, through a proxy, after another
// drawing was used). Each element is deleted, locked, ordered or transformed where it lives, never
// the element that has its index in the drawing called; a group across drawings is refused. What
// the host holds is checked after each.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementCollection.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/DemoProject.h"
#include "tests/elements/HostSnapshot.h"

namespace {
namespace element_list_drawing_test {

using morvanix::Drawing;
using morvanix::ElemRefList;
using morvanix::Element;
using morvanix::ElementRove;

const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
const sim::HostDatabase sectionA{DatabaseTypeSection, 1, 101};
const sim::HostDatabase worksheet{DatabaseTypeWorksheet, 1, 501};
const sim::HostDatabase kitchen{DatabaseTypeInteriorElevation, 1, 401};
const sim::HostDatabase north{DatabaseTypeElevation, 1, 201};

// A list of links that keeps what the host hands back after a tool operation.
class HeadCollection : public morvanix::ElementCollection {
public:
	ElemRefList* NewRefList() const override { return list.Clone(); }
	UInt32 GetCount() const override { return list.GetCount(); }
	void UpdateFromHeads(GSConstHandle heads, Int32 count) override
	{
		updated.assign(static_cast<std::size_t>(count), ElementHeadRecord{});
		for (Int32 i = 0; i < count; ++i)
			std::memcpy(&updated[static_cast<std::size_t>(i)], *heads + i * sizeof(ElementHeadRecord),
						sizeof(ElementHeadRecord));
	}

	ElemRefList list;
	std::vector<ElementHeadRecord> updated;
};

class ElementListDrawingTest : public elementtest::DemoProject {
protected:
	Drawing* Of(const sim::HostDatabase& database) { return DatabaseOf(database); }
	std::unique_ptr<Element> Find(const sim::HostDatabase& database, const char* name)
	{
		Drawing* drawing = Of(database);
		if (drawing == nullptr)
			return nullptr;
		return std::unique_ptr<Element>(drawing->FindElement(ElementRove(sim::NameGuid(name), drawing)));
	}
	// The element a walk of the drawing meets for the name: a proxy's is its plan element.
	std::unique_ptr<Element> Walked(const sim::HostDatabase& database, const char* name)
	{
		Drawing::Filter any(false, false);
		for (Drawing::const_iterator it = Of(database)->cbegin(any); !it.AtEnd(); ++it) {
			if (it->GetRove().GetGuid() == sim::NameGuid(name))
				return std::unique_ptr<Element>(it->Clone());
		}
		return nullptr;
	}
	// The links of the named elements, each found cold in its own drawing, another drawing used last.
	void Fill(HeadCollection& collection, const std::vector<std::pair<sim::HostDatabase, const char*>>& names)
	{
		for (const auto& name : names) {
			std::unique_ptr<Element> found = Find(name.first, name.second);
			ASSERT_NE(found, nullptr) << name.second;
			collection.list.Append(new ElementRove(found->GetRove()));
		}
		Find(sectionA, "t3");
	}
	std::map<std::string, std::string> Held() { return elementtest::HostSnapshot(Elements()); }
	std::size_t Changes(const std::map<std::string, std::string>& before)
	{
		const std::string difference = elementtest::SnapshotDifference(before, Held());
		return static_cast<std::size_t>(std::count(difference.begin(), difference.end(), '\n'));
	}
	const ElementHeadRecord& Head(const sim::HostDatabase& database, const char* name)
	{
		return Elements().Find(database, sim::NameGuid(name))->record.head;
	}
	// The snapshot's place of the element.
	std::string KeyOf(const sim::HostDatabase& database, const char* name)
	{
		const ElementHeadRecord& head = Head(database, name);
		return std::to_string(database.type) + "," + std::to_string(database.index) + "," +
			   std::to_string(database.id) + " / " + std::to_string(head.typeID) + " / " + std::to_string(head.index);
	}
	static GS::Guid GroupOf(const ElementHeadRecord& head)
	{
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), head.groupGuid, sizeof guid);
		return guid;
	}
};

TEST_F(ElementListDrawingTest, DeletingAListDeletesEachElementWhereItLives)
{
	// The worksheet's t6 has t1's index: sent in the worksheet, t1's head would delete it.
	ASSERT_EQ(Head(worksheet, "t6").index, Head(plan, "t1").index);
	// A wall takes its window and door along.
	const struct {
		sim::HostDatabase called;
		std::vector<std::pair<sim::HostDatabase, const char*>> names;
		std::vector<std::pair<sim::HostDatabase, const char*>> parts;
	} cases[] = {
		{worksheet, {{plan, "t1"}}, {}},
		{worksheet, {{worksheet, "t6"}, {plan, "t2"}, {plan, "w3"}}, {{plan, "n1"}, {plan, "d1"}}},
		{plan, {{sectionA, "t3"}}, {}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.names.front().second);
		HeadCollection collection;
		Fill(collection, c.names);
		const std::map<std::string, std::string> before = Held();
		EXPECT_TRUE(Of(c.called)->DeleteElements(collection));
		EXPECT_EQ(Of(c.called)->GetLastError(), NoError);
		for (const auto& name : c.names)
			EXPECT_EQ(Elements().Find(name.first, sim::NameGuid(name.second)), nullptr) << name.second;
		for (const auto& part : c.parts)
			EXPECT_EQ(Elements().Find(part.first, sim::NameGuid(part.second)), nullptr) << part.second;
		EXPECT_EQ(Changes(before), c.names.size() + c.parts.size());
	}
	EXPECT_NE(Elements().Find(sectionA, sim::NameGuid("p1")), nullptr);

	// A wall met through a proxy is listed by its proxy: the proxy goes from its elevation, called
	// there or from the plan, and the plan keeps its wall.
	const struct {
		sim::HostDatabase walked;
		const char* wall;
		const char* proxy;
		sim::HostDatabase called;
	} proxies[] = {{kitchen, "w1", "p4", kitchen}, {north, "w2", "p3", plan}};
	for (const auto& c : proxies) {
		SCOPED_TRACE(c.proxy);
		std::unique_ptr<Element> proxied = Walked(c.walked, c.wall);
		ASSERT_NE(proxied, nullptr);
		HeadCollection viaProxy;
		viaProxy.list.Append(new ElementRove(proxied->GetRove()));
		const std::map<std::string, std::string> before = Held();
		EXPECT_TRUE(Of(c.called)->DeleteElements(viaProxy));
		EXPECT_EQ(Of(c.called)->GetLastError(), NoError);
		EXPECT_EQ(Elements().Find(c.walked, sim::NameGuid(c.proxy)), nullptr);
		EXPECT_NE(Elements().Find(plan, sim::NameGuid(c.wall)), nullptr);
		EXPECT_EQ(Changes(before), 1u);
	}
}

TEST_F(ElementListDrawingTest, ADeleteOfAListWithAnEntryNamingNoElementDeletesTheRestAndAnswersFalse)
{
	// An entry of a deleted element, or of a wrapper never stored, among others: the others go, and
	// the list answers false with the reason DeleteElement gives for that entry alone, also from a
	// host that refuses a whole list for one such head.
	const ElementRove neverStored(0, morvanix::element_id(15, 0), nullptr);
	// Each case deletes elements of its own.
	const struct {
		const char* name;
		sim::HostDatabase called;
		std::vector<std::pair<sim::HostDatabase, const char*>> names;
		std::size_t bad;  // its position: an element deleted first, or a wrapper never stored put there
		bool stored;
		const char* refusedList;  // a list call the host refuses whole ("" none)
	} cases[] = {
		{"gone, another drawing's", worksheet, {{plan, "t1"}, {worksheet, "t6"}}, 0, true, ""},
		{"gone in the middle", plan, {{plan, "t2"}, {plan, "l3"}, {plan, "c1"}}, 1, true, ""},
		{"never stored", plan, {{plan, "b1"}, {plan, "z1"}}, 1, false, ""},
		{"gone, list refused whole", plan, {{plan, "sm1"}, {plan, "l1"}, {plan, "em1"}}, 1, true, "DeleteElements 3"},
		{"never stored, list refused whole", plan, {{plan, "sm2"}, {sectionA, "t3"}}, 0, false, "DeleteElements 2"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		HeadCollection collection;
		Fill(collection, c.names);
		if (!c.stored)
			collection.list.Insert(static_cast<UInt32>(c.bad), new ElementRove(neverStored));
		const ElementRove bad(*collection.list[static_cast<UInt32>(c.bad)]);
		if (c.stored) {
			ASSERT_TRUE(Of(plan)->DeleteElement(bad));
		}
		std::size_t rest = 0;
		for (const auto& name : c.names)
			rest += Elements().Find(name.first, sim::NameGuid(name.second)) != nullptr ? 1 : 0;
		if (*c.refusedList != 0)
			host_.Store().Services().FailCall(c.refusedList, HostErrMissing);
		const std::map<std::string, std::string> before = Held();

		EXPECT_FALSE(Of(c.called)->DeleteElements(collection));
		const Int32 reason = Of(c.called)->GetLastError();
		for (const auto& name : c.names)
			EXPECT_EQ(Elements().Find(name.first, sim::NameGuid(name.second)), nullptr) << name.second;
		EXPECT_EQ(Changes(before), rest);
		EXPECT_FALSE(Of(c.called)->DeleteElement(bad));
		EXPECT_NE(reason, NoError);
		EXPECT_EQ(reason, Of(c.called)->GetLastError()) << "the list's reason is the entry's own";
		host_.Store().Services().callFailures.clear();
	}
	// Nothing to delete is no failure, whatever came before.
	HeadCollection none;
	EXPECT_TRUE(Of(plan)->DeleteElements(none));
	EXPECT_EQ(Of(plan)->GetLastError(), NoError);
}

TEST_F(ElementListDrawingTest, LockAndDrawOrderActWhereEachElementLives)
{
	const struct {
		const char* code;
		bool (Drawing::*operation)(const morvanix::ElementCollection&);
		UInt16 lockOwner;
		UInt8 drawOrder;
	} cases[] = {
		{"LOCK", &Drawing::Lock, 1, 0},
		{"ULCK", &Drawing::Unlock, 0, 0},
		{"OFR1", &Drawing::ToolOFR1, 0, 255},
		{"OBA1", &Drawing::ToolOBA1, 0, 0},
	};
	const std::vector<std::pair<sim::HostDatabase, const char*>> names = {
		{plan, "t1"}, {worksheet, "t6"}, {plan, "t2"}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.code);
		HeadCollection collection;
		Fill(collection, names);
		const std::map<std::string, std::string> before = Held();
		ASSERT_TRUE((Of(worksheet)->*c.operation)(collection)) << std::hex << Of(worksheet)->GetLastError();
		EXPECT_EQ(Of(worksheet)->GetLastError(), NoError);
		ASSERT_EQ(collection.updated.size(), names.size());
		for (std::size_t i = 0; i < names.size(); ++i) {
			const ElementHeadRecord& held = Head(names[i].first, names[i].second);
			EXPECT_EQ(held.lockOwner, c.lockOwner) << names[i].second;
			EXPECT_EQ(held.drawOrder, c.drawOrder) << names[i].second;
			// The collection takes the host's heads back in its own order.
			EXPECT_EQ(std::memcmp(&collection.updated[i], &held, sizeof held), 0) << names[i].second;
		}
		if (c.lockOwner != 0 || c.drawOrder != 0) {
			EXPECT_EQ(Changes(before), names.size());
		}
	}

	// A list of the worksheet's element alone, called on the plan: the plan's t1 stays.
	HeadCollection other;
	Fill(other, {{worksheet, "t6"}});
	ASSERT_TRUE(Of(plan)->Lock(other));
	EXPECT_EQ(Head(worksheet, "t6").lockOwner, 1);
	EXPECT_EQ(Head(plan, "t1").lockOwner, 0);
}

TEST_F(ElementListDrawingTest, AGroupAcrossDrawingsIsRefusedAndAnotherDrawingsGroupIsMadeThere)
{
	HeadCollection mixed;
	Fill(mixed, {{plan, "t1"}, {worksheet, "t6"}});
	std::map<std::string, std::string> before = Held();
	EXPECT_FALSE(Of(worksheet)->Group(mixed));
	EXPECT_EQ(Of(worksheet)->GetLastError(), Drawing::ManyDrawingsError);
	EXPECT_EQ(Changes(before), 0u);
	EXPECT_TRUE(mixed.updated.empty());

	HeadCollection planOnly;
	Fill(planOnly, {{plan, "t1"}, {plan, "t2"}});
	before = Held();
	ASSERT_TRUE(Of(worksheet)->Group(planOnly));
	const GS::Guid group = GroupOf(Head(plan, "t1"));
	EXPECT_NE(group, GS::Guid());
	EXPECT_EQ(GroupOf(Head(plan, "t2")), group);
	EXPECT_EQ(GroupOf(Head(worksheet, "t6")), GS::Guid());
	EXPECT_EQ(Changes(before), 2u);

	// Ungrouping is each element's own: a mixed list ungroups where each lives.
	HeadCollection ungroup;
	Fill(ungroup, {{worksheet, "t6"}, {plan, "t1"}});
	ASSERT_TRUE(Of(plan)->Ungroup(ungroup));
	EXPECT_EQ(GroupOf(Head(plan, "t1")), GS::Guid());
	EXPECT_EQ(GroupOf(Head(plan, "t2")), group);
}

TEST_F(ElementListDrawingTest, AToolCallFailingInTheSecondDrawingStopsThereAndSaysSo)
{
	HeadCollection collection;
	Fill(collection, {{plan, "t1"}, {worksheet, "t6"}, {plan, "t2"}});
	// The plan's two go first, in one call; the worksheet's one fails.
	host_.Store().Services().FailCall("Tool LOCK 1", HostErrMissing);
	EXPECT_FALSE(Of(worksheet)->Lock(collection));
	EXPECT_EQ(Of(worksheet)->GetLastError(), HostErrMissing);
	EXPECT_EQ(Head(plan, "t1").lockOwner, 1);
	EXPECT_EQ(Head(plan, "t2").lockOwner, 1);
	EXPECT_EQ(Head(worksheet, "t6").lockOwner, 0);
	EXPECT_TRUE(collection.updated.empty());
}

TEST_F(ElementListDrawingTest, HeadsGoToTheHostInTheDrawingWhereTheyLive)
{
	// The worksheet holds no wall: w3's head there names nothing.
	HeadCollection collection;
	Fill(collection, {{plan, "w3"}, {worksheet, "t6"}});
	EXPECT_TRUE(Of(worksheet)->ApplyHDEE(collection.list));
	EXPECT_TRUE(Of(worksheet)->ApplyDRWE(collection.list));
	ASSERT_TRUE(Of(plan)->DeleteElement(*collection.list[0]));
	EXPECT_FALSE(Of(worksheet)->ApplyHDEE(collection.list));
}

TEST_F(ElementListDrawingTest, TransformationsMoveTheElementWhereItLives)
{
	const std::string t6Key = KeyOf(worksheet, "t6");
	const std::string t1Key = KeyOf(plan, "t1");
	const morvanix::MoveTransform move(morvanix::Vector3(1, 2, 0), morvanix::CadPoint(0, 0, 0));

	// Given, found cold, another drawing used in between.
	std::unique_ptr<Element> t1 = Find(plan, "t1");
	ASSERT_NE(t1, nullptr);
	Find(sectionA, "t3");
	std::map<std::string, std::string> before = Held();
	ASSERT_TRUE(Of(worksheet)->ApplyTransformations(*t1, &move)) << std::hex << Of(worksheet)->GetLastError();
	EXPECT_EQ(Changes(before), 1u);
	EXPECT_NE(Held().at(t1Key), before.at(t1Key));
	EXPECT_EQ(t1->GetRove().GetDrawing(), Of(plan));
	EXPECT_EQ(Held().at(t6Key), before.at(t6Key));

	// Pending ones, each applied in turn.
	std::unique_ptr<Element> t2 = Find(plan, "t2");
	ASSERT_NE(t2, nullptr);
	t2->AddTransform(move.Clone());
	t2->AddTransform(move.Clone());
	Find(sectionA, "t3");
	before = Held();
	ASSERT_TRUE(Of(worksheet)->ApplyTransformations(*t2, nullptr));
	EXPECT_EQ(t2->GetTransformCount(), 0u);
	EXPECT_EQ(t2->GetRove().GetDrawing(), Of(plan));
	EXPECT_EQ(Changes(before), 1u);
	EXPECT_EQ(Held().at(t6Key), before.at(t6Key));

	// A wall met through an interior elevation's proxy moves in the plan; the elevation stays.
	std::unique_ptr<Element> w1 = Walked(kitchen, "w1");
	ASSERT_NE(w1, nullptr);
	const std::string w1Key = KeyOf(plan, "w1");
	before = Held();
	ASSERT_TRUE(Of(kitchen)->ApplyTransformations(*w1, &move));
	EXPECT_EQ(Changes(before), 1u);
	EXPECT_NE(Held().at(w1Key), before.at(w1Key));
}

TEST_F(ElementListDrawingTest, ALinkIsReadAgainWhereItsElementLives)
{
	std::unique_ptr<Element> t1 = Find(plan, "t1");
	ASSERT_NE(t1, nullptr);
	ElementRove link(t1->GetRove());
	Find(sectionA, "t3");
	ElementHeadRecord head{};
	ASSERT_TRUE(Of(worksheet)->RefreshRove(link, &head));
	EXPECT_EQ(link.GetGuid(), sim::NameGuid("t1"));
	EXPECT_EQ(link.GetDrawing(), Of(plan));
	GS::Guid read;
	std::memcpy(static_cast<void*>(&read), head.guid, sizeof read);
	EXPECT_EQ(read, sim::NameGuid("t1"));
}

}  // namespace element_list_drawing_test
}  // namespace
