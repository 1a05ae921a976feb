// The curtain wall's five part memos over the stand-in host: one get-memo for every list, whole
// records only, lists rebuilt on every load, lazy loading without a drawing, the memo written
// back and changed in the host, copies holding their own wrappers.
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "tests/elements/curtainwall/CurtainWallFixture.h"

namespace {
namespace curtain_wall_memo_test {

using namespace morvanix;

namespace {

// Runs the curtain wall's part lists against the host set up by the base fixture. A list is filled
// from a memo, either fetched by LoadMemo or on first use, or handed in as a store. StoreMemo
// turns the lists back into blocks with a mask to go with them, and Change gives both to the host.
// Counting the GetElementMemo lines of the call log shows when the host was asked, so tests that
// count clear the log after their own preparations.
class CurtainWallMemoTest : public curtaintest::CurtainWallFixture {
protected:
	// Loads every part of the wall through one memo of the host.
	static void LoadAll(CurtainWall& wall)
	{
		ElementMemoStore* store = nullptr;
		wall.LoadMemo(0, store);
		// LoadMemo takes the pointer by reference and may leave a store in it, which is the
		// caller's to delete; deleting null does nothing.
		delete store;
	}
	// Hands the memo to the host's change call; the host's answer. The memo is disposed of.
	static GSErrCode Change(CurtainWall& wall, ElementMemoRecord* memo, UInt32 mask)
	{
		std::unique_ptr<ElementRecord> record(wall.NewHostRecord());
		const GSErrCode answer = HostApi::ChangeElement(record.get(), nullptr, memo, mask, false);
		// The memo's handles go first, while the block that lists them still exists.
		HostApi::DisposeElementMemo(memo);
		delete memo;
		return answer;
	}
};

TEST_F(CurtainWallMemoTest, OneMemoFillsEveryList)
{
	CurtainWall wall = MakeWall();
	host_.ClearCallLog();
	LoadAll(wall);
	EXPECT_EQ(MemoCalls(), 1);
	EXPECT_EQ(wall.Segments().GetCount(), 2u);
	EXPECT_EQ(wall.Frames().GetCount(), 3u);
	EXPECT_EQ(wall.Panels().GetCount(), 4u);
	EXPECT_EQ(wall.Junctions().GetCount(), 1u);
	EXPECT_EQ(wall.Accessories().GetCount(), 2u);
	EXPECT_EQ(MemoCalls(), 1);
	ASSERT_NE(wall.Outline().GetPolygon(), nullptr);
	// The memo's five coordinates repeat the first to close the square; the polygon counts the
	// four corners.
	EXPECT_EQ(wall.Outline().GetPolygon()->GetCount(), 4);

	// The lists keep the host's order, and each wrapper is the part's element.
	EXPECT_EQ(std::string(wall.Frames().GetAt(0)->GetID().CStr()), "F1");
	EXPECT_EQ(std::string(wall.Accessories().GetAt(1)->GetID().CStr()), "A2");
	EXPECT_DOUBLE_EQ(wall.Panels().GetAt(3)->GetPanelValue(), 3.5);
	EXPECT_EQ(wall.Panels().GetAt(2)->GetRove().GetGuid(), GuidAt(40, panels[2]));
	EXPECT_EQ(wall.Segments().GetAt(1)->GetOwnerRove().GetGuid(), wallGuid);

	try {
		// One past the last of four panels throws; on an empty list, GetAt(0) answers null
		// instead.
		wall.Panels().GetAt(4);
		FAIL() << "no exception";
	} catch (const std::out_of_range& error) {
		EXPECT_STREQ(error.what(), "invalid vector<T> subscript");
	}
}

TEST_F(CurtainWallMemoTest, BlocksGiveWholeRecordsAndLoadsRebuild)
{
	CurtainWall wall(ElementRecord{}, ElementRove());
	ElementMemoStore store;
	// Two whole records and 100 bytes over: the remainder must not become a third panel.
	GSPtr block = MemAllocPtr(2 * CurtainWallPanelRecord::Size + 100);
	std::memset(block, 0, 2 * CurtainWallPanelRecord::Size + 100);
	std::strcpy(reinterpret_cast<CurtainWallPanelRecord*>(block)[1].id, "second");
	*store.Address(63 + 1) = reinterpret_cast<GSHandle>(block);

	wall.Panels().Load(store);
	ASSERT_EQ(wall.Panels().GetCount(), 2u);
	EXPECT_EQ(std::string(wall.Panels().GetAt(1)->GetID().CStr()), "second");
	// A second load replaces the wrappers, giving 2 again and not 4.
	wall.Panels().Load(store);
	EXPECT_EQ(wall.Panels().GetList()->GetCount(), 2u);

	// A kind without a block gives an empty list, loaded.
	wall.Junctions().Load(store);
	EXPECT_TRUE(wall.Junctions().IsLoaded());
	EXPECT_EQ(wall.Junctions().GetCount(), 0u);
	EXPECT_EQ(wall.Junctions().GetAt(0), nullptr);
}

TEST_F(CurtainWallMemoTest, WithoutDrawingNothingIsAsked)
{
	CurtainWall wall(At(37, wallIndex).record, ElementRove());
	host_.ClearCallLog();
	// Asking for the count starts the load. With no drawing to ask, it ends with empty lists that
	// still count as loaded.
	EXPECT_EQ(wall.Frames().GetCount(), 0u);
	EXPECT_TRUE(wall.Frames().IsLoaded());
	EXPECT_TRUE(wall.Segments().IsLoaded());
	EXPECT_EQ(wall.Segments().GetAt(0), nullptr);
	EXPECT_EQ(MemoCalls(), 0);
}

TEST_F(CurtainWallMemoTest, LoadedPartsAreNotReread)
{
	CurtainWall wall = MakeWall();
	LoadAll(wall);
	CurtainWallFrame* first = wall.Frames().GetAt(0);
	AddPart(39, wallGuid, "F4");
	host_.ClearCallLog();
	ElementMemoStore* store = nullptr;
	// Only panels are asked for, so the frames keep their wrappers and the count of 3 from before,
	// although the host now holds a fourth frame.
	wall.LoadMemo(PanelMemo::MemoMask, store);
	delete store;
	EXPECT_EQ(MemoCalls(), 1);
	EXPECT_EQ(wall.Frames().GetCount(), 3u);
	EXPECT_EQ(wall.Frames().GetAt(0), first);
}

// Panels, junctions and accessories go too, so that a copy stored as new keeps them and a change of
// one of them reaches the host.
TEST_F(CurtainWallMemoTest, StoreWritesThePolygonAndEveryPartList)
{
	CurtainWall wall = MakeWall();
	LoadAll(wall);
	// Starts with stray bits to show that StoreMemo sets the mask and doesn't add to it: 0xFF
	// comes back as 0x0F800001, bit 0 and the five bits 23 to 27.
	UInt32 mask = 0xFFu;
	std::unique_ptr<ElementMemoRecord> memo(wall.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0x0F800001u);
	const struct {
		UInt32 byte;
		UInt8 type;
		std::size_t size;
		std::vector<Int32>* parts;
	} blocks[] = {{128, 38, CurtainWallSegmentRecord::Size, &segments},
				  {132, 39, CurtainWallFrameRecord::Size, &frames},
				  {136, 40, CurtainWallPanelRecord::Size, &panels},
				  {140, 41, CurtainWallJunctionRecord::Size, &junctions},
				  {144, 42, CurtainWallAccessoryRecord::Size, &accessories}};
	for (const auto& block : blocks) {
		// The field is typed as a handle but holds a plain pointer block, hence the cast before
		// its size is asked.
		const GSPtr data = reinterpret_cast<GSPtr>(memo->fields[MemoField(block.byte)]);
		ASSERT_EQ(MemPtrSize(data), static_cast<GSSize>(block.parts->size() * block.size)) << block.byte;
		for (std::size_t i = 0; i < block.parts->size(); ++i)
			EXPECT_EQ(std::memcmp(data + i * block.size, &At(block.type, (*block.parts)[i]).record, block.size), 0)
				<< block.byte << " " << i;
	}
	HostApi::DisposeElementMemo(memo.get());
}

TEST_F(CurtainWallMemoTest, EditedFrameIdSurvivesStoreAndReload)
{
	CurtainWall wall = MakeWall();
	LoadAll(wall);
	// A copy, not a reference, since the change below writes the panels too and would alter both
	// sides of the comparison.
	const ElementRecord panelBefore = At(40, panels[1]).record;
	wall.Frames().GetAt(1)->SetID("F2-edited");
	UInt32 mask = 0;
	ElementMemoRecord* memo = wall.StoreMemo(mask);
	ASSERT_NE(memo, nullptr);
	ASSERT_EQ(Change(wall, memo, mask), NoError);
	EXPECT_EQ(std::memcmp(&At(40, panels[1]).record, &panelBefore, sizeof panelBefore), 0);

	// A new wrapper with nothing loaded, so the names come from the host and not from the edited
	// list.
	CurtainWall reloaded = MakeWall();
	EXPECT_EQ(std::string(reloaded.Frames().GetAt(1)->GetID().CStr()), "F2-edited");
	EXPECT_EQ(std::string(reloaded.Frames().GetAt(0)->GetID().CStr()), "F1");
	EXPECT_EQ(reloaded.Panels().GetCount(), 4u);
}

TEST_F(CurtainWallMemoTest, HostRefusesForeignOrRaggedBlocks)
{
	CurtainWall wall = MakeWall();
	LoadAll(wall);
	// A frame of another curtain wall.
	const Int32 stranger = AddPart(39, GuidAt(37, Add(37)), "X");
	// The first block is 8 bytes longer than a whole record; the second is exactly one record, but
	// its frame belongs to the other wall.
	const struct {
		const char* name;
		GSSize size;
		Int32 frameIndex;
	} cases[] = {{"ragged", CurtainWallFrameRecord::Size + 8, frames[0]}, {"stranger", CurtainWallFrameRecord::Size, stranger}};
	for (const auto& c : cases) {
		wall.Frames().GetAt(0)->SetID("changed");
		UInt32 mask = 0;
		ElementMemoRecord* memo = wall.StoreMemo(mask);
		ASSERT_NE(memo, nullptr);
		GSHandle& field = memo->fields[MemoField(132)];
		GSPtr old = reinterpret_cast<GSPtr>(field);
		MemFreePtr(old);
		GSPtr block = MemAllocPtr(c.size);
		field = reinterpret_cast<GSHandle>(block);
		std::memset(block, 0, static_cast<std::size_t>(c.size));
		std::memcpy(block, &At(39, c.frameIndex).record, CurtainWallFrameRecord::Size);
		// A name neither frame has in the host, so a partly accepted change would show in the
		// checks below.
		std::strcpy(reinterpret_cast<CurtainWallFrameRecord*>(block)->id, "changed");
		EXPECT_EQ(Change(wall, memo, mask), HostErrBadParameters) << c.name;
		EXPECT_STREQ(reinterpret_cast<CurtainWallPartHead&>(At(39, frames[0]).record).id, "F1") << c.name;
		EXPECT_STREQ(reinterpret_cast<CurtainWallPartHead&>(At(39, stranger).record).id, "X") << c.name;
	}
}

TEST_F(CurtainWallMemoTest, NoPolygonNoMemo)
{
	// Only the outline goes: the parts are elements of their own and stay in the host, yet without
	// a polygon no memo is made and the mask comes back 0.
	At(37, wallIndex).memo.clear();
	CurtainWall wall = MakeWall();
	UInt32 mask = 0xFFu;
	EXPECT_EQ(wall.StoreMemo(mask), nullptr);
	EXPECT_EQ(mask, 0u);
}

TEST_F(CurtainWallMemoTest, NullEntryStoresNoBlock)
{
	CurtainWall wall = MakeWall();
	LoadAll(wall);
	// Release hands over the second frame and leaves its place empty. One gap makes StoreMemo give
	// up the whole memo, not just the frames.
	delete wall.Frames().GetList()->Release(1);
	UInt32 mask = 0xFFu;
	EXPECT_EQ(wall.StoreMemo(mask), nullptr);
	EXPECT_EQ(mask, 0u);
}

TEST_F(CurtainWallMemoTest, MadeFromAMemoReadsItAndAsksNothing)
{
	// The store disposes of the memo's handles; the block itself outlives it.
	std::unique_ptr<ElementMemoRecord> memo(new ElementMemoRecord{});
	// Fetched before the log is cleared, so this call isn't counted.
	ASSERT_EQ(HostApi::GetElementMemo(wallGuid, memo.get(), 0x0F800001u), NoError);
	// Declared after the memo and so destroyed before it, while the block it works on is still
	// there.
	ElementMemoStore store(memo.get());
	Drawing::RegisterCreator(&CurtainWall::Create, true, element_id(CurtainWall::TypeID));
	const ElementRecord& record = At(37, wallIndex).record;
	host_.ClearCallLog();
	std::unique_ptr<Element> made(Drawing::CreateWrapper(record, ElementRove(record.head, Plan()), &store));
	auto* wall = dynamic_cast<CurtainWall*>(made.get());
	ASSERT_NE(wall, nullptr);
	EXPECT_EQ(wall->Panels().GetCount(), 4u);
	EXPECT_EQ(wall->Segments().GetCount(), 2u);
	ASSERT_NE(wall->Outline().GetPolygon(), nullptr);
	EXPECT_EQ(MemoCalls(), 0);
}

TEST_F(CurtainWallMemoTest, CopiesHoldTheirOwnEqualWrappers)
{
	CurtainWall wall = MakeWall();
	LoadAll(wall);
	std::unique_ptr<Element> clone(wall.Clone());
	CurtainWall& copy = static_cast<CurtainWall&>(*clone);
	host_.ClearCallLog();
	ASSERT_EQ(copy.Frames().GetCount(), 3u);
	EXPECT_EQ(MemoCalls(), 0);
	for (std::size_t i = 0; i < 3; ++i) {
		// Different objects with equal IDs: the clone has wrappers of its own and doesn't share
		// the first wall's.
		EXPECT_NE(copy.Frames().GetAt(i), wall.Frames().GetAt(i));
		EXPECT_EQ(copy.Frames().GetAt(i)->GetID(), wall.Frames().GetAt(i)->GetID());
	}
	EXPECT_NE(copy.Segments().GetAt(0), wall.Segments().GetAt(0));
	EXPECT_EQ(copy.Panels().GetCount(), 4u);
	ASSERT_NE(copy.Outline().GetPolygon(), nullptr);
}

}  // namespace

}  // namespace curtain_wall_memo_test
}  // namespace
