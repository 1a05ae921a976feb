// Element lists as host handles of heads and neighbours, and membership.
#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/core/memory/Memory.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Section.h"
#include "platform/api/ElementRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace elem_ref_list_test {

using namespace morvanix;

namespace {

const UInt8 Tail[3][8] = {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}, {7, 7, 7, 7, 7, 7, 7, 7}};
const GS::Guid Wall(0x11111111u, 0x2222, 0x3333, Tail[0]);
const GS::Guid Column(0x44444444u, 0x5555, 0x6666, Tail[1]);
const GS::Guid Proxy(0x77777777u, 0x8888, 0x9999, Tail[2]);

class ElemRefListTest : public sim::SimHostTest {
protected:
	// Whatever project an earlier test left in the global host goes first, and only then is
	// database (2, 1, 1) added, so Section() later finds it in a fresh state.
	ElemRefListTest()
	{
		theHost.DeleteProject();
		theHost.Reset();
		host_.Store().Services().AddDatabase(2, 1, 1);
	}
	~ElemRefListTest() override
	{
		theHost.DeleteProject();
		theHost.Reset();
	}

	Drawing* Plan() { return theHost.GetPlanDatabase(); }
	Drawing* Section() { return theHost.GetProject()->GetSection(1, 1); }

	// A wall at index 4, a column at 9 with a node, and the wall again seen through a section's
	// proxy (index 12).
	ElemRefList Links()
	{
		// The list is handed raw pointers from new, and nothing in these tests deletes them
		// afterwards.
		ElemRefList list;
		list.Append(new ElementRove(Wall, 4, element_id(5), 0, Plan()));
		ElementRove* column = new ElementRove(Column, 9, element_id(3), 0, Plan());
		column->SetSubIndex(2);
		list.Append(column);
		ElementRove* proxied = new ElementRove(Wall, 4, element_id(5), 0, Plan());
		// Type 5 and index 4 stay the wall's own; only the owner fields name the proxy. One link
		// can therefore yield index 12 or index 4, depending on the flag given to the handle
		// builders.
		proxied->SetOwnerType(element_id(ElementRove::ProxyType));
		proxied->SetOwnerIndex(12);
		proxied->SetOwnerGuid(Proxy);
		proxied->SetSecondDrawing(Section());
		list.Append(proxied);
		return list;
	}
	// Host records carry the GUID as plain bytes, so it is copied into a real GUID object before
	// being compared.
	static GS::Guid GuidAt(const UInt8* bytes)
	{
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), bytes, sizeof guid);
		return guid;
	}
};

TEST_F(ElemRefListTest, HeadHandleHoldsEachLinkInOrderTheProxyOnlyForTheOwner)
{
	const ElemRefList list = Links();
	struct Case {
		bool owner;
		UInt8 lastType;
		Int32 lastIndex;
		GS::Guid lastGuid;
	};
	// Only the third link has an owner, so the flag may change the last record alone: type, index
	// and GUID of the proxy with true, and 5, 4 and Wall with false.
	for (const Case& c : {Case{true, ElementRove::ProxyType, 12, Proxy}, Case{false, 5, 4, Wall}}) {
		SCOPED_TRACE(c.owner);
		GSHandle heads = list.ToHeadHandle(c.owner);
		// The size is asserted before the cast, since the checks below read three records straight
		// from the handle's memory.
		ASSERT_EQ(static_cast<GSSize>(3 * sizeof(ElementHeadRecord)), MemHandleSize(heads));
		const auto* records = reinterpret_cast<const ElementHeadRecord*>(*heads);
		EXPECT_EQ(5, records[0].typeID);
		EXPECT_EQ(4, records[0].index);
		EXPECT_EQ(Wall, GuidAt(records[0].guid));
		EXPECT_EQ(3, records[1].typeID);
		EXPECT_EQ(9, records[1].index);
		EXPECT_EQ(Column, GuidAt(records[1].guid));
		EXPECT_EQ(c.lastType, records[2].typeID);
		EXPECT_EQ(c.lastIndex, records[2].index);
		EXPECT_EQ(c.lastGuid, GuidAt(records[2].guid));
		MemFreeHandle(heads);
	}
}

TEST_F(ElemRefListTest, NeighbourHandleKeepsNodesAndNamesTheProxyOnlyForTheOwner)
{
	const ElemRefList list = Links();
	for (bool owner : {true, false}) {
		SCOPED_TRACE(owner);
		GSHandle neighbours = list.ToNeigHandle(owner);
		ASSERT_EQ(static_cast<GSSize>(3 * sizeof(ElementNeigRecord)), MemHandleSize(neighbours));
		const auto* records = reinterpret_cast<const ElementNeigRecord*>(*neighbours);
		EXPECT_EQ(Wall, GuidAt(records[0].guid));
		EXPECT_EQ(Column, GuidAt(records[1].guid));
		EXPECT_EQ(2, records[1].subIndex);
		EXPECT_EQ(owner ? Proxy : Wall, GuidAt(records[2].guid));
		// Without the owner the third record must carry the same neighbour code as the first, as
		// both describe the wall of type 5.
		if (owner)
			EXPECT_EQ(static_cast<Int32>(ElementRove::ProxyNeigID), records[2].neigID);
		else
			EXPECT_EQ(records[0].neigID, records[2].neigID);
		MemFreeHandle(neighbours);
	}
}

TEST_F(ElemRefListTest, EmptyListGivesAnEmptyHandleAndNoHandleThrows)
{
	const ElemRefList empty;
	for (bool heads : {true, false}) {
		GSHandle handle = heads ? empty.ToHeadHandle(true) : empty.ToNeigHandle(true);
		// An empty list still yields a real handle of size 0, which the caller frees like a filled
		// one.
		ASSERT_NE(nullptr, handle);
		EXPECT_EQ(0, MemHandleSize(handle));
		MemFreeHandle(handle);
	}
	const ElemRefList list = Links();
	// The list is built before the failure is armed, so the allocation that fails lies inside the
	// conversion. It is armed again for the second builder.
	BMTest::FailNextAllocation();
	EXPECT_THROW(list.ToHeadHandle(true), std::bad_alloc);
	BMTest::FailNextAllocation();
	EXPECT_THROW(list.ToNeigHandle(false), std::bad_alloc);
	BMTest::ClearFailures();
}

TEST_F(ElemRefListTest, ContainsFindsAnEqualLink)
{
	const ElemRefList list = Links();
	// This link has no node set while the stored column has node 2, so the node takes no part in
	// the match.
	EXPECT_TRUE(list.Contains(ElementRove(Column, 9, element_id(3), 0, Plan())));
	EXPECT_TRUE(list.Contains(*list[2]));
	// The proxy's GUID, type and index sit in the owner fields of the third link, and membership
	// does not look there.
	EXPECT_FALSE(list.Contains(ElementRove(Proxy, 12, element_id(ElementRove::ProxyType), 0, Section())));
	EXPECT_FALSE(ElemRefList().Contains(*list[0]));
}

}  // namespace

}  // namespace elem_ref_list_test
}  // namespace
