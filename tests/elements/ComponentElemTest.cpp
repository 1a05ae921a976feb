// The component element over the stand-in host: memo parts from the host memo or the part's
// defaults, the memo written back, tool defaults, the open-parameters record, the part's source
// and name, and redraws.
#include <cstring>
#include <memory>
#include <string>

#include "framework/elements/component/ComponentElem.h"
#include "framework/library/parts/ComponentSource.h"
#include "framework/library/parts/Library.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostParameters.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace component_elem_test {

using namespace morvanix;

namespace {

constexpr UInt8 ObjectType = 16;  // a type whose record names its part ("symbolIndex")

// A concrete element that keeps its host record as a plain member, so tests can set fields
// directly. Setting noMemo makes StoreMemo report that no memo could be made.
class TestComponent : public ComponentElem {
public:
	TestComponent(const ElementRove& rove, const ComponentRove& part) : ComponentElem(rove, part)
	{
		std::memset(&record, 0, sizeof record);
		record.head.typeID = rove.GetTypeID().typeID;
	}
	TestComponent(const TestComponent& other) = default;
	Element* Clone() const override { return new TestComponent(*this); }
	ElementRecord* NewHostRecord() const override { return new ElementRecord(record); }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	ElementMemoRecord* StoreMemo(UInt32& mask) override
	{
		if (noMemo) {
			// The mask is cleared along with the null result, so that no part is reported as
			// written.
			mask = 0;
			return nullptr;
		}
		return ComponentElem::StoreMemo(mask);
	}

	ElementRecord record;
	bool noMemo = false;
};

// A library that can give sources, counting the askings.
class SourceLibrary : public Library {
public:
	SourceLibrary() : Library(nullptr, 0) {}
	ComponentSource* GetSource(const ComponentRove& link) override
	{
		// Counted before the refusal below, so an asking that gets no source counts too.
		++asked;
		if (!gives)
			return nullptr;
		ComponentSource* source = new MacroSource(link);
		// The part's index goes into the name, so a test can tell which part a source was made
		// for, and tell it from the host's own name "Chair".
		source->SetName(String(("Part " + std::to_string(link.GetIndex())).c_str()));
		return source;
	}
	int asked = 0;
	bool gives = true;
};

sim::HostLibParameter Length(const char* name, double value)
{
	return sim::HostLibParameter(sim::HostLibraryParts::NumberParameter(name, 2, value));
}

class ComponentElemTest : public modeltest::ElementFixture {
protected:
	ComponentElemTest()
	{
		part = host_.Store().LibraryParts().Add("Chair", 4, 1.0, 0.5);
		// Replaces the parameters of the part just added. The default zzyzx is 0.9 while the tests
		// give elements 2.5, so the height read back shows whether the element's memo or the
		// part's defaults were used.
		host_.Store().LibraryParts().parts.back().parameters = {Length("A", 1.0), Length("zzyzx", 0.9)};
	}

	// A placed element of the part, with its host memo.
	std::unique_ptr<TestComponent> Placed(const std::string& gableBytes, const sim::HostParameterRows& rows)
	{
		const Int32 index = Add(ObjectType);
		sim::HostElement& element = At(ObjectType, index);
		reinterpret_cast<LabelElementRecord&>(element.record).symbolIndex = part;
		// Empty arguments leave their memo field out altogether instead of storing an empty one,
		// which is how tests get an element with only one of the two parts.
		if (!gableBytes.empty())
			element.memo[MemoField(20)] = gableBytes;
		if (!rows.empty())
			element.memo[MemoField(16)] = sim::EncodeParameters(rows);
		ElementRove rove(GuidAt(ObjectType, index), index, element_id(ObjectType), 0, Plan());
		return std::unique_ptr<TestComponent>(new TestComponent(rove, ComponentRove(part, 4, &library)));
	}
	// An element of the part that the host does not know.
	std::unique_ptr<TestComponent> Unplaced()
	{
		// The 7 is the variation, which the open-record test expects back. No element is added to
		// the host, so fetching a memo for this one fails.
		ElementRove rove(0, element_id(ObjectType), Plan(), 7);
		return std::unique_ptr<TestComponent>(new TestComponent(rove, ComponentRove(part, 4, &library)));
	}

	Int32 part = 0;
	// Elements are handed this library's address; those made in a test body are destroyed before
	// the fixture is.
	SourceLibrary library;
};

TEST_F(ComponentElemTest, MemoPartsComeFromTheHostMemoOrThePartsDefaults)
{
	// Asking for the gable count triggers the fetch, with no explicit load; the height then comes
	// from the same fetched memo.
	auto placed = Placed(std::string(200, '\x01'), {Length("zzyzx", 2.5)});
	EXPECT_EQ(placed->GetGableCount(), 2u) << "200 bytes: two whole gables";
	EXPECT_EQ(placed->GetHeight(), 2.5) << "the element's own zzyzx";
	EXPECT_EQ(host_.CountCalls("GetElementMemo"), 1u) << "one fetch serves both parts";

	// Not in the database: a failed fetch, then the part's defaults into a store the caller owns.
	auto unplaced = Unplaced();
	ElementMemoStore* store = nullptr;
	unplaced->LoadMemo(ComponentElem::ParameterMask, store);
	ASSERT_NE(store, nullptr);
	delete store;
	EXPECT_EQ(unplaced->GetHeight(), 0.9);
	EXPECT_EQ(unplaced->GetParameterCount(), 2u);
	// The part's defaults supply parameters only, so the gables end up empty.
	EXPECT_EQ(unplaced->GetGableCount(), 0u);

	// A part the host cannot give: both parts loaded and empty, no error.
	auto lost = Unplaced();
	// No part has index 99, so there are no defaults to fall back on.
	lost->SetComponent(ComponentRove(99, 4, &library), false, false);
	lost->LoadFrom(0, *reinterpret_cast<MemoStore**>(&store));
	delete store;
	EXPECT_TRUE(lost->ComponentParameterMemo::IsLoaded());
	EXPECT_EQ(lost->GetHeight(), 0.0);
}

TEST_F(ComponentElemTest, CreatingFromMemoReadsOnlyTheAskedParts)
{
	auto placed = Placed(std::string(88, '\0'), {Length("zzyzx", 2.5)});
	// The flag is static and thus shared by every element. It is put back before the first ASSERT,
	// since a fatal failure returns at once and would leave it set for later tests.
	Element::creatingFromMemo = true;
	ElementMemoStore* store = nullptr;
	placed->LoadMemo(ComponentElem::GableMask, store);
	Element::creatingFromMemo = false;
	ASSERT_NE(store, nullptr);
	delete store;
	// The call names its base class because both memo parts have an IsLoaded.
	EXPECT_TRUE(placed->GableMemo::IsLoaded());
	EXPECT_FALSE(placed->ComponentParameterMemo::IsLoaded()) << "parameters were not asked for";

	store = nullptr;
	// A fresh element is needed: the first one already has its gables loaded. The request is the
	// same, and only the flag differs.
	auto other = Placed(std::string(88, '\0'), {Length("zzyzx", 2.5)});
	other->LoadMemo(ComponentElem::GableMask, store);
	delete store;
	EXPECT_TRUE(other->ComponentParameterMemo::IsLoaded()) << "otherwise every part not loaded is read";
}

TEST_F(ComponentElemTest, StoreMemoMarksThePartsWritten)
{
	auto both = Placed(std::string(88, '\0'), {Length("zzyzx", 2.5)});
	UInt32 mask = 0;
	std::unique_ptr<ElementMemoRecord> memo(both->StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	// 6 is 2 for the gables plus 4 for the parameters; the element below, which has parameters
	// only, gives 4.
	EXPECT_EQ(mask, 6u);
	// This releases what the memo's fields hold; the record itself belongs to the unique_ptr.
	HostApi::DisposeElementMemo(memo.get());

	auto parameters = Placed("", {Length("zzyzx", 2.5)});
	// The mask still holds 6 from the first call, so getting 4 shows that StoreMemo sets it afresh
	// and does not add to it.
	memo.reset(parameters->StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 4u);
	EXPECT_EQ(memo->fields[MemoField(20)], nullptr);
	HostApi::DisposeElementMemo(memo.get());
}

TEST_F(ComponentElemTest, ChangeDefaultsMakesRecordAndMemoTheToolsDefaults)
{
	auto placed = Placed(std::string(88, '\x02'), {Length("zzyzx", 2.5)});
	// The record says variation 0 and the rove says 5. The defaults are later found under 5, so
	// the rove's value is the one that counts.
	placed->record.head.variation = 0;
	placed->GetRove().SetVariation(5);
	reinterpret_cast<LabelElementRecord&>(placed->record).symbolIndex = part;
	placed->record.head.memoFlag = 1;
	EXPECT_TRUE(placed->ChangeDefaults());

	ElementRecord record;
	std::memset(&record, 0, sizeof record);
	record.head.typeID = ObjectType;
	record.head.variation = 5;
	ElementMemoRecord memo;
	// Read back through the host, with type and variation as the key, so the check does not depend
	// on the element's own state.
	ASSERT_EQ(HostApi::GetElementDefaults(&record, &memo), NoError);
	EXPECT_EQ(reinterpret_cast<LabelElementRecord&>(record).symbolIndex, part);
	ASSERT_NE(memo.fields[MemoField(20)], nullptr);
	EXPECT_EQ(BMGetHandleSize(memo.fields[MemoField(20)]), 88);
	HostApi::DisposeElementMemo(&memo);
	const auto& tools = host_.Store().LibraryParts().toolParameters;
	ASSERT_EQ(tools.count(std::make_pair(ObjectType, 5u)), 1u);
	// One parameter is the element's own list; the part's defaults would have given two.
	EXPECT_EQ(tools.at(std::make_pair(ObjectType, 5u)).size(), 1u);

	// The record says it has memo data and none could be made: the host is not asked.
	host_.ClearCallLog();
	placed->noMemo = true;
	EXPECT_FALSE(placed->ChangeDefaults());
	EXPECT_EQ(host_.CountCalls("ChangeElementDefaults"), 0u);
	// Without memo data a record alone will do.
	placed->record.head.memoFlag = 0;
	EXPECT_TRUE(placed->ChangeDefaults());
	// The log has not been cleared since the refused attempt, so this one call is the accepted
	// one.
	EXPECT_EQ(host_.CountCalls("ChangeElementDefaults"), 1u);
	// The parameter part's hook is the same operation.
	EXPECT_TRUE(static_cast<ComponentParameterMemo&>(*placed).ChangeDefaults());
}

TEST_F(ComponentElemTest, OpenRecordNamesThePlacedElementOrTheDefaults)
{
	auto placed = Placed("", {});
	ParameterOpenRecord record{};
	// Goes both ways: the caller asks for the defaults with it, and FillOpenRecord sets it when it
	// has to use them anyway.
	bool forDefaults = false;
	placed->FillOpenRecord(record, forDefaults);
	EXPECT_FALSE(forDefaults);
	EXPECT_EQ(record.typeID, ObjectType);
	EXPECT_EQ(record.index, placed->GetRove().GetIndex()) << "the fourth word: the database index";
	EXPECT_NE(record.index, 0);
	EXPECT_EQ(record.variation, 0u);

	// Cleared, so that the index from the first call cannot linger and hide a missing write.
	record = ParameterOpenRecord{};
	forDefaults = true;
	placed->FillOpenRecord(record, forDefaults);
	EXPECT_EQ(record.index, 0) << "asked for the defaults";
	EXPECT_EQ(record.variation, placed->GetVariation()) << "the third word: the identity word";

	auto unplaced = Unplaced();
	record = ParameterOpenRecord{};
	forDefaults = false;
	unplaced->FillOpenRecord(record, forDefaults);
	EXPECT_TRUE(forDefaults) << "an element not in the database edits the defaults";
	EXPECT_EQ(record.variation, 7u);
	EXPECT_EQ(record.index, 0);
}

TEST_F(ComponentElemTest, NameBySourceByHostOrEmpty)
{
	auto placed = Placed("", {});
	String name;
	EXPECT_EQ(placed->GetName(name), String("Part 1"));
	EXPECT_EQ(library.asked, 1);
	// Asked again only for its effect on the count, which must stay at 1.
	placed->GetSource();
	EXPECT_EQ(library.asked, 1) << "the source is kept";

	std::unique_ptr<Element> copy(placed->Clone());
	static_cast<TestComponent&>(*copy).GetSource();
	EXPECT_EQ(library.asked, 2) << "a copy fetches its own";

	const Int32 other = host_.Store().LibraryParts().Add("Table", 4, 2.0, 1.0);
	placed->SetComponent(ComponentRove(other, 4, &library), false, false);
	EXPECT_EQ(placed->GetName(name), String(("Part " + std::to_string(other)).c_str()))
		<< "another part drops the old part's source";

	// With no source to be had, the name must come from the host, which needs an element it knows.
	// The unplaced one has neither, and the old content of name must be cleared, not kept.
	library.gives = false;
	auto byHost = Placed("", {});
	EXPECT_EQ(byHost->GetName(name), String("Chair")) << "the host's name of the element's part";
	auto none = Unplaced();
	name = String("old");
	EXPECT_EQ(none->GetName(name), String());
	EXPECT_TRUE(byHost->HasComponent());
	// Default-made roves name no part.
	EXPECT_FALSE(TestComponent(ElementRove(), ComponentRove()).HasComponent()) << "no part";
}

TEST_F(ComponentElemTest, RefreshAsksTheHostToRedraw)
{
	auto placed = Placed("", {});
	EXPECT_TRUE(placed->Refresh());
	EXPECT_EQ(host_.CountCalls("Database RFSH"), 1u);
	// The host has no such element to redraw, so the answer is false.
	EXPECT_FALSE(Unplaced()->Refresh());
}

}  // namespace

}  // namespace component_elem_test
}  // namespace
