/*
 * Runs the shared element helpers of ElementPattern through a small wrapper class whose two memo
 * parts count their loads and stores. Records are built in memory with a type and a kind word, go
 * through a factory or Drawing::CreateWrapper, and come back as wrappers whose state the tests
 * inspect. Memo data flows between a store and the parts under a bit mask, in which the first part
 * owns 0x1 and the second 0x4. Creators are registered in state shared by all drawings, so the
 * fixture releases them before each test. The creatingFromMemo switch is shared as well and has to
 * be off again after use.
 */
#include <cstring>
#include <memory>
#include <new>

#include "framework/core/memory/Memory.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Storey.h"
#include "framework/elements/ElementFactories.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/memos/Memo.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace element_pattern_test {

using namespace morvanix;

namespace {

// A memo part that counts its reads and writes; its write puts a new handle into the store.
class CountingMemo : public Memo {
public:
	explicit CountingMemo(Int32 slot) : slot(slot) {}
	// A part counts as having data once it was read or written, whichever came first.
	bool HasData() const override { return loads > 0 || stores > 0; }
	void LoadFrom(UInt32, MemoStore*&) override {}
	bool Store(MemoStore& store) override
	{
		// The attempt is counted even when the part then refuses, so a test can tell a part that
		// failed from one that was never reached.
		++stores;
		if (!writes)
			return false;
		GSHandle& field = *store.Address(slot);
		// The handle already in the slot is freed before its place is overwritten; otherwise the
		// store would lose the only pointer to it.
		MemFreeHandle(field);
		field = MemAllocHandle(16);
		return true;
	}
	void Load(MemoStore&) override
	{
		++loads;
		// LoadMemo goes by this mark to decide which parts still need reading.
		SetLoaded(true);
	}

	Int32 slot;
	int loads = 0;
	int stores = 0;
	bool writes = true;
};

// The kind word the test wrapper tells its kinds apart by.
constexpr std::size_t KindByte = 200;

// The kind is copied out bytewise, because offset 200 is not a declared Int32 member of the
// record.
Int32 KindOf(const ElementRecord& record)
{
	Int32 kind = 0;
	std::memcpy(&kind, reinterpret_cast<const char*>(&record) + KindByte, sizeof kind);
	return kind;
}

class TestWrapper : public Element {
public:
	// In the initialiser the inner name is the parameter, so the member becomes a copy and the
	// wrapper does not depend on the caller's record.
	TestWrapper(const ElementRecord& record, const ElementRove& rove) : Element(rove), record(record) {}
	TestWrapper(const TestWrapper& other) = default;

	static Element* Create(const ElementRecord& record, const ElementRove& rove)
	{
		return ElementPattern::Create<TestWrapper>(record, rove, 9);
	}
	// Both conditions must hold: type 43 and kind 2. Anything else gives null, which leaves the
	// record to another factory.
	static Element* CreateKindTwo(const ElementRecord& record, const ElementRove& rove)
	{
		return ElementPattern::CreateOfKind<TestWrapper>(record, rove, 43, KindOf(record), 2);
	}

	Element* Clone() const override { return new TestWrapper(*this); }
	ElementRecord* NewHostRecord() const override { return ElementPattern::NewHostRecord(*this, record); }
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override
	{
		// The part and bit pairs must agree with those in StoreMemo, or a mask returned by one
		// would select other parts in the other.
		ElementPattern::LoadMemo(*this, mask, store, {{&first, 0x1}, {&second, 0x4}});
	}
	ElementMemoRecord* StoreMemo(UInt32& mask) override
	{
		return ElementPattern::StoreMemo(mask, {{&first, 0x1}, {&second, 0x4}});
	}
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// Role 1 a fill, role 2 a composite.
	Pattern* GetComposite(Int32 role) const override
	{
		if (role == 1)
			return new Fill(AttributeRove(Int16(3), AttributeType::Fill, nullptr));
		if (role == 2)
			return new Composite(AttributeRove(Int16(4), AttributeType::Composite, nullptr));
		return nullptr;
	}
	void SetID(const String& text) override { id = text; }
	// Both bounds are inclusive and widened by the tolerance. A storey at 3.0 with height 2.5 and
	// tolerance 0.1 takes bottoms from 2.9 to 5.6.
	bool IsOnStorey(const Storey& storey, double tolerance) const override
	{
		return storey.GetLevel() - tolerance <= bottom && bottom <= storey.GetLevel() + storey.GetHeight() + tolerance;
	}

	ElementRecord record;
	CountingMemo first{ElementMemoStore::CoordinatesAddress};
	CountingMemo second{ElementMemoStore::ArcsAddress};
	String id;
	double bottom = 0.0;
};

ElementRecord RecordOf(UInt8 type, Int32 kind = 0)
{
	ElementRecord record;
	// Zeroing first gives every field that is not set here a known value, including the kind
	// word's surroundings.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.head.typeID = type;
	std::memcpy(reinterpret_cast<char*>(&record) + KindByte, &kind, sizeof kind);
	return record;
}

class ElementPatternTest : public modeltest::ElementFixture {
protected:
	ElementPatternTest() { Drawing::ReleaseCreators(); }
};

TEST_F(ElementPatternTest, FactoriesTakeTheirTypeAndKind)
{
	ElementRove link;
	// The link claims type 43 and variation 5 on purpose: the factories must decide by the record,
	// and the wrapper made from it ends up with variation 0.
	link.SetTypeID(element_id(43, 5));
	link.SetVariation(5);
	EXPECT_EQ(TestWrapper::Create(RecordOf(8), link), nullptr);
	std::unique_ptr<Element> made(TestWrapper::Create(RecordOf(9), link));
	ASSERT_NE(made, nullptr);
	// First the right type with the wrong kind, then the right kind with the wrong type; each
	// alone is refused.
	EXPECT_EQ(TestWrapper::CreateKindTwo(RecordOf(43, 1), link), nullptr);
	EXPECT_EQ(TestWrapper::CreateKindTwo(RecordOf(9, 2), link), nullptr);
	made.reset(TestWrapper::CreateKindTwo(RecordOf(43, 2), link));
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->GetTypeID().typeID, 43);
	EXPECT_EQ(made->GetTypeID().variation, 0);
	EXPECT_EQ(made->GetVariation(), 0u);

	std::unique_ptr<ElementRecord> record(made->NewHostRecord());
	EXPECT_EQ(record->head.typeID, 43);
	EXPECT_EQ(KindOf(*record), 2);
}

TEST_F(ElementPatternTest, RegisteringTwiceAddsNothing)
{
	// Static, because the creator is passed as a plain function pointer and can carry no state of
	// its own.
	static int calls = 0;
	struct Counting {
		static Element* Create(const ElementRecord& record, const ElementRove& rove)
		{
			++calls;
			return TestWrapper::Create(record, rove);
		}
	};
	Drawing::RegisterCreator(&Counting::Create, false, element_id(9));
	Drawing::RegisterCreator(&Counting::Create, false, element_id(9));
	RegisterElementFactories();
	RegisterElementFactories();
	std::unique_ptr<Element> made(Drawing::CreateWrapper(RecordOf(9, 0), ElementRove()));
	EXPECT_NE(made, nullptr);
	EXPECT_EQ(calls, 1);
	made.reset(Drawing::CreateWrapper(RecordOf(15), ElementRove()));
	EXPECT_NE(made, nullptr) << "the text block's factory";
	made.reset(Drawing::CreateWrapper(RecordOf(16), ElementRove()));
	EXPECT_NE(made, nullptr) << "the label's factory";
	// No registered creator accepts these types, so the result is null rather than some general
	// wrapper.
	for (UInt8 type : {12, 23, 34})
		EXPECT_EQ(std::unique_ptr<Element>(Drawing::CreateWrapper(RecordOf(type), ElementRove())), nullptr) << int(type);
}

TEST_F(ElementPatternTest, MemoFromAGivenStoreReadsTheMaskAndAsksNoHost)
{
	Drawing::RegisterCreator(&TestWrapper::Create, false, element_id(9));
	ElementMemoStore store;
	std::unique_ptr<Element> made(Drawing::CreateWrapper(RecordOf(9), ElementRove(), &store));
	auto& wrapper = dynamic_cast<TestWrapper&>(*made);
	EXPECT_EQ(wrapper.first.loads, 1);
	EXPECT_EQ(wrapper.second.loads, 1);
	EXPECT_FALSE(Element::creatingFromMemo) << "restored";

	TestWrapper fresh(RecordOf(9), ElementRove());
	// Set by hand to imitate the phase in which CreateWrapper loads from a given store. It is
	// cleared straight after the call, since it is shared by all elements.
	Element::creatingFromMemo = true;
	ElementMemoStore* given = &store;
	fresh.LoadMemo(0x1, given);
	Element::creatingFromMemo = false;
	EXPECT_EQ(fresh.first.loads, 1);
	EXPECT_EQ(fresh.second.loads, 0) << "only the mask's parts while creating";
	// The mask again names only the first part, yet the second is read too because it has not been
	// loaded so far.
	fresh.LoadMemo(0x1, given);
	EXPECT_EQ(fresh.second.loads, 1) << "outside creation the unloaded parts join";
	EXPECT_EQ(host_.CountCalls("GetElementMemo"), 0u);

	// Without a store and a drawing: the parts count as loaded.
	TestWrapper lone(RecordOf(9), ElementRove());
	ElementMemoStore* none = nullptr;
	// With nothing to read from, the parts are marked loaded without their Load being run, so the
	// count stays 0.
	lone.LoadMemo(0x4, none);
	EXPECT_EQ(none, nullptr);
	EXPECT_TRUE(lone.first.IsLoaded());
	EXPECT_TRUE(lone.second.IsLoaded());
	EXPECT_EQ(lone.second.loads, 0);
}

TEST_F(ElementPatternTest, StoreMemoStopsAtTheFirstFailingPart)
{
	TestWrapper wrapper(RecordOf(9), ElementRove());
	wrapper.first.writes = false;
	// A junk value shows that a failed store resets the caller's mask to 0 instead of leaving it
	// untouched.
	UInt32 mask = 77;
	EXPECT_EQ(wrapper.StoreMemo(mask), nullptr);
	EXPECT_EQ(mask, 0u);
	EXPECT_EQ(wrapper.second.stores, 0);

	wrapper.first.writes = true;
	std::unique_ptr<ElementMemoRecord> memo(wrapper.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	// Both parts wrote, so their bits combine: 0x1 | 0x4 = 0x5.
	EXPECT_EQ(mask, 0x5u);
	EXPECT_NE(memo->fields[MemoField(0)], nullptr);
	// This releases the handles inside the record; the record itself is deleted by the unique_ptr
	// afterwards, so the order matters.
	HostApi::DisposeElementMemo(memo.get());
}

TEST_F(ElementPatternTest, AllocationFailuresLeakNothing)
{
	Drawing::RegisterCreator(&TestWrapper::Create, false, element_id(9));
	// Each pass lets a later allocation fail, first the 1st, then the 2nd, and so on. Once the
	// armed failure is still pending at the end of a pass, n lies beyond the last allocation and
	// every earlier one has been tried.
	for (Int64 n = 1;; ++n) {
		BMTest::FailNthAllocation(n);
		// Stays true when an exception skips the line that updates it, so a pass cut short leads
		// on to the next n.
		bool reached = true;
		try {
			ElementMemoStore store;
			std::unique_ptr<Element> made(Drawing::CreateWrapper(RecordOf(9), ElementRove(), &store));
			UInt32 mask = 0;
			std::unique_ptr<ElementMemoRecord> memo(made->StoreMemo(mask));
			reached = !BMTest::FailurePending();
			if (memo != nullptr)
				HostApi::DisposeElementMemo(memo.get());
		} catch (const std::exception&) {
		}
		BMTest::ClearFailures();
		if (!reached)
			break;
		// Bounds the loop in case the pending state is never seen.
		ASSERT_LT(n, 20);
	}
}

TEST_F(ElementPatternTest, OperationsThroughTheBase)
{
	TestWrapper wrapper(RecordOf(9), ElementRove());
	Element& element = wrapper;
	std::unique_ptr<Pattern> fill(element.GetComposite(1));
	ASSERT_NE(fill, nullptr);
	EXPECT_NE(dynamic_cast<Fill*>(fill.get()), nullptr);
	EXPECT_EQ(fill->GetIndex(), 3);
	std::unique_ptr<Pattern> composite(element.GetComposite(2));
	ASSERT_NE(dynamic_cast<Composite*>(composite.get()), nullptr);
	// A composite's index reads negative, 4 becoming -4, while the fill's 3 keeps its sign.
	EXPECT_EQ(composite->GetIndex(), -4);
	EXPECT_EQ(element.GetComposite(0), nullptr);

	element.SetID(String("W-1"));
	EXPECT_STREQ(wrapper.id.CStr(), "W-1");
	TestWrapper plain(RecordOf(9), ElementRove());
	// The qualified name bypasses the override, so the base version runs and the wrapper's id
	// stays empty.
	plain.Element::SetID(String("ignored"));
	EXPECT_TRUE(plain.id.IsEmpty());

	const Storey storey(nullptr, String(), 0, 3.0, 2.5);
	wrapper.bottom = 2.95;
	// The storey starts at 3.0, so 2.95 lies below it; a tolerance of 0.1 lowers the bound to 2.9
	// and lets it in.
	EXPECT_FALSE(element.IsOnStorey(storey, 0.0));
	EXPECT_TRUE(element.IsOnStorey(storey, 0.1));

	wrapper.record.head.memoFlag = 1;
	EXPECT_EQ(element.GetHeaderFlag(), 1);
}

}  // namespace

}  // namespace element_pattern_test
}  // namespace
