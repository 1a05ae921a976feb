// The element factory registry, and walking a drawing's elements through a filter: across types,
// selected only, with host flags and add-on data, the final test, counting.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/drafting/Group.h"
#include "framework/model/drawings/Document3D.h"
#include "framework/model/drawings/InteriorElevation.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/ProxyStepping.h"
#include "framework/model/elements/ElemRefList.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace drawing_stepping_test {

using namespace morvanix;
using modeltest::PlainElement;

namespace {

std::vector<std::string> calls;

Element* Refuses(const ElementRecord&, const ElementRove&)
{
	calls.push_back("refuses");
	return nullptr;
}

Element* RefusesToo(const ElementRecord&, const ElementRove&)
{
	calls.push_back("refuses too");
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

// A zero variation matches every variation of its type while two set variations match only
// themselves: a factory registered again under a key that matches its first one stays one entry,
// and every factory of the type is tried once, in registration order.
TEST_F(DrawingSteppingTest, EquivalentKeysKeepOneEntryPerFactoryAcrossVariations)
{
	Drawing::ReleaseCreators();
	Drawing::RegisterCreator(&Refuses, false, element_id(5, 5));	// A
	Drawing::RegisterCreator(&RefusesToo, false, element_id(5, 0)); // C
	Drawing::RegisterCreator(&Takes, false, element_id(5, 3));		// B
	Drawing::RegisterCreator(&RefusesToo, false, element_id(5, 4)); // C again: matches (5,0)
	Drawing::RegisterCreator(&Refuses, false, element_id(5, 0));	// A again: matches (5,5)
	for (const UInt32 variation : {0u, 0x0300u, 0x0400u, 0x0500u}) {
		SCOPED_TRACE(variation);
		calls.clear();
		std::unique_ptr<Element> made(Drawing::CreateWrapper(RecordOf(5, variation), ElementRove()));
		ASSERT_NE(made, nullptr);
		EXPECT_EQ(calls, (std::vector<std::string>{"refuses", "refuses too", "takes"}));
	}
	// Another set variation is another key: the factory is kept under both.
	Drawing::ReleaseCreators();
	Drawing::RegisterCreator(&Refuses, false, element_id(5, 5));
	Drawing::RegisterCreator(&Refuses, false, element_id(5, 3));
	calls.clear();
	EXPECT_EQ(Drawing::CreateWrapper(RecordOf(5, 0), ElementRove()), nullptr);
	EXPECT_EQ(calls, (std::vector<std::string>{"refuses", "refuses"}));
	Drawing::ReleaseCreators();
	Drawing::RegisterCoreCreators();
}

// Factories that refuse and leave their letter, in the order they were tried.
template <char Letter>
Element* RefusesAs(const ElementRecord&, const ElementRove&)
{
	calls.push_back(std::string(1, Letter));
	return nullptr;
}

// The candidates of a type are tried in key order: set variations by variation, a zero variation
// (equivalent to every one) after the entries registered before it and before those registered
// after it that it is not ordered against; equivalent keys in registration order.
TEST_F(DrawingSteppingTest, TheRegistryTriesCandidatesInKeyOrderThenRegistrationOrder)
{
	const std::pair<char, Drawing::Creator> factories[] = {
		{'A', &RefusesAs<'A'>}, {'B', &RefusesAs<'B'>}, {'C', &RefusesAs<'C'>}, {'D', &RefusesAs<'D'>}};
	struct Case {
		const char* name;
		std::vector<std::pair<char, UInt8>> registered;	 // factory letter, variation; all of type 7
		const char* tried;
	};
	const Case cases[] = {
		{"set variations out of order", {{'A', 9}, {'B', 2}}, "BA"},
		{"three set variations", {{'A', 5}, {'B', 3}, {'C', 4}}, "BCA"},
		{"one variation twice", {{'A', 3}, {'B', 3}}, "AB"},
		{"zero first", {{'A', 0}, {'B', 5}, {'C', 3}}, "ACB"},
		{"zero last", {{'A', 5}, {'B', 3}, {'C', 0}}, "BAC"},
		// C may not pass B (registered before it, equivalent); B came after A.
		{"zero between", {{'A', 5}, {'B', 0}, {'C', 3}}, "ABC"},
		{"zero between, more after it", {{'A', 4}, {'B', 0}, {'C', 2}, {'D', 1}}, "ABDC"},
		{"into the middle", {{'A', 2}, {'B', 9}, {'C', 5}}, "ACB"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Drawing::ReleaseCreators();
		for (const auto& registration : c.registered) {
			for (const auto& factory : factories) {
				if (factory.first == registration.first)
					Drawing::RegisterCreator(factory.second, false, element_id(7, registration.second));
			}
		}
		for (const UInt32 variation : {0u, 0x0300u}) {
			calls.clear();
			EXPECT_EQ(Drawing::CreateWrapper(RecordOf(7, variation), ElementRove()), nullptr);
			std::string tried;
			for (const std::string& call : calls)
				tried += call;
			EXPECT_EQ(tried, c.tried) << "record variation " << variation;
		}
	}
	Drawing::ReleaseCreators();
	Drawing::RegisterCoreCreators();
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

// Interior elevations and 3D documents hold proxies (type 29) of plan elements: a walk of one type
// goes on into them once the type's own elements are done, and a walk resumed from an element met
// through a proxy goes on from that proxy.
TEST_F(DrawingSteppingTest, AWalkOfOneTypeGoesOnIntoTheKindsProxiesOnlyAcrossTypes)
{
	for (const Int32 kind : {InteriorElevation::DatabaseType, Document3D::DatabaseType}) {
		SCOPED_TRACE(kind);
		const sim::HostDatabase proxies{kind, 1, 3};
		host_.Store().Services().AddDatabase(kind, 1, 3);
		Project& project = *theHost.GetProject();
		Drawing* drawing = kind == InteriorElevation::DatabaseType ? static_cast<Drawing*>(project.GetInteriorElevation(1, 3))
																   : project.GetDocument3D(1, 3);
		ASSERT_NE(drawing, nullptr);
		ASSERT_EQ(drawing->GetDatabaseType(), kind);
		const Int32 planText = Add(15);
		const Int32 planWall = Add(5);
		const Int32 otherText = Add(15);
		// Proxies of a text, a wall and another text.
		for (const GS::Guid& target : {GuidAt(15, planText), GuidAt(5, planWall), GuidAt(15, otherText)}) {
			const Int32 proxy = Add(ElementRove::ProxyType, proxies);
			auto& record = reinterpret_cast<ProxyElementRecord&>(At(ElementRove::ProxyType, proxy, proxies).record);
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
				std::unique_ptr<Element> element(drawing->StepElement(link, true, texts));
				if (element == nullptr)
					break;
				met.push_back(element->GetGuid());
			}
			return met;
		};
		// No texts of its own: the proxied texts only, the wall's proxy skipped.
		EXPECT_EQ(walk(true), (std::vector<GS::Guid>{GuidAt(15, planText), GuidAt(15, otherText)}));
		EXPECT_TRUE(walk(false).empty());

		const Int32 first = Add(15, proxies);
		const Int32 second = Add(15, proxies);
		const GS::Guid own1 = *reinterpret_cast<const GS::Guid*>(At(15, first, proxies).record.head.guid);
		const GS::Guid own2 = *reinterpret_cast<const GS::Guid*>(At(15, second, proxies).record.head.guid);
		EXPECT_EQ(walk(true), (std::vector<GS::Guid>{own1, own2, GuidAt(15, planText), GuidAt(15, otherText)}));
		EXPECT_EQ(walk(false), (std::vector<GS::Guid>{own1, own2}));

		// Resumed from the first proxied text's own link (the plan text, re-targeted from proxy 1):
		// the walk goes on from that proxy to the next proxied text, not from the text's plan index
		// among the drawing's own texts.
		Drawing::Filter texts(element_id(15), false, false, false);
		texts.crossTypes = true;
		ElementRove link;
		link.SetTypeID(element_id(15));
		std::unique_ptr<Element> met;
		for (Int32 step = 0; step < 3; ++step)
			met.reset(drawing->StepElement(link, true, texts));
		ASSERT_NE(met, nullptr);
		ASSERT_EQ(met->GetGuid(), GuidAt(15, planText));
		ElementRove resumed = met->GetRove();
		EXPECT_EQ(resumed.GetSecondDrawing(), drawing);
		EXPECT_EQ(resumed.GetOwnerIndex(), 1u);
		std::unique_ptr<Element> next(drawing->StepElement(resumed, true, texts));
		ASSERT_NE(next, nullptr);
		EXPECT_EQ(next->GetGuid(), GuidAt(15, otherText));
		EXPECT_EQ(resumed.GetTypeID().typeID, ElementRove::ProxyType);
		EXPECT_EQ(resumed.GetIndex(), 3);
		// And it ends there rather than going back to the proxy it was resumed from.
		std::unique_ptr<Element> after(drawing->StepElement(resumed, true, texts));
		EXPECT_EQ(after, nullptr);
	}
}

// The proxy kinds' stepping on its own: the type after a type's own elements is the proxies',
// once; a link is stepped on from the proxy it was re-targeted from only when that proxy is this
// drawing's.
TEST_F(DrawingSteppingTest, TheProxyKindsStepIntoTheirProxiesOnceAndFromTheProxyOfTheirOwn)
{
	ElementRove link(7, element_id(15, 2), Plan());
	link.SetNeigID(4);
	ASSERT_TRUE(NextProxyType(link));
	EXPECT_EQ(link.GetTypeID().typeID, ElementRove::ProxyType);
	EXPECT_EQ(link.GetTypeID().variation, 0);
	// The neighbour id left is the proxies' own, not the text's.
	EXPECT_EQ(link.GetNeigID(), ElementRove(1, element_id(ElementRove::ProxyType), nullptr).GetNeigID());
	EXPECT_EQ(link.GetIndex(), 1);
	link.SetIndex(5);
	EXPECT_FALSE(NextProxyType(link));
	EXPECT_EQ(link.GetIndex(), 5);

	host_.Store().Services().AddDatabase(InteriorElevation::DatabaseType, 1, 3);
	host_.Store().Services().AddDatabase(InteriorElevation::DatabaseType, 2, 4);
	Drawing* elevation = theHost.GetProject()->GetInteriorElevation(1, 3);
	Drawing* other = theHost.GetProject()->GetInteriorElevation(2, 4);
	ASSERT_NE(elevation, nullptr);
	ASSERT_NE(other, nullptr);

	ElementRove retargeted(9, element_id(15), Plan());
	retargeted.SetOwnerType(element_id(ElementRove::ProxyType, 0));
	retargeted.SetOwnerIndex(6);
	retargeted.SetSecondDrawing(elevation);
	ElementRove out;
	ProxyStepRove(*elevation, out, retargeted);
	EXPECT_EQ(out.GetTypeID().typeID, ElementRove::ProxyType);
	EXPECT_EQ(out.GetIndex(), 6);
	EXPECT_EQ(out.GetDrawing(), elevation);
	// The proxy's link names no owner: stepping on from it goes on from the proxy's index.
	EXPECT_EQ(out.GetOwnerType().typeID, 0);
	EXPECT_EQ(out.GetOwnerIndex(), 0u);
	EXPECT_EQ(out.GetSecondDrawing(), nullptr);
	ElementRove again;
	ProxyStepRove(*elevation, again, out);
	EXPECT_EQ(again.GetIndex(), 6);
	again.SetIndex(7);
	ProxyStepRove(*elevation, out, again);
	EXPECT_EQ(out.GetIndex(), 7);

	// Another drawing's proxy, no owner type, or no owner index: a plain copy.
	struct Case {
		const char* what;
		Drawing* second;
		element_id ownerType;
		UInt32 ownerIndex;
	};
	for (const Case& c : {Case{"another drawing's proxy", other, element_id(ElementRove::ProxyType, 0), 6},
						  Case{"no owner type", elevation, AnyTypeKey, 6},
						  Case{"no owner index", elevation, element_id(ElementRove::ProxyType, 0), 0}}) {
		ElementRove link(9, element_id(15), Plan());
		link.SetOwnerType(c.ownerType);
		link.SetOwnerIndex(c.ownerIndex);
		link.SetSecondDrawing(c.second);
		ElementRove copied;
		ProxyStepRove(*elevation, copied, link);
		EXPECT_EQ(copied.GetTypeID().typeID, 15) << c.what;
		EXPECT_EQ(copied.GetIndex(), 9) << c.what;
		EXPECT_EQ(copied.GetDrawing(), Plan()) << c.what;
	}
}

}  // namespace

}  // namespace drawing_stepping_test
}  // namespace
