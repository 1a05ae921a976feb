// Wrappers held while the drawing edits their elements, as an add-on holds them on demo.zrp and
// every-type.zrp: the wrapper given to a transformation is read again, so its next store keeps the
// move; any other wrapper read before an edit (a move, a tool operation through a list of links, a
// header change, another wrapper's store, a delete) is refused with a reason and sends nothing;
// wrappers and links held across a project switch name nothing of the project opened.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/DatabaseEvent.h"
#include "framework/core/events/DatabaseSubscriber.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/events/ProjectSubscriber.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Storey.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementCollection.h"
#include "framework/model/text/TextMemo.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ObjectRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/api/WallRecords.h"
#include "sim/host/HostDrivers.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "tests/elements/DemoProject.h"
#include "tests/elements/EveryTypeProject.h"

namespace {
namespace held_wrapper_test {

using morvanix::Drawing;
using morvanix::ElemRefList;
using morvanix::Element;
using morvanix::ElementRove;
using morvanix::String;

const sim::HostDatabase plan{DatabaseTypePlan, 0, 0};
const sim::HostDatabase sectionA{DatabaseTypeSection, 1, 101};
const sim::HostDatabase kitchen{DatabaseTypeInteriorElevation, 1, 401};

class LinkList : public morvanix::ElementCollection {
public:
	ElemRefList* NewRefList() const override { return list.Clone(); }
	UInt32 GetCount() const override { return list.GetCount(); }
	void UpdateFromHeads(GSConstHandle, Int32) override {}

	ElemRefList list;
};

const morvanix::MoveTransform& Move()
{
	static const morvanix::MoveTransform move(morvanix::Vector3(1.5, -2, 0), morvanix::CadPoint(0, 0, 0));
	return move;
}

const WallElementRecord& WallOf(const sim::HostElement& element)
{
	return reinterpret_cast<const WallElementRecord&>(element.record);
}

std::string IdOf(const WallElementRecord& wall)
{
	return std::string(wall.id, strnlen(wall.id, sizeof wall.id));
}

// The element's record and memo bytes, the layer and the modification stamp (new at every change)
// left out.
std::string WithoutLayer(const sim::HostElement& element)
{
	ElementRecord record = element.record;
	record.head.layer = 0;
	record.head.stamp = 0;
	std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
	for (const auto& field : element.memo)
		bytes += "|" + std::to_string(field.first) + ":" + field.second;
	return bytes;
}

class HeldWrapperTest : public elementtest::DemoProject {
public:
	Drawing* Of(const sim::HostDatabase& database) { return DatabaseOf(database); }
	std::unique_ptr<Element> Find(const char* name, const sim::HostDatabase& database = plan)
	{
		Drawing* drawing = Of(database);
		return std::unique_ptr<Element>(drawing->FindElement(ElementRove(sim::NameGuid(name), drawing)));
	}
	const sim::HostElement* Host(const char* name, const sim::HostDatabase& database = plan)
	{
		return Elements().Find(database, sim::NameGuid(name));
	}
	std::string Snapshot() { return sim::WriteProjectFile(host_.Store()); }

	// The links an element tool operation is given.
	LinkList listed;
};

// The reproducers: the edit hands back the moved element in the wrapper it was given.
TEST_F(HeldWrapperTest, AStoreAfterTheDrawingsOwnTransformationKeepsTheMove)
{
	const struct {
		const char* how;
		bool (*edit)(Drawing&, Element&);
	} edits[] = {
		{"given", [](Drawing& d, Element& e) { return d.ApplyTransformations(e, &Move()); }},
		{"pending",
		 [](Drawing& d, Element& e) {
			 e.AddTransform(Move().Clone());
			 return d.ApplyTransformations(e, nullptr);
		 }},
		{"changed with pending",
		 [](Drawing& d, Element& e) {
			 e.AddTransform(Move().Clone());
			 return d.ChangeElement(e, nullptr, nullptr);
		 }},
	};
	double x = WallOf(*Host("w3")).begin.x;
	double y = WallOf(*Host("w3")).end.y;
	const std::map<UInt32, std::string> outlineBefore = Host("w3")->outline;
	for (const auto& edit : edits) {
		SCOPED_TRACE(edit.how);
		std::unique_ptr<Element> wall = Find("w3");
		ASSERT_NE(wall, nullptr);
		// The outline read before the move: the wrapper must not keep it.
		std::unique_ptr<morvanix::CadPolygon> outline(wall->GetPolygon());
		ASSERT_NE(outline, nullptr);
		const double outlineX = outline->GetVertex(0)->GetX();
		ASSERT_TRUE(edit.edit(*Of(plan), *wall)) << std::hex << Of(plan)->GetLastError();
		x += 1.5;
		y -= 2.0;
		ASSERT_DOUBLE_EQ(WallOf(*Host("w3")).begin.x, x);
		EXPECT_DOUBLE_EQ(wall->GetReferencePoint().GetX(), x);
		outline.reset(wall->GetPolygon());
		ASSERT_NE(outline, nullptr);
		EXPECT_DOUBLE_EQ(outline->GetVertex(0)->GetX(), outlineX + 1.5);

		wall->SetID(String("ZT-1"));
		ASSERT_TRUE(Of(plan)->StoreElement(*wall, false)) << std::hex << Of(plan)->GetLastError();
		// The record keeps the move, so it agrees with the outline the host moved.
		EXPECT_DOUBLE_EQ(WallOf(*Host("w3")).begin.x, x);
		EXPECT_DOUBLE_EQ(WallOf(*Host("w3")).end.y, y);
		EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "ZT-1");
		EXPECT_NE(Host("w3")->outline, outlineBefore);
		std::unique_ptr<Element> fresh = Find("w3");
		std::unique_ptr<morvanix::CadPolygon> freshOutline(fresh->GetPolygon());
		EXPECT_DOUBLE_EQ(freshOutline->GetVertex(0)->GetX(), outlineX + 1.5);
	}

	// A text: its location is the record's, its content the memo's.
	std::unique_ptr<Element> text = Find("t1");
	ASSERT_NE(text, nullptr);
	auto& memo = dynamic_cast<morvanix::TextMemo&>(*text);
	ASSERT_EQ(memo.GetText(), String("Brick walls"));
	const double textX = reinterpret_cast<const TextElementRecord&>(Host("t1")->record).x;
	ASSERT_TRUE(Of(plan)->ApplyTransformations(*text, &Move()));
	memo.SetText(String("Moved"));
	ASSERT_TRUE(Of(plan)->StoreElement(*text, false));
	EXPECT_DOUBLE_EQ(reinterpret_cast<const TextElementRecord&>(Host("t1")->record).x, textX + 1.5);
	EXPECT_EQ(Host("t1")->memo.at(MemoField(TextContentMemoByte)), std::string("Moved", 6));

	// A wall met through an interior elevation's proxy is moved, and read again, in the plan.
	std::unique_ptr<Element> proxied;
	const Drawing::Filter any(false, false);
	for (Drawing::const_iterator it = Of(kitchen)->cbegin(any); !it.AtEnd(); ++it) {
		if (it->GetRove().GetGuid() == sim::NameGuid("w1"))
			proxied.reset(it->Clone());
	}
	ASSERT_NE(proxied, nullptr);
	const double wallX = WallOf(*Host("w1")).begin.x;
	ASSERT_TRUE(Of(kitchen)->ApplyTransformations(*proxied, &Move()));
	EXPECT_DOUBLE_EQ(proxied->GetReferencePoint().GetX(), wallX + 1.5);
	proxied->SetID(String("Through"));
	ASSERT_TRUE(Of(kitchen)->StoreElement(*proxied, false)) << std::hex << Of(kitchen)->GetLastError();
	EXPECT_DOUBLE_EQ(WallOf(*Host("w1")).begin.x, wallX + 1.5);
	EXPECT_EQ(IdOf(WallOf(*Host("w1"))), "Through");
	EXPECT_NE(Host("p4", kitchen), nullptr);
}

// A wrapper read before an edit made some other way: its store would put the element back.
TEST_F(HeldWrapperTest, AStoreOfAWrapperOlderThanItsElementIsRefusedAndSendsNothing)
{
	struct Edit {
		const char* how;
		bool (*edit)(HeldWrapperTest&, Drawing&);
		// What of the host's wall the edit made, which a later store must keep.
		bool (*kept)(const ElementHeadRecord&);
		// The text is edited too (a list of the wall and the text); the wall is deleted.
		bool listed;
		bool deletes;
	};
	const Edit edits[] = {
		{"transformed by link",
		 [](HeldWrapperTest& t, Drawing& d) {
			 ElementRove link(t.Find("w3")->GetRove());
			 return d.TransformElement(link, Move());
		 },
		 nullptr, false, false},
		{"transformed through another wrapper",
		 [](HeldWrapperTest& t, Drawing& d) { return d.ApplyTransformations(*t.Find("w3"), &Move()); }, nullptr,
		 false, false},
		{"stored through another wrapper",
		 [](HeldWrapperTest& t, Drawing& d) {
			 std::unique_ptr<Element> other = t.Find("w3");
			 other->SetID(String("Other"));
			 return d.StoreElement(*other, false);
		 },
		 nullptr, false, false},
		{"changed through another wrapper",
		 [](HeldWrapperTest& t, Drawing& d) {
			 std::unique_ptr<Element> other = t.Find("w3");
			 other->SetDrawOrder(9);
			 return d.ChangeElement(*other, nullptr, nullptr);
		 },
		 [](const ElementHeadRecord& head) { return head.drawOrder == 9; }, false, false},
		{"header changed through another wrapper",
		 [](HeldWrapperTest& t, Drawing& d) {
			 const morvanix::Layer layer(morvanix::AttributeRove(2, morvanix::AttributeType::Layer, nullptr));
			 return d.ChangeElementHeader(*t.Find("w3"), &layer, nullptr, nullptr);
		 },
		 [](const ElementHeadRecord& head) { return head.layer == 2; }, false, false},
		{"grouped",
		 [](HeldWrapperTest& t, Drawing& d) { return d.Group(t.listed); },
		 [](const ElementHeadRecord& head) {
			 GS::Guid group;
			 std::memcpy(static_cast<void*>(&group), head.groupGuid, sizeof group);
			 return group != GS::Guid();
		 },
		 true, false},
		{"locked", [](HeldWrapperTest& t, Drawing& d) { return d.Lock(t.listed); },
		 [](const ElementHeadRecord& head) { return head.lockOwner == 1; }, true, false},
		{"brought to the front", [](HeldWrapperTest& t, Drawing& d) { return d.ToolOFR1(t.listed); },
		 [](const ElementHeadRecord& head) { return head.drawOrder == 255; }, true, false},
		{"sent back a step", [](HeldWrapperTest& t, Drawing& d) { return d.ToolOBA0(t.listed); },
		 [](const ElementHeadRecord& head) { return head.drawOrder == 254; }, true, false},
		{"unlocked", [](HeldWrapperTest& t, Drawing& d) { return d.Unlock(t.listed); },
		 [](const ElementHeadRecord& head) { return head.lockOwner == 0; }, true, false},
		{"ungrouped", [](HeldWrapperTest& t, Drawing& d) { return d.Ungroup(t.listed); },
		 [](const ElementHeadRecord& head) {
			 GS::Guid group;
			 std::memcpy(static_cast<void*>(&group), head.groupGuid, sizeof group);
			 return group == GS::Guid();
		 },
		 true, false},
		{"deleted in a list", [](HeldWrapperTest& t, Drawing& d) { return d.DeleteElements(t.listed); }, nullptr, true,
		 true},
	};
	for (const Edit& edit : edits) {
		SCOPED_TRACE(edit.how);
		listed.list.Clear();
		std::unique_ptr<Element> wall = Find("w3");
		ASSERT_NE(wall, nullptr);
		std::unique_ptr<Element> text = Find("t2");
		ASSERT_NE(text, nullptr);
		dynamic_cast<morvanix::TextMemo&>(*text).GetText();
		listed.list.Append(new ElementRove(wall->GetRove()));
		listed.list.Append(new ElementRove(text->GetRove()));
		Drawing* section = Of(sectionA);
		ASSERT_TRUE(edit.edit(*this, *Of(plan))) << std::hex << Of(plan)->GetLastError();
		const std::string after = Snapshot();

		wall->SetID(String("ZT-1"));
		dynamic_cast<morvanix::TextMemo&>(*text).SetText(String("Undone"));
		host_.ClearCallLog();
		EXPECT_FALSE(Of(plan)->StoreElement(*wall, false));
		EXPECT_EQ(Of(plan)->GetLastError(), Drawing::StaleElementError);
		EXPECT_FALSE(section->StoreElement(*wall, false)) << "stored through another drawing";
		EXPECT_EQ(section->GetLastError(), Drawing::StaleElementError);
		EXPECT_FALSE(Of(plan)->ChangeElement(*wall, nullptr, nullptr));
		EXPECT_EQ(Of(plan)->GetLastError(), Drawing::StaleElementError);
		const morvanix::Layer layer(morvanix::AttributeRove(3, morvanix::AttributeType::Layer, nullptr));
		EXPECT_FALSE(Of(plan)->ChangeElementHeader(*wall, &layer, nullptr, nullptr));
		EXPECT_EQ(Of(plan)->GetLastError(), Drawing::StaleElementError);
		if (edit.listed) {
			EXPECT_FALSE(Of(plan)->StoreElement(*text, false));
			EXPECT_EQ(Of(plan)->GetLastError(), Drawing::StaleElementError);
		}
		// Only the element's head was read: nothing was sent.
		for (const std::string& call : host_.CallLog())
			EXPECT_TRUE(call.rfind("Database ", 0) == 0 || call.rfind("GetElement ", 0) == 0) << call;
		EXPECT_EQ(Snapshot(), after);

		if (edit.deletes) {
			EXPECT_EQ(Host("w3"), nullptr);
			continue;
		}
		// The wall found again stores, and what the edit did stays.
		std::unique_ptr<Element> again = Find("w3");
		again->SetID(String("ZT-1"));
		ASSERT_TRUE(Of(plan)->StoreElement(*again, false)) << std::hex << Of(plan)->GetLastError();
		EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "ZT-1");
		if (edit.kept != nullptr) {
			EXPECT_TRUE(edit.kept(Host("w3")->record.head));
		}
	}
}

TEST_F(HeldWrapperTest, TheWrapperGivenToAnEditStaysCurrentAndOnlyIt)
{
	std::unique_ptr<Element> wall = Find("w3");
	std::unique_ptr<Element> other = Find("w3");
	ASSERT_NE(other, nullptr);
	wall->SetID(String("First"));
	ASSERT_TRUE(Of(plan)->StoreElement(*wall, false));
	wall->SetID(String("Second"));
	ASSERT_TRUE(Of(plan)->StoreElement(*wall, false));
	const morvanix::Layer layer(morvanix::AttributeRove(2, morvanix::AttributeType::Layer, nullptr));
	ASSERT_TRUE(Of(plan)->ChangeElementHeader(*wall, &layer, nullptr, nullptr));
	wall->SetID(String("Third!"));
	ASSERT_TRUE(Of(plan)->ChangeElement(*wall, nullptr, nullptr));
	EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "Third!");
	EXPECT_EQ(Host("w3")->record.head.layer, 2);
	EXPECT_FALSE(Of(plan)->StoreElement(*other, false));
	EXPECT_EQ(Of(plan)->GetLastError(), Drawing::StaleElementError);

	// Given a source, the element changed is the source's record: the element given keeps data of
	// its own and is older than the element afterwards, as is the source.
	std::unique_ptr<Element> target = Find("w3");
	std::unique_ptr<Element> source(target->Clone());
	source->SetID(String("Sourced"));
	ASSERT_TRUE(Of(plan)->ChangeElement(*target, source.get(), nullptr));
	EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "Sourced");
	EXPECT_FALSE(Of(plan)->StoreElement(*target, false));
	EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "Sourced");
	EXPECT_FALSE(Of(plan)->StoreElement(*source, false));
}

TEST_F(HeldWrapperTest, AWrapperThatCannotBeReadAgainAfterItsMoveIsRefusedInsteadOfMovingBack)
{
	std::unique_ptr<Element> wall = Find("w3");
	const double x = WallOf(*Host("w3")).begin.x;
	host_.Store().Services().FailCall(
		"GetElementWithMemo 1 " + std::to_string(Host("w3")->record.head.index), HostErrMissing);
	ASSERT_TRUE(Of(plan)->ApplyTransformations(*wall, &Move()));
	EXPECT_DOUBLE_EQ(WallOf(*Host("w3")).begin.x, x + 1.5);
	EXPECT_DOUBLE_EQ(wall->GetReferencePoint().GetX(), x);
	EXPECT_FALSE(Of(plan)->StoreElement(*wall, false));
	EXPECT_EQ(Of(plan)->GetLastError(), Drawing::StaleElementError);
	EXPECT_DOUBLE_EQ(WallOf(*Host("w3")).begin.x, x + 1.5);

	// Two pending, the second refused by the host: the first moved the wall, the wrapper is older.
	host_.Store().Services().callFailures.clear();
	std::unique_ptr<Element> again = Find("w3");
	again->AddTransform(Move().Clone());
	again->AddTransform(new morvanix::RotateTransform(morvanix::CadPoint(0, 0, 0), 0.5));
	host_.Store().Services().FailCall("EditElements 1 ROTZ", HostErrMissing);
	EXPECT_FALSE(Of(plan)->ApplyTransformations(*again, nullptr));
	EXPECT_EQ(Of(plan)->GetLastError(), HostErrMissing);
	EXPECT_DOUBLE_EQ(WallOf(*Host("w3")).begin.x, x + 3.0);
	EXPECT_FALSE(Of(plan)->StoreElement(*again, false));
	EXPECT_EQ(Of(plan)->GetLastError(), Drawing::StaleElementError);
}

TEST_F(HeldWrapperTest, ClonesAreAsOldAsTheirOriginalAndACopyIsAlwaysMade)
{
	std::unique_ptr<Element> wall = Find("w3");
	std::unique_ptr<Element> early(wall->Clone());
	std::unique_ptr<Element> other = Find("w3");
	other->SetID(String("Other"));
	ASSERT_TRUE(Of(plan)->StoreElement(*other, false));

	std::unique_ptr<Element> late(wall->Clone());
	for (Element* clone : {early.get(), late.get()}) {
		EXPECT_FALSE(Of(plan)->StoreElement(*clone, false));
		EXPECT_EQ(Of(plan)->GetLastError(), Drawing::StaleElementError);
	}
	EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "Other");
	// As new: a second wall, and the copy names it from then on.
	const std::size_t walls = Elements().byDatabase.at(plan).byType[1].size();
	early->SetID(String("Copy"));
	ASSERT_TRUE(Of(plan)->StoreElement(*early, true));
	EXPECT_EQ(Elements().byDatabase.at(plan).byType[1].size(), walls + 1);
	early->SetID(String("Copy 2"));
	ASSERT_TRUE(Of(plan)->StoreElement(*early, false));
	EXPECT_EQ(IdOf(WallOf(*Elements().Find(plan, early->GetGuid()))), "Copy 2");
	EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "Other");

	// A clone of a current wrapper changes the element; its original is then the older one.
	std::unique_ptr<Element> current = Find("w3");
	std::unique_ptr<Element> clone(current->Clone());
	clone->SetID(String("Clone"));
	ASSERT_TRUE(Of(plan)->StoreElement(*clone, false));
	EXPECT_FALSE(Of(plan)->StoreElement(*current, false));
	EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "Clone");
}

TEST_F(HeldWrapperTest, AddOnDataAndIFCDataAreNoPartOfAStoreAndMakeNoWrapperOlder)
{
	std::unique_ptr<Element> writer = Find("w3");
	std::unique_ptr<Element> held = Find("w3");
	ASSERT_NE(held, nullptr);
	const std::string data = "<data/>";
	ASSERT_TRUE(writer->SetUserData(morvanix::MemoryBlock(data.data(), static_cast<GSSize>(data.size())), false,
									false, Element::AddonDataFlags));
	auto& ifc = dynamic_cast<morvanix::IFCMemo&>(*writer);
	ASSERT_NE(ifc.FindProperty(String("IsExternal"), String("Pset_WallCommon")), nullptr);
	ifc.RemoveProperty(String("IsExternal"), String("Pset_WallCommon"));

	held->SetID(String("ZT-1"));
	ASSERT_TRUE(Of(plan)->StoreElement(*held, false)) << std::hex << Of(plan)->GetLastError();
	ASSERT_TRUE(Host("w3")->userData.has_value());
	EXPECT_EQ(Host("w3")->userData->bytes, data);
	morvanix::IFCData::ClearCaches();
	std::unique_ptr<Element> fresh = Find("w3");
	EXPECT_EQ(dynamic_cast<morvanix::IFCMemo&>(*fresh).FindProperty(String("IsExternal"), String("Pset_WallCommon")),
			  nullptr);
	// The writer stores too: its data went through at once, its record is as current as it was.
	writer->SetID(String("ZT-2"));
	EXPECT_FALSE(Of(plan)->StoreElement(*writer, false)) << "older than the held wrapper's store";
	ASSERT_TRUE(writer->RemoveUserData());
	EXPECT_FALSE(Host("w3")->userData.has_value());
	EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "ZT-1");
}

// A store after a move, for every element type: after the drawing's own transformation (given, or
// pending in a change) the wrapper's next store leaves the host's record and memo as the move left
// them but for what the caller set.
class EveryTypeHeldTest : public elementtest::EveryTypeProject {};

TEST_F(EveryTypeHeldTest, EveryElementStoredAfterItsMoveKeepsIt)
{
	Drawing* drawing = Plan();
	std::vector<GS::Guid> guids;
	for (const auto& element : Elements().byDatabase.at(plan).byType) {
		for (const auto& held : element) {
			if (held == nullptr)
				continue;
			GS::Guid guid;
			std::memcpy(static_cast<void*>(&guid), held->record.head.guid, sizeof guid);
			guids.push_back(guid);
		}
	}
	std::size_t stored = 0;
	std::size_t moved = 0;
	std::size_t refused = 0;
	for (std::size_t i = 0; i < guids.size(); ++i) {
		std::unique_ptr<Element> probe(drawing->FindElement(ElementRove(guids[i], drawing)));
		if (probe == nullptr)
			continue;  // a curtain-wall part is found through its wall
		SCOPED_TRACE("type " + std::to_string(probe->GetTypeID().typeID));
		// A wrapper no store takes (a dimension's memo no part writes) says so, whatever happened.
		if (!drawing->StoreElement(*probe, false)) {
			EXPECT_EQ(drawing->GetLastError(), Drawing::MemoNotWrittenError);
			++refused;
			continue;
		}
		std::unique_ptr<Element> element(drawing->FindElement(ElementRove(guids[i], drawing)));
		ASSERT_NE(element, nullptr);
		// Whatever a caller reads before: a polygon part is loaded then.
		std::unique_ptr<morvanix::CadPolygon> polygon(element->GetPolygon());
		const std::string before = WithoutLayer(*Elements().Find(plan, guids[i]));
		const bool pending = i % 2 == 1;
		if (pending) {
			element->AddTransform(Move().Clone());
			ASSERT_TRUE(drawing->ChangeElement(*element, nullptr, nullptr)) << std::hex << drawing->GetLastError();
		} else {
			ASSERT_TRUE(drawing->ApplyTransformations(*element, &Move())) << std::hex << drawing->GetLastError();
		}
		const sim::HostElement* host = Elements().Find(plan, guids[i]);
		ASSERT_NE(host, nullptr);
		const std::string afterMove = WithoutLayer(*host);
		moved += afterMove != before ? 1 : 0;
		const Int16 layer = host->record.head.layer == 2 ? 1 : 2;
		element->SetLayer(morvanix::Layer(morvanix::AttributeRove(layer, morvanix::AttributeType::Layer, nullptr)));
		ASSERT_TRUE(drawing->StoreElement(*element, false)) << std::hex << drawing->GetLastError();
		host = Elements().Find(plan, guids[i]);
		EXPECT_EQ(host->record.head.layer, layer);
		EXPECT_TRUE(WithoutLayer(*host) == afterMove) << "the store put back what the move did";
		++stored;
	}
	EXPECT_GE(stored, 30u);
	EXPECT_LE(refused, 1u);
	EXPECT_GE(moved, 20u) << "the moves must have moved something";
}

// Wrappers and links held across a project switch.
class TestAddon : public morvanix::Addon {
public:
	morvanix::ProductDescription GetProduct() const override { return {String("Test")}; }
	String GetVersionText() const override { return String("1.0"); }
	UInt32 QueryWord(UInt32) const override { return 0; }
};

class ProjectSwitchTest : public HeldWrapperTest {
protected:
	ProjectSwitchTest()
	{
		morvanix::Addon::ResetOnceGuards();
		morvanix::Addon::SetGlobal(&addon);
		addon.RegisterInterface();
		addon.Initialize();
		EXPECT_NE(host_.Store().Handlers().projectHandler, nullptr);
	}
	~ProjectSwitchTest() override { morvanix::Addon::SetGlobal(nullptr); }

	// The project saved and opened again in the host (the same GUIDs), the framework told as the
	// host tells it, or its project made anew.
	void Reopen(const std::vector<UInt32>& notifications, bool madeAnew)
	{
		const std::string saved = Snapshot();
		for (UInt32 notification : notifications) {
			if (notification == 4) {
				std::string error;
				ASSERT_TRUE(sim::ReadProjectFile(saved, host_.Store(), error)) << error;
			}
			ASSERT_EQ(sim::HostDrivers(host_).NotifyProject(notification), NoError) << notification;
		}
		if (madeAnew)
			morvanix::theHost.DeleteProject();
		// The next callback.
		morvanix::theHost.Reset();
	}

	TestAddon addon;
};

TEST_F(ProjectSwitchTest, WrappersAndLinksOfAProjectClosedSinceNameNothingOfTheOpenOne)
{
	const struct {
		const char* how;
		std::vector<UInt32> notifications;
		bool madeAnew;
		bool switched;
	} ways[] = {
		{"saved", {8}, false, false},
		{"closed and opened", {32, 4}, false, true},
		{"opened", {4}, false, true},
		{"made anew", {}, true, true},
	};
	for (const auto& way : ways) {
		SCOPED_TRACE(way.how);
		std::unique_ptr<Element> wall = Find("w3");
		std::unique_ptr<Element> text = Find("t1");
		// A section's drawing is made anew at every callback: the wrapper holds no pointer to it.
		std::unique_ptr<Element> sectionText = Find("t3", sectionA);
		ASSERT_NE(sectionText, nullptr);
		dynamic_cast<morvanix::TextMemo&>(*text).GetText();
		const ElementRove link(wall->GetRove());
		LinkList list;
		list.list.Append(new ElementRove(text->GetRove()));
		ASSERT_NO_FATAL_FAILURE(Reopen(way.notifications, way.madeAnew));

		const std::string before = Snapshot();
		wall->SetID(String(way.how));
		host_.ClearCallLog();
		const bool stored = Of(plan)->StoreElement(*wall, false);
		const bool sectionStored = Of(sectionA)->StoreElement(*sectionText, false);
		ElementRove moved(link);
		const bool transformed = Of(plan)->TransformElement(moved, Move());
		std::unique_ptr<Element> found(Of(plan)->FindElement(link));
		if (!way.switched) {
			EXPECT_TRUE(stored);
			EXPECT_TRUE(sectionStored);
			EXPECT_TRUE(transformed);
			EXPECT_NE(found, nullptr);
			EXPECT_TRUE(Of(plan)->Lock(list));
			continue;
		}
		EXPECT_FALSE(stored);
		EXPECT_EQ(Of(plan)->GetLastError(), Drawing::OtherProjectError);
		EXPECT_FALSE(sectionStored);
		EXPECT_EQ(Of(sectionA)->GetLastError(), Drawing::OtherProjectError);
		EXPECT_FALSE(transformed);
		EXPECT_EQ(found, nullptr);
		EXPECT_EQ(Of(plan)->GetLastError(), Drawing::OtherProjectError);
		EXPECT_FALSE(Of(plan)->ApplyTransformations(*wall, &Move()));
		EXPECT_FALSE(Of(plan)->ChangeElement(*wall, nullptr, nullptr));
		const morvanix::Layer layer(morvanix::AttributeRove(3, morvanix::AttributeType::Layer, nullptr));
		EXPECT_FALSE(Of(plan)->ChangeElementHeader(*wall, &layer, nullptr, nullptr));
		EXPECT_FALSE(Of(plan)->Lock(list));
		EXPECT_FALSE(Of(plan)->DeleteElements(list));
		EXPECT_FALSE(Of(plan)->DeleteElement(link));
		EXPECT_EQ(Of(plan)->GetLastError(), Drawing::OtherProjectError);
		ElementRove refreshed(link);
		EXPECT_FALSE(Of(plan)->RefreshRove(refreshed, nullptr));
		EXPECT_FALSE(Of(plan)->ApplyHDEE(list.list));
		std::string calls;
		for (const std::string& call : host_.CallLog())
			calls += call.rfind("Database ", 0) == 0 ? "" : call + "\n";
		EXPECT_EQ(calls, "") << "asked of the host";
		EXPECT_EQ(Snapshot(), before);

		// Found again by its GUID, the element is there to change; a copy of the old wrapper is
		// made as new.
		std::unique_ptr<Element> again(Of(plan)->FindElement(ElementRove(link.GetGuid(), Of(plan))));
		ASSERT_NE(again, nullptr);
		again->SetID(String("Again"));
		ASSERT_TRUE(Of(plan)->StoreElement(*again, false));
		EXPECT_EQ(IdOf(WallOf(*Host("w3"))), "Again");
		const std::size_t texts = Elements().byDatabase.at(plan).byType[15].size();
		ASSERT_TRUE(Of(plan)->StoreElement(*text, true)) << std::hex << Of(plan)->GetLastError();
		EXPECT_EQ(Elements().byDatabase.at(plan).byType[15].size(), texts + 1);
	}
}


// What a project listener reads of the open project: its storeys, drawings and selection.
std::string Outline()
{
	morvanix::Project* project = morvanix::theHost.GetProject();
	morvanix::Plan* plan = project->GetPlan();
	std::string text = "storeys";
	for (Int16 index = plan->GetFirstStoreyIndex(); plan->GetStoreyCount() > 0 && index <= plan->GetLastStoreyIndex(); ++index) {
		if (morvanix::Storey* storey = plan->GetStoreyByIndex(index))
			text += " " + std::string(storey->GetName().CStr());
	}
	text += "; sections " + std::to_string(project->GetSectionCount()) + ", details " +
			std::to_string(project->GetDetailCount()) + ", elevations " + std::to_string(project->GetElevationCount()) +
			", worksheets " + std::to_string(project->GetWorksheetCount()) + ", layouts " +
			std::to_string(project->GetLayoutCount());
	ElemRefList* selection = plan->GetSelection(false);
	text += "; selected " + std::to_string(selection != nullptr ? selection->GetCount() : 0);
	return text;
}

class OutlineListener : public morvanix::ProjectSubscriber {
public:
	bool Handle(morvanix::ProjectEvent& event) override
	{
		heard.emplace_back(event.GetHostParameter(), Outline());
		return false;
	}
	std::vector<std::pair<UInt32, std::string>> heard;
};

// A listener that reads the project at every notification reads the project the host has open:
// what the framework kept of the one before is dropped before any subscriber hears.
TEST_F(ProjectSwitchTest, AProjectListenerReadsTheProjectOpenAtEveryNotification)
{
	OutlineListener listener;
	addon.Subscribe(&listener);
	const std::string demo = Snapshot();
	const std::string demoOutline = Outline();
	ASSERT_EQ(demoOutline, "storeys Ground First Roof; sections 2, details 1, elevations 2, worksheets 1, layouts 3; selected 2");
	// Opened as the host opens: closed, the other read, then opened; then new, and demo again.
	const struct {
		const char* project;
		std::vector<UInt32> notifications;
	} opens[] = {
		{"every-type", {32, 4}},
		{"", {1}},
		{"demo", {4}},
		{"every-type", {65536}},
	};
	for (const auto& open : opens) {
		SCOPED_TRACE(open.project);
		listener.heard.clear();
		const std::string text = std::string(open.project) == "demo" ? demo
								 : std::string(open.project) == "every-type" ? elementtest::EveryTypeText()
																			 : std::string();
		std::string error;
		for (UInt32 notification : open.notifications) {
			if (notification != 32) {
				ASSERT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error;
			}
			ASSERT_EQ(sim::HostDrivers(host_).NotifyProject(notification), NoError);
		}
		// The truth: a callback's fresh reading.
		morvanix::theHost.Reset();
		const std::string fresh = Outline();
		ASSERT_EQ(listener.heard.size(), open.notifications.size());
		EXPECT_EQ(listener.heard.back().second, fresh) << "the notification read the project closed before";
		if (std::string(open.project) == "every-type") {
			EXPECT_EQ(fresh, "storeys Ground First; sections 1, details 0, elevations 1, worksheets 0, layouts 0; selected 0");
		}
		morvanix::theHost.Reset();
	}
	addon.Unsubscribe(&listener);
}

// The user's edits, another add-on's and the parts the host moves with their owner: the host gives
// the element a new modification stamp, and a store of a wrapper read before is refused.
class EditProbe : public morvanix::EditElementSubscriber {
public:
	EditProbe() : EditElementSubscriber(ElementRove(0, morvanix::element_id(4), nullptr)) {}
	bool HandleElement(morvanix::DatabaseEvent&) override
	{
		++heard;
		if (held != nullptr) {
			Drawing* plan = morvanix::theHost.GetPlanDatabase();
			held->SetID(String("Inside"));
			stored = plan->StoreElement(*held, false);
			error = plan->GetLastError();
		}
		return false;
	}
	int heard = 0;
	Element* held = nullptr;
	bool stored = false;
	GSErrCode error = NoError;
};

class HostEditTest : public elementtest::EveryTypeProject {
protected:
	HostEditTest()
	{
		morvanix::Addon::ResetOnceGuards();
		morvanix::Addon::SetGlobal(&addon);
		addon.Subscribe(&probe);
		addon.RegisterInterface();
		addon.Initialize();
	}
	~HostEditTest() override
	{
		addon.Unsubscribe(&probe);
		morvanix::Addon::SetGlobal(nullptr);
	}

	std::unique_ptr<Element> Find(const char* name)
	{
		return std::unique_ptr<Element>(Plan()->FindElement(ElementRove(sim::NameGuid(name), Plan())));
	}
	const sim::HostElement* Host(const char* name) { return Elements().Find(plan, sim::NameGuid(name)); }
	// The user's act as the host program plays it: "move @object1 1,2".
	void Play(const std::string& word, const std::string& name, std::vector<double> numbers)
	{
		sim::SessionStep step;
		step.word = word;
		step.arguments = {"@" + name, "-", "-"};
		step.coordinates = std::move(numbers);
		sim::SessionPlayer player(host_);
		std::vector<sim::PlayedLine> lines;
		std::string failure;
		ASSERT_TRUE(player.Play(step, lines, failure));
		ASSERT_EQ(failure, "");
		// The next callback of the add-on.
		morvanix::theHost.Reset();
	}

	TestAddon addon;
	EditProbe probe;
};

HostCoord2D PositionOf(const sim::HostElement& element)
{
	return reinterpret_cast<const ObjectElementRecord&>(element.record).position;
}

TEST_F(HostEditTest, AStoreAfterTheUsersMoveIsRefusedAndTheMoveStays)
{
	const struct {
		const char* how;
		bool observed;
		bool inside;  // stored inside the edit notification
	} ways[] = {
		{"observed, stored after", true, false},
		{"stored inside the edit notification", true, true},
		{"not observed", false, false},
	};
	for (const auto& way : ways) {
		SCOPED_TRACE(way.how);
		std::unique_ptr<Element> held = Find("object1");
		ASSERT_NE(held, nullptr);
		ASSERT_TRUE(held->SetObserved(way.observed));
		const HostCoord2D before = PositionOf(*Host("object1"));
		const std::string id = "O-" + std::to_string(&way - ways);
		probe.heard = 0;
		probe.held = way.inside ? held.get() : nullptr;
		ASSERT_NO_FATAL_FAILURE(Play("move", "object1", {1, 2}));
		EXPECT_EQ(probe.heard, way.observed ? 1 : 0);
		bool stored = probe.stored;
		GSErrCode error = probe.error;
		if (!way.inside) {
			held->SetID(String(id.c_str()));
			stored = Plan()->StoreElement(*held, false);
			error = Plan()->GetLastError();
		}
		EXPECT_FALSE(stored);
		EXPECT_EQ(error, Drawing::StaleElementError);
		EXPECT_DOUBLE_EQ(PositionOf(*Host("object1")).x, before.x + 1);
		EXPECT_DOUBLE_EQ(PositionOf(*Host("object1")).y, before.y + 2);
		// Found again, the element takes the change and keeps the move.
		std::unique_ptr<Element> again = Find("object1");
		again->SetID(String(id.c_str()));
		ASSERT_TRUE(Plan()->StoreElement(*again, false)) << std::hex << Plan()->GetLastError();
		EXPECT_DOUBLE_EQ(PositionOf(*Host("object1")).x, before.x + 1);
		EXPECT_EQ(again->GetID(), String(id.c_str()));
		EXPECT_EQ(again->GetStamp(), Host("object1")->record.head.stamp);
	}
}

// A part held while its owner moves, by the drawing or by the user: the part moved too.
TEST_F(HostEditTest, APartHeldAcrossItsOwnersMoveIsRefused)
{
	const struct {
		const char* owner;
		const char* part;
		bool byUser;
	} cases[] = {
		{"roof1", "skylight1", false},
		{"roof1", "skylight1", true},
		{"curtainwall1", "segment1", false},
		{"curtainwall1", "segment1", true},
	};
	for (const auto& each : cases) {
		SCOPED_TRACE(std::string(each.part) + (each.byUser ? " by the user" : " by the drawing"));
		std::unique_ptr<Element> part = Find(each.part);
		ASSERT_NE(part, nullptr);
		const std::string before = WithoutLayer(*Host(each.part));
		const Int64 stamp = Host(each.part)->record.head.stamp;
		if (each.byUser) {
			ASSERT_NO_FATAL_FAILURE(Play("rotate", each.owner, {0, 0, 30}));
		} else {
			std::unique_ptr<Element> owner = Find(each.owner);
			ASSERT_NE(owner, nullptr);
			ASSERT_TRUE(Plan()->ApplyTransformations(*owner, &Move())) << std::hex << Plan()->GetLastError();
		}
		EXPECT_NE(Host(each.part)->record.head.stamp, stamp) << "a part moved with its owner is changed";
		const std::string moved = WithoutLayer(*Host(each.part));
		part->SetLayer(morvanix::Layer(morvanix::AttributeRove(2, morvanix::AttributeType::Layer, nullptr)));
		EXPECT_FALSE(Plan()->StoreElement(*part, false));
		EXPECT_EQ(Plan()->GetLastError(), Drawing::StaleElementError);
		EXPECT_TRUE(WithoutLayer(*Host(each.part)) == moved) << "the store put the part back";
		EXPECT_FALSE(moved == before) << "the part did not move with its owner";
	}
}

// A label the user placed without text (memo flag 0) takes the text its wrapper is given.
TEST_F(HeldWrapperTest, ALabelWithoutTextTakesTheTextItsWrapperHolds)
{
	ASSERT_EQ(Host("l3")->record.head.memoFlag, 0);
	const struct {
		const char* how;
		bool walked;
	} ways[] = {{"found", false}, {"cloned from a walk", true}};
	for (const auto& way : ways) {
		SCOPED_TRACE(way.how);
		std::unique_ptr<Element> label;
		if (way.walked) {
			const Drawing::Filter any(false, false);
			for (Drawing::const_iterator it = Of(plan)->cbegin(any); !it.AtEnd(); ++it) {
				if (it->GetRove().GetGuid() == sim::NameGuid("l3"))
					label.reset(it->Clone());
			}
		} else {
			label = Find("l3");
		}
		ASSERT_NE(label, nullptr);
		const String text(way.walked ? "Sill" : "Lintel");
		dynamic_cast<morvanix::TextMemo&>(*label).SetText(text);
		ASSERT_TRUE(Of(plan)->StoreElement(*label, false)) << std::hex << Of(plan)->GetLastError();
		std::unique_ptr<Element> fresh = Find("l3");
		EXPECT_EQ(dynamic_cast<morvanix::TextMemo&>(*fresh).GetText(), text);
		EXPECT_EQ(Host("l3")->record.head.memoFlag, 1);
	}
}

}  // namespace held_wrapper_test
}  // namespace
