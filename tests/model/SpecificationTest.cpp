// The attribute database over the stand-in host: counts, wrappers made by type and index, walks in
// both directions across types with and without a cached count, the pen and city searches,
// deletion grouped by type, storing new and changed attributes, and its iterators.
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/core/memory/BadAllocation.h"
#include "framework/geometry/basics/CadColour.h"
#include "framework/model/attributes/ArrowStyle.h"
#include "framework/model/attributes/City.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/attributes/Specification.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "tests/model/AttributeFixture.h"

namespace {
namespace specification_test {

using namespace morvanix;

namespace {

// Walk follows NextAttribute from link to link until it returns null. The starting link is not
// itself part of the result, so a walk can start at index 0 to reach the first attribute of a
// type.
class SpecificationTest : public zeltest::AttributeFixture {
protected:
	// The links a walk visits, as (type, index).
	std::vector<std::pair<int, int>> Walk(const AttributeRove& from, bool forward, Specification::Filter* filter)
	{
		std::vector<std::pair<int, int>> visited;
		AttributeRove link = from;
		while (Attribute* next = Database().NextAttribute(link, forward, filter)) {
			// The link is copied out before the attribute is deleted; the caller owns what
			// NextAttribute returns, and the copy is what carries the walk on.
			link = next->GetRove();
			visited.emplace_back(link.GetType(), link.GetIndex());
			delete next;
		}
		return visited;
	}
};

// Accepts only attributes whose name starts with "Keep".
class KeepFilter : public Specification::Filter {
public:
	using Filter::Filter;
	// The copy must be a KeepFilter: a plain Filter made from it would lose the Accept override
	// and let other names through.
	Filter* Clone() const override { return new KeepFilter(*this); }
	// Find must give position 0, so a name with "Keep" further along is rejected.
	bool Accept(const Attribute& attribute) const override { return attribute.GetName().Find("Keep") == 0; }
};

TEST_F(SpecificationTest, CountOfNoTypeSumsTheSeventeenTypes)
{
	// One attribute is put at index 3, yet it adds 3 to the sum. The count is the highest index,
	// holes included, so the total here is 11 for four attributes.
	Attributes().Put(1, 3, "Pen");
	Attributes().Put(2, 5, "Layer");
	Attributes().Put(17, 2, "Last");
	Attributes().Put(9, 1, "Category");
	EXPECT_EQ(Database().CountAttributes(0), 3 + 5 + 2 + 1);
	// One query for each of the 17 types, empty ones too. It is checked before the single-type
	// counts below add more calls.
	EXPECT_EQ(host_.CountCalls("GetAttributeCount"), 17u);
	EXPECT_EQ(Database().CountAttributes(2), 5);
	EXPECT_EQ(Database().CountAttributes(4), 0);
}

TEST_F(SpecificationTest, MakeAttributeReadsPositiveCompositeIndicesAndRefusesWithoutAsking)
{
	Attributes().Put(5, 3, "Wall core");
	// AttributeRove takes the index first and then the type, while Put takes the type first. Type
	// 5 is the one whose negative index is accepted: the host is asked for 3, and GetIndex gives
	// back -3.
	std::unique_ptr<Attribute> composite(Database().MakeAttribute(AttributeRove(-3, 5, &Database()), nullptr));
	ASSERT_NE(composite, nullptr);
	EXPECT_EQ(host_.CallLog().back(), "GetAttribute 5 3");
	EXPECT_EQ(composite->GetRove().GetIndex(), 3) << "the wrapper holds the positive index";
	EXPECT_EQ(composite->GetIndex(), -3);
	EXPECT_STREQ(composite->GetName().CStr(), "Wall core");
	EXPECT_NE(dynamic_cast<Composite*>(composite.get()), nullptr);

	Attributes().Put(2, 1, "Layer");
	// Cleared so that the empty log at the end of the loop proves the refusals were decided
	// without asking the host.
	host_.ClearCallLog();
	const Specification::Filter pens(1);
	// In turn: index 0, type 0, a negative index for a type other than 5, and a type the filter
	// does not name. Layer 1 exists, so the last null is the filter's doing.
	const struct {
		AttributeRove link;
		const Specification::Filter* filter;
	} refused[] = {
		{AttributeRove(0, 2, &Database()), nullptr},
		{AttributeRove(1, 0, &Database()), nullptr},
		{AttributeRove(-1, 2, &Database()), nullptr},
		{AttributeRove(1, 2, &Database()), &pens},
	};
	for (const auto& each : refused)
		EXPECT_EQ(Database().MakeAttribute(each.link, each.filter), nullptr);
	EXPECT_TRUE(host_.CallLog().empty());

	// A missing attribute and a type without a class give null too.
	EXPECT_EQ(Database().MakeAttribute(AttributeRove(2, 2, &Database()), nullptr), nullptr);
	// The host has this attribute, but no factory makes a wrapper for type 8, so the read ends in
	// null.
	Attributes().Put(8, 1, "No class");
	EXPECT_EQ(Database().MakeAttribute(AttributeRove(1, 8, &Database()), nullptr), nullptr);
	EXPECT_FALSE(Database().GetAttribute(AttributeRove(2, 2, &Database())));
}

TEST_F(SpecificationTest, ALayerWalkWithACachedCountAsksTheCountOnce)
{
	Attributes().Put(2, 1, "A");
	Attributes().Put(2, 2, "B");
	// Index 3 is left empty on purpose: the count is 4, and the walk must step over the hole to
	// reach D.
	Attributes().Put(2, 4, "D");
	Attributes().Put(1, 1, "Pen");
	std::vector<int> visited;
	// The second argument of the filter turns on the cached count, so the whole loop asks the host
	// once.
	for (Specification::iterator layer = Database().begin(false, Specification::Filter(2, true));
		 layer != Database().end(); ++layer)
		visited.push_back(layer->GetRove().GetIndex());
	EXPECT_EQ(visited, (std::vector<int>{1, 2, 4}));
	EXPECT_EQ(host_.CountCalls("GetAttributeCount 2"), 1u);

	host_.ClearCallLog();
	for (Specification::iterator layer = Database().begin(false, Specification::Filter(2, false));
		 layer != Database().end(); ++layer) {
	}
	// Four searches are made: begin finds 1, the steps find 2 and 4, and the last step finds the
	// end. Passing the hole at 3 costs no further count, as it happens within one search.
	EXPECT_EQ(host_.CountCalls("GetAttributeCount 2"), 4u) << "one count a step without the cache";
}

TEST_F(SpecificationTest, UnboundedWalksCrossTypesSkippingHoles)
{
	AddPen("P1", 0, 0, 0, 0.1);
	AddPen("P2", 0, 0, 0, 0.1);
	Attributes().Put(2, 2, "L2");
	Attributes().Put(10, 1, "Font");
	Attributes().Put(17, 1, "Last, without a class");
	Specification::Filter all;
	// Index 2 of type 1. A walk forward from here leaves the pens, skips the empty layer 1 and
	// goes on through the higher types.
	const AttributeRove lastPen(2, 1, &Database());
	const auto forward = Walk(lastPen, true, &all);
	EXPECT_EQ(forward, (std::vector<std::pair<int, int>>{{2, 2}, {10, 1}})) << "ends after type 17";
	// Attribute 17 1 was read and then passed over for want of a class; the walk did not stop
	// short of it.
	EXPECT_EQ(host_.CallLog().back(), "GetAttribute 17 1");

	// Going backward, a type is entered at its highest index: layer 1 is a hole, so the next is
	// pen 2 and then pen 1.
	EXPECT_EQ(Walk(AttributeRove(2, 2, &Database()), false, &all), (std::vector<std::pair<int, int>>{{1, 2}, {1, 1}}));
	EXPECT_TRUE(Walk(AttributeRove(1, 1, &Database()), false, &all).empty());
	EXPECT_EQ(Walk(lastPen, false, &all), (std::vector<std::pair<int, int>>{{1, 1}}));

	// Named types bound the walk; a rejected attribute is stepped over.
	Attributes().Put(2, 3, "Keep me");
	// The filter names type 2 and the walk starts at index 0, before the first layer. Index 1 is
	// empty, L2 is rejected by name, and index 3 is accepted.
	KeepFilter keep(2);
	EXPECT_EQ(Walk(AttributeRove(0, 2, &Database()), true, &keep), (std::vector<std::pair<int, int>>{{2, 3}}));
	// A filter that names a type ends the walk there: after the last pen it does not go on to the
	// layers.
	Specification::Filter pens(1);
	EXPECT_TRUE(Walk(lastPen, true, &pens).empty());
}

TEST_F(SpecificationTest, FindPenByColourThenSignedWidth)
{
	// With nothing to search, the result is still 1, a usable pen index, unlike FindCity, which
	// gives 0.
	EXPECT_EQ(Database().FindPen(CadColour(0.0, 0.0, 0.0), 0.3), 1) << "no pens: 1";

	AddPen("Thick", 0.5, 0.5, 0.5, 0.5);
	AddPen("Thin", 0.5, 0.5, 0.5, 0.2);
	// Both pens are 0.15 from the wanted 0.35, Thick above and Thin below. With the sign kept,
	// -0.15 is less than 0.15, so Thin at index 2 wins.
	EXPECT_EQ(Database().FindPen(CadColour(0.5, 0.5, 0.5), 0.35), 2) << "the thinner of two of one colour";

	AddPen("Near", 0.9, 0.1, 0.1, 0.5);
	// Thin has exactly the wanted width, but its colour is 0.5 off in each channel against 0.1 for
	// Near. Width counts only between equal colours.
	EXPECT_EQ(Database().FindPen(CadColour(1.0, 0.0, 0.0), 0.2), 3) << "a nearer colour wins over the width";

	AddPen("Twin", 0.9, 0.1, 0.1, 0.5);
	// Twin repeats both colour and width of Near, so nothing but the index separates 3 from 4.
	EXPECT_EQ(Database().FindPen(CadColour(1.0, 0.0, 0.0), 0.2), 4) << "equal keys: the higher index";
	EXPECT_EQ(host_.CountCalls("GetAttributeCount 1"), 4u) << "one count a search";
}

TEST_F(SpecificationTest, FindCityWithinOneUnitOfBothAngles)
{
	EXPECT_EQ(Database().FindCity(1.0, 1.0), 0);
	// Takes index 1, so that a search which simply returned the first city would not pass for a
	// match at index 2.
	sim::HostAttribute& far = Attributes().Add(7, "Far");
	far.record.city.valueA = 50 * 60;
	far.record.city.valueB = 50 * 60;
	sim::HostAttribute& city = Attributes().Add(7, "City");
	city.record.city.valueA = 10 * 60;  // angle A 10
	city.record.city.valueB = 20 * 60;  // angle B 20
	// The first argument is compared with angle B and the second with angle A: 21 against 20 and
	// 11 against 10. A difference of exactly 1.0 counts as near, and 1.01 on either angle alone is
	// enough to reject.
	EXPECT_EQ(Database().FindCity(21.0, 11.0), 2) << "exactly 1.0 apart matches";
	EXPECT_EQ(Database().FindCity(19.0, 9.0), 2);
	EXPECT_EQ(Database().FindCity(21.01, 10.0), 0);
	EXPECT_EQ(Database().FindCity(20.0, 11.01), 0);
}

TEST_F(SpecificationTest, DeletionGoesByTypeLastGivenFirstAndGoesOnAfterAFailure)
{
	for (int i = 1; i <= 5; ++i) {
		Attributes().Put(1, static_cast<Int16>(i), "Pen " + std::to_string(i));
		Attributes().Put(2, static_cast<Int16>(i), "Layer " + std::to_string(i));
	}
	// Types are mixed and a layer comes first, yet the host gets one call per type in ascending
	// order: pen 5, then layers 4 and 3, the reverse of the order given.
	const std::vector<AttributeRove> links = {AttributeRove(3, 2, &Database()), AttributeRove(5, 1, &Database()),
											  AttributeRove(4, 2, &Database())};
	host_.Store().Services().FailCall("DeleteAttributes 1 5", HostErrMissing);
	// The failed pen call makes the whole result false but does not hold back the layers: they are
	// gone afterwards, while pen 5 remains.
	EXPECT_FALSE(Database().DeleteAttributes(links));
	const std::vector<std::string> expected = {"DeleteAttributes 1 5", "DeleteAttributes 2 4 3"};
	EXPECT_EQ(host_.CallLog(), expected);
	EXPECT_NE(Attributes().Find(1, 5), nullptr);
	EXPECT_EQ(Attributes().Find(2, 3), nullptr);
	EXPECT_EQ(Attributes().Find(2, 4), nullptr);

	host_.Store().Services().callFailures.clear();
	EXPECT_TRUE(Database().DeleteAttributes({AttributeRove(5, 1, &Database())}));
	// An empty list counts as success.
	EXPECT_TRUE(Database().DeleteAttributes({}));
}

TEST_F(SpecificationTest, ANewLayerIsCreatedAndBoundThenModified)
{
	Attributes().Put(2, 1, "ArchiCAD Layer");
	Attributes().Put(2, 2, "Walls");
	// A layer made from a name has no place in the database yet: index 0, and not valid until it
	// is stored.
	Layer layer(String("Roofs"));
	EXPECT_EQ(layer.GetRove().GetIndex(), 0);
	EXPECT_FALSE(layer.IsValid());
	EXPECT_STREQ(layer.GetName().CStr(), "Roofs");
	ASSERT_TRUE(Database().StoreAttribute(layer));
	EXPECT_EQ(host_.CountCalls("CreateAttribute 2 Roofs"), 1u);
	// Storing writes the index the host gave, 3 after the two existing layers, into both the rove
	// and the header. That binding is what turns the next store into a modify instead of a second
	// create.
	EXPECT_EQ(layer.GetRove(), AttributeRove(3, 2, &Database()));
	EXPECT_EQ(layer.GetHeader()->index, 3);
	EXPECT_TRUE(layer.IsValid());

	layer.SetLocked(true);
	ASSERT_TRUE(Database().StoreAttribute(layer));
	EXPECT_EQ(host_.CallLog().back(), "ModifyAttribute 2 3");
	EXPECT_EQ(Attributes().Find(2, 3)->record.header.flags, Layer::LockedFlag);

	// A name the database holds already is refused; the layer stays unbound.
	Layer twin(String("Twin"));
	twin.SetName(String("Walls"));
	EXPECT_FALSE(Database().StoreAttribute(twin));
	EXPECT_EQ(twin.GetRove().GetIndex(), 0);
}

TEST_F(SpecificationTest, IteratorsStepStoreAndRefuseMisuse)
{
	Attributes().Put(2, 1, "A");
	Attributes().Put(2, 2, "B");
	// The first argument asks for write-back: the iterator stores the attribute it stands on when
	// it is stepped.
	Specification::iterator layer = Database().begin(true, Specification::Filter(2));
	// Changes only the wrapper in memory; the record in the host gets the flag when the iterator
	// moves on.
	static_cast<Layer&>(*layer).SetHidden(true);
	++layer;
	EXPECT_EQ(Attributes().Find(2, 1)->record.header.flags, Layer::HiddenFlag) << "stored on write-back";
	// A second iterator over the same layers, without write-back. Equality goes by position: it
	// differs at layer 1 and is equal at layer 2, though each iterator holds its own wrapper.
	Specification::iterator again = Database().begin(false, Specification::Filter(2));
	EXPECT_FALSE(layer == again);
	++again;
	EXPECT_TRUE(layer == again);
	++layer;
	EXPECT_TRUE(layer == Database().end());
	EXPECT_THROW(++layer, std::out_of_range);
	EXPECT_THROW(*layer, std::out_of_range);
	// One modify for A and one for B, which is stored although nothing in it was changed. The two
	// refused uses at the end add none.
	EXPECT_EQ(host_.CountCalls("ModifyAttribute"), 2u);

	// A new Pen is bound to no index, so there is no position to step from. The step reports this
	// as a bad_alloc, not as the out_of_range used at the end of a walk.
	Specification::iterator unowned(new Pen(), new Specification::Filter(1), false);
	try {
		++unowned;
		ADD_FAILURE() << "stepping from an unbound attribute";
	} catch (const std::bad_alloc& error) {
		EXPECT_STREQ(error.what(), "bad allocation");
	}

	// No attribute of type 3 exists, so the range is empty from the start.
	Specification::const_iterator none = Database().cbegin(Specification::Filter(3));
	EXPECT_TRUE(none == Database().cend());
}

TEST_F(SpecificationTest, DefinitionsAndExistence)
{
	sim::HostAttribute& wall = Attributes().Add(5, "Wall");
	wall.definitions[11] = std::string(24, 'c');
	// A negated composite index works here too. The caller owns the returned record and gives it
	// back through FreeDefinitions.
	AttributeMemoRecord* definitions = Database().GetDefinitions(AttributeRove(-1, 5, &Database()));
	ASSERT_NE(definitions, nullptr);
	EXPECT_EQ(Database().GetLastError(), NoError);
	Attribute::FreeDefinitions(definitions);
	EXPECT_EQ(Database().GetDefinitions(AttributeRove(2, 5, &Database())), nullptr);
	// GetLastError speaks of the latest call: NoError after the successful read, and the host's
	// code after the null.
	EXPECT_EQ(Database().GetLastError(), HostErrMissing);

	EXPECT_TRUE(Database().Exists(AttributeRove(1, 5, &Database())));
	EXPECT_FALSE(Database().Exists(AttributeRove(9, 5, &Database())));
}

TEST_F(SpecificationTest, NegatedCompositeIndicesNameTheCompositeWhenCheckedOrDeleted)
{
	// Element records hand composites over negated: the host knows them by the positive index.
	Attributes().Put(5, 3, "Wall");
	Attributes().Put(5, 4, "Roof");
	host_.ClearCallLog();
	EXPECT_TRUE(Database().Exists(AttributeRove(-3, 5, &Database())));
	EXPECT_EQ(host_.CallLog().back(), "GetAttribute 5 3");
	EXPECT_FALSE(Database().Exists(AttributeRove(-9, 5, &Database())));

	host_.ClearCallLog();
	// One negated and one positive index end up in a single host call, both as positive numbers
	// and with the last given first.
	EXPECT_TRUE(Database().DeleteAttributes({AttributeRove(-3, 5, &Database()), AttributeRove(4, 5, &Database())}));
	EXPECT_EQ(host_.CallLog(), (std::vector<std::string>{"DeleteAttributes 5 4 3"}));
	EXPECT_EQ(Attributes().Find(5, 3), nullptr);
	EXPECT_EQ(Attributes().Find(5, 4), nullptr);
}

TEST_F(SpecificationTest, MendsNoStoreWithoutARecordAndNoLocationLeft)
{
	// The host holds no arrow style at 3, so the wrapper has no record to store; the store is
	// refused before any create or modify call.
	ArrowStyle arrow(3);
	host_.ClearCallLog();
	EXPECT_FALSE(Database().StoreAttribute(arrow));
	EXPECT_EQ(host_.CountCalls("CreateAttribute"), 0u);
	EXPECT_EQ(host_.CountCalls("ModifyAttribute"), 0u);

	sim::HostAttribute& brick = Attributes().Add(6, "Brick");
	// Reading this material makes the host hand out a location along with the record, which has to
	// be freed on each path, also when only existence is asked for.
	brick.hasTextureLocation = true;
	brick.texturePath = "C:\\Textures\\brick.jpg";
	EXPECT_TRUE(Database().Exists(AttributeRove(1, 6, &Database())));
	// A material the filter rejects, or whose type has no factory, frees its location too.
	KeepFilter keep(6);
	EXPECT_EQ(Database().MakeAttribute(AttributeRove(1, 6, &Database()), &keep), nullptr);
	// With the creators gone, even a material that exists has no factory, which is the second way
	// to null. They are registered again below because the map is static and shared with later
	// tests.
	Specification::ReleaseCreators();
	EXPECT_EQ(Database().MakeAttribute(AttributeRove(1, 6, &Database()), nullptr), nullptr);
	Specification::RegisterCreators();
}

TEST_F(SpecificationTest, ExtraFactoriesComeFirst)
{
	Attributes().Add(1, "Pen");
	// Static, so that the factory can count without capturing anything; reset by hand because it
	// would keep its value if the test ran again.
	static int calls = 0;
	calls = 0;
	Specification::AddCreator(1, [](const HostAttributeRecord&, const AttributeRove&) -> Attribute* {
		++calls;
		return nullptr;
	});
	std::unique_ptr<Attribute> pen(Database().MakeAttribute(AttributeRove(1, 1, &Database()), nullptr));
	EXPECT_EQ(calls, 1);
	// The added factory was asked first and returned null, so the built-in one made the Pen.
	EXPECT_NE(dynamic_cast<Pen*>(pen.get()), nullptr) << "a null answer falls through to the built-in list";
}

TEST_F(SpecificationTest, FailingEachAllocationLeavesNothingBehind)
{
	AddPen("Pen", 0.2, 0.3, 0.4, 0.25);
	sim::HostAttribute& brick = Attributes().Add(6, "Brick");
	brick.hasTextureLocation = true;
	brick.texturePath = "C:\\Textures\\brick.jpg";
	sim::HostAttribute& wall = Attributes().Add(5, "Wall");
	wall.definitions[11] = std::string(48, 'c');
	wall.definitions[12] = std::string(96, 'e');
	Database();  // the project is made outside the failures
	// One round covers reading with a texture location, copying, storing, loading composite
	// definitions, a pen search and deleting a layer that does not exist. Its objects are locals,
	// so an exception at any point unwinds what was made until then.
	const auto run = [&] {
		Finish finish(static_cast<Int16>(1));
		finish.GetName();
		Finish copy(finish);
		Database().StoreAttribute(copy);
		Composite composite(AttributeRove(1, 5, &Database()));
		composite.GetCoreCount();
		Database().StoreAttribute(composite);
		Database().FindPen(CadColour(0.0, 0.0, 0.0), 0.1);
		Database().DeleteAttributes({AttributeRove(9, 2, &Database())});
	};
	const Int64 handles = BMTest::LiveHandleCount();
	const Int64 pointers = BMTest::LivePointerCount();
	const Int64 before = BMTest::AllocationCount();
	// The unfailed round sets the length of the loop and must itself balance; otherwise the
	// comparisons with handles and pointers below would mean nothing.
	run();
	const Int64 made = BMTest::AllocationCount() - before;
	ASSERT_GT(made, 0);
	ASSERT_EQ(BMTest::LiveHandleCount(), handles);
	ASSERT_EQ(BMTest::LivePointerCount(), pointers);
	// Each allocation of the round fails in turn: it is reached, the failure comes out as the
	// framework's or the memory manager's allocation failure, and no block of what was made before it stays behind.
	for (Int64 n = 1; n <= made; ++n) {
		BMTest::FailNthAllocation(n);
		bool threw = false;
		try {
			run();
		} catch (const std::bad_alloc&) {
			threw = true;
		} catch (const GS::OutOfMemoryException&) {
			threw = true;
		}
		// Asked before the failures are cleared: if it is still pending, the round made fewer than
		// n allocations and this pass tested nothing.
		EXPECT_FALSE(BMTest::FailurePending()) << "allocation " << n << " never made";
		BMTest::ClearFailures();
		EXPECT_TRUE(threw) << "allocation " << n;
		EXPECT_EQ(BMTest::LiveHandleCount(), handles) << "allocation " << n;
		EXPECT_EQ(BMTest::LivePointerCount(), pointers) << "allocation " << n;
	}
	// A last round without failures still runs through.
	EXPECT_NO_THROW(run());
	// Checks that the failed rounds left the database usable and that a complete round still
	// returns to the first baseline.
	EXPECT_EQ(BMTest::LiveHandleCount(), handles);
	EXPECT_EQ(BMTest::LivePointerCount(), pointers);
}

}  // namespace

}  // namespace specification_test
}  // namespace
