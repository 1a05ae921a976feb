/*
 * Serves an element's memo block through numbered slots, with writing and reading allowed to use
 * different blocks. Address hands out fields of the written block, while Get reads from the
 * source, apart from two slots. Only the written block is disposed of at the end, so a separate
 * source stays its giver's.
 */
#include "framework/model/memos/ElementMemoStore.h"

#include "framework/core/memory/Memory.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

constexpr Int32 PointerBlockByte = 124;

}  // namespace

// Bytes 80-92, 100, 104 and 180-212 have no slot; slots 41-54 serve nothing; 176 is only written.
const MemoStore::SlotPair ElementMemoStore::Pairs[42] = {
	{0, 1, 2},	   {4, 3, 4},	  {8, 5, 6},	 {12, 7, 8},	{16, 9, 10},   {20, 11, 12},  {24, 13, 14},
	{28, 15, 16},  {32, 17, 18},  {36, 19, 20},  {40, 21, 22},	{44, 23, 24},  {48, 25, 26},  {52, 27, 28},
	{56, 29, 30},  {60, 31, 32},  {64, 33, 34},  {68, 35, 36},	{72, 37, 38},  {76, 39, 40},  {96, 55, 56},
	{124, 57, 58}, {128, 59, 60}, {132, 61, 62}, {136, 63, 64}, {140, 65, 66}, {144, 67, 68}, {108, 69, 70},
	{112, 71, 72}, {116, 73, 74}, {120, 75, 76}, {148, 77, 78}, {152, 79, 80}, {156, 81, 82}, {160, 83, 84},
	{164, 85, 86}, {168, 87, 88}, {172, 89, 90}, {176, 0, 91},	{216, 92, 93}, {220, 94, 95}, {224, 96, 97},
};

ElementMemoStore::ElementMemoStore(ElementMemoRecord* block, ElementMemoRecord* second) : memo(block)
{
	if (memo == nullptr) {
		memo = static_cast<ElementMemoRecord*>(NewBlock(sizeof(ElementMemoRecord)));
		ownsBlock = true;
	}
	// Without a second block both pointers are equal, and a handle placed through Address is seen
	// by the matching Get.
	source = second != nullptr ? second : memo;
}

ElementMemoStore::~ElementMemoStore()
{
	if (shared)
		return;
	HostApi::DisposeElementMemo(memo);
	if (ownsBlock)
		FreeBlock(memo);
}

GSHandle ElementMemoStore::Get(Int32 slot) const
{
	const SlotPair& pair = FindPair(Pairs, slot, false);
	// These are the get slots of bytes 220 and 224.
	const ElementMemoRecord* block = slot == 94 || slot == 96 ? memo : source;
	return block->fields[MemoField(static_cast<UInt32>(pair.byte))];
}

GSHandle* ElementMemoStore::Address(Int32 slot)
{
	const SlotPair& pair = FindPair(Pairs, slot, true);
	GSHandle& field = memo->fields[MemoField(static_cast<UInt32>(pair.byte))];
	// This field holds a plain pointer block, cast to fit the handle array, so it must not be
	// treated as a handle.
	if (pair.byte == PointerBlockByte && field == nullptr)
		field = reinterpret_cast<GSHandle>(MemAllocPtr(sizeof(ElementMemoBlock124)));
	return &field;
}

Int32 ElementMemoStore::FieldOfSlot(Int32 slot)
{
	return FieldOf(Pairs, slot);
}

}  // namespace morvanix
