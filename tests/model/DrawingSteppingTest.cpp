// The element factory registry, and walking a drawing's elements through a filter: across types,
// selected only, with host flags and add-on data, the final test, counting.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/drafting/Group.h"
#include "framework/model/elements/ElemRefList.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "tests/model/ElementTestSupport.h"

using namespace morvanix;
using modeltest::PlainElement;

namespace {

std::vector<std::string> calls;

Element* Refuses(const ElementRecord&, const ElementRove&)
{
	calls.push_back("refuses");
	return nullptr;
}

Element* Takes(const ElementRecord& record, const ElementRove& rove)
{
	calls.push_back("takes");
	return new PlainElement(record, rove);
}

Element* TakesToo(const ElementRecord& record, const ElementRove& rove)
{
	calls.push_back("takes too");
	return new PlainElement(record, rove);
}

ElementRecord RecordOf(UInt8 type, UInt32 variation)
{
	ElementRecord record{};
	record.head.typeID = type;
	record.head.variation = variation;
	record.head.index = 4;
	return record;
}

class DrawingSteppingTest : public modeltest::ElementFixture {
protected:
	DrawingSteppingTest() { calls.clear(); }

	// Every element a forward walk with the filter meets, as "type:index".
	std::vector<std::string> Walk(Drawing::Filter& filter, bool forward = true)
	{
		std::vector<std::string> met;
		ElementRove link;
		if (IsAny(filter))
			link.SetTypeID(element_id(forward ? 1 : 45));
		else
			link.SetTypeID(filter.typeKey);
		if (!forward)
			link.SetIndex(Plan()->CountElements(AnyTypeKey, false, false));
		for (;;) {
			std::unique_ptr<Element> element(Plan()->StepElement(link, forward, filter));
			if (element == nullptr)
				break;
			met.push_back(std::to_string(element->GetTypeID().typeID) + ":" + std::to_string(link.GetIndex()));
		}
		return met;
	}
	static bool IsAny(const Drawing::Filter& filter) { return filter.typeKey.typeID == 0; }
};

TEST_F(DrawingSteppingTest, TheRegistryTriesEquivalentKeysInOrderAndKeepsOneEntryPerFactory)
{
	Drawing::ReleaseCreators();
	EXPECT_FALSE(Drawing::HasCreators());
	EXPECT_EQ(Drawing::CreateWrapper(RecordOf(5, 0), ElementRove()), nullptr);

	Drawing::RegisterCreator(&Refuses, false, element_id(5, 0));
	Drawing::RegisterCreator(&Refuses, false, element_id(5, 0));
	Drawing::RegisterCreator(&Takes, false, element_id(5, 5));
	Drawing::RegisterCreator(&TakesToo, false, element_id(5, 5));
	std::unique_ptr<Element> made(Drawing::CreateWrapper(RecordOf(5, 0x0500), ElementRove()));
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(calls, (std::vector<std::string>{"refuses", "takes"}));
	// The record's variation word goes into the link.
	EXPECT_EQ(made->GetVariation(), 0x0500u);

	// The priority registry is asked first.
	calls.clear();
	Drawing::RegisterCreator(&TakesToo, true, element_id(5));
	made.reset(Drawing::CreateWrapper(RecordOf(5, 0), ElementRove()));
	EXPECT_EQ(calls, (std::vector<std::string>{"takes too"}));

	EXPECT_EQ(Drawing::CreateWrapper(RecordOf(45, 0), ElementRove()), nullptr);
	Drawing::ReleaseCreators();
	EXPECT_EQ(Drawing::CreateWrapper(RecordOf(5, 0), ElementRove()), nullptr);

	// The core registration makes groups.
	Drawing::RegisterCoreCreators();
	made.reset(Drawing::CreateWrapper(RecordOf(28, 0), ElementRove()));
	EXPECT_NE(dynamic_cast<Group*>(made.get()), nullptr);
}

TEST_F(DrawingSteppingTest, AnAnyTypeWalkVisitsTypesOneToFortyFiveInOrderSkippingHoles)
{
	Add(45);
	Add(3);
	Add(3);
	Add(1);
	Add(7);
	Add(7);
	Add(7);
	Elements().Remove(PlanDatabase, 7, 2);
	Drawing::Filter any(false, false);
	EXPECT_EQ(Walk(any), (std::vector<std::string>{"1:1", "3:1", "3:2", "7:1", "7:3", "45:1"}));
	EXPECT_EQ(Walk(any, false), (std::vector<std::string>{"45:1", "7:3", "7:1", "3:2", "3:1", "1:1"}));

	// Resuming counts each type once.
	Drawing::Filter resuming(AnyTypeKey, false, true, false);
	host_.ClearCallLog();
	Walk(resuming);
	EXPECT_EQ(host_.CountCalls("GetElementCount 7"), 1u);
}

TEST_F(DrawingSteppingTest, SelectedOnlyFindsSelectedElementsAboveTheSelectedCount)
{
	for (int i = 0; i < 7; ++i)
		Add(5);
	Add(2);
	Elements().Select(PlanDatabase, {GuidAt(5, 5)});
	Drawing::Filter selected(element_id(5), true, false, false);
	EXPECT_EQ(Walk(selected), (std::vector<std::string>{"5:5"}));
	Drawing::Filter anySelected(true, false);
	EXPECT_EQ(Walk(anySelected), (std::vector<std::string>{"5:5"}));

	EXPECT_EQ(Plan()->CountElements(AnyTypeKey, false, false), 8);
	EXPECT_EQ(Plan()->CountElements(element_id(5), false, false), 7);
	EXPECT_EQ(Plan()->CountElements(AnyTypeKey, true, false), 1);
	EXPECT_EQ(Plan()->CountElements(element_id(2), true, false), 0);
	Elements().Remove(PlanDatabase, 5, 3);
	EXPECT_EQ(Plan()->CountElements(element_id(5), false, true), 6);
}

TEST_F(DrawingSteppingTest, TheSelectionKnowsEveryLinksIndexAndTypeFromItsGuid)
{
	Add(5);
	const Int32 wall = Add(5);
	const Int32 text = Add(15);
	Elements().Select(PlanDatabase, {GuidAt(15, text), GuidAt(5, wall)});
	Plan()->LoadSelection(true);
	const ElemRefList& selection = *Plan()->GetCachedSelection();
	ASSERT_EQ(selection.GetCount(), 2u);
	EXPECT_EQ(selection[0]->GetTypeID(), element_id(5));
	EXPECT_EQ(selection[0]->GetIndex(), wall);
	EXPECT_EQ(selection[1]->GetTypeID(), element_id(15));
	EXPECT_EQ(selection[1]->GetIndex(), text);

	// A host that cannot tell the indexes leaves them to be asked one by one later.
	theHost.GetProject()->ReleaseCachedParts();
	host_.Store().Services().FailCall("Database GIDH", HostErrMissing);
	Plan()->LoadSelection(false);
	ASSERT_EQ(Plan()->GetCachedSelection()->GetCount(), 2u);
	EXPECT_EQ((*Plan()->GetCachedSelection())[0]->GetIndex(), 0);
	host_.Store().Services().callFailures.clear();
	EXPECT_EQ((*Plan()->GetCachedSelection())[0]->GetIndex(), text);
}

// Refuses every element whose index is even.
class OddOnly : public Drawing::Filter {
public:
	OddOnly() : Filter(element_id(4), false, false, false) {}
	Filter* Clone() const override { return new OddOnly(*this); }
	bool Accept(const Element& element) const override { return element.GetRove().GetIndex() % 2 == 1; }
};

TEST_F(DrawingSteppingTest, HostFlagsAddOnDataAndTheFinalTestNarrowTheWalk)
{
	for (int i = 0; i < 4; ++i)
		Add(4);
	// Elements 1 and 4 hold no flag; an element the project names no flags for holds them all.
	At(4, 1).filterFlags = 0;
	At(4, 2).filterFlags = 0x6;
	At(4, 3).filterFlags = 0x2;
	At(4, 4).filterFlags = 0;
	Drawing::Filter flagged(0x6, element_id(4), false, false, false);
	EXPECT_EQ(Walk(flagged), (std::vector<std::string>{"4:2"}));

	At(4, 4).userData = sim::HostUserData{1, 22359, 0, "x"};
	Drawing::Filter withData(element_id(4), false, false, true);
	EXPECT_EQ(Walk(withData), (std::vector<std::string>{"4:4"}));

	OddOnly odd;
	EXPECT_EQ(Walk(odd), (std::vector<std::string>{"4:1", "4:3"}));

	// A deleted element is not found.
	ElementRove gone(3, element_id(4), Plan());
	Elements().Remove(PlanDatabase, 4, 3);
	EXPECT_EQ(Plan()->GetElement(gone, nullptr), nullptr);
}

TEST_F(DrawingSteppingTest, FindElementReadsByGuidAndLinkedElementsComeWithTheirIndexes)
{
	const Int32 wall = Add(5);
	const Int32 label = Add(44);
	At(5, wall).linked = {GuidAt(44, label)};
	std::unique_ptr<Element> found(Plan()->FindElement(ElementRove(GuidAt(5, wall), Plan())));
	ASSERT_NE(found, nullptr);
	EXPECT_EQ(found->GetTypeID().typeID, 5);
	ElemRefList linked;
	found->GetLinkedElements(linked);
	ASSERT_EQ(linked.GetCount(), 1u);
	EXPECT_EQ(linked[0]->GetIndex(), label);
	EXPECT_EQ(linked[0]->GetTypeID().typeID, 44);

	// Linking and unlinking through the elements.
	std::unique_ptr<Element> other(Plan()->FindElement(ElementRove(GuidAt(44, label), Plan())));
	EXPECT_TRUE(other->RoveTo(*found));
	EXPECT_TRUE(other->UnlinkFrom(*found));
	EXPECT_FALSE(other->UnlinkFrom(*found));
}

// A drawing that holds proxies (type 29) of plan elements and walks on into them once a type's own
// elements are done, as interior elevations do.
class ProxyDrawing : public Drawing {
public:
	explicit ProxyDrawing(Project* project) : Drawing(project, 1, 3) {}
	String GetTypeName() const override { return String("Proxies"); }
	Int32 GetDatabaseType() const override { return 11; }
	Int32 GetKindCode() const override { return 21; }
	bool NextKindType(ElementRove& link) override
	{
		if (link.GetTypeID().typeID == ElementRove::ProxyType)
			return false;
		link.SetTypeID(element_id(ElementRove::ProxyType, 0));
		link.SetNeigID(0);
		link.SetIndex(1);
		return true;
	}
	// The link as it is, so that a walk that moved into the proxies stays there.
	void MakeStepRove(ElementRove& out, const ElementRove& link, const Filter&) override { out = link; }
};

TEST_F(DrawingSteppingTest, AWalkOfOneTypeGoesOnIntoTheKindsProxiesOnlyAcrossTypes)
{
	const sim::HostDatabase elevation{11, 1, 3};
	host_.Store().Services().AddDatabase(11, 1, 3);
	ProxyDrawing drawing(theHost.GetProject());
	const Int32 planText = Add(15);
	const Int32 planWall = Add(5);
	const Int32 otherText = Add(15);
	// Proxies of a text, a wall and another text.
	for (const GS::Guid& target : {GuidAt(15, planText), GuidAt(5, planWall), GuidAt(15, otherText)}) {
		const Int32 proxy = Add(ElementRove::ProxyType, elevation);
		auto& record = reinterpret_cast<ProxyElementRecord&>(At(ElementRove::ProxyType, proxy, elevation).record);
		record.targetType = target == GuidAt(5, planWall) ? 5 : 15;
		std::memcpy(record.targetGuid, static_cast<const void*>(&target), sizeof record.targetGuid);
	}

	auto walk = [&](bool crossTypes) {
		std::vector<GS::Guid> met;
		Drawing::Filter texts(element_id(15), false, false, false);
		texts.crossTypes = crossTypes;
		ElementRove link;
		link.SetTypeID(element_id(15));
		for (;;) {
			std::unique_ptr<Element> element(drawing.StepElement(link, true, texts));
			if (element == nullptr)
				break;
			met.push_back(element->GetGuid());
		}
		return met;
	};
	// No texts of its own: the proxied texts only, the wall's proxy skipped.
	EXPECT_EQ(walk(true), (std::vector<GS::Guid>{GuidAt(15, planText), GuidAt(15, otherText)}));
	EXPECT_TRUE(walk(false).empty());

	const Int32 first = Add(15, elevation);
	const Int32 second = Add(15, elevation);
	const GS::Guid own1 = *reinterpret_cast<const GS::Guid*>(At(15, first, elevation).record.head.guid);
	const GS::Guid own2 = *reinterpret_cast<const GS::Guid*>(At(15, second, elevation).record.head.guid);
	EXPECT_EQ(walk(true), (std::vector<GS::Guid>{own1, own2, GuidAt(15, planText), GuidAt(15, otherText)}));
	EXPECT_EQ(walk(false), (std::vector<GS::Guid>{own1, own2}));
}

}  // namespace
