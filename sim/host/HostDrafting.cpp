/*
 * Answers which memo fields a mask's drafting bits select, and builds pointer-block fields that
 * travel through the same GSHandle type as real handles.
 */
#include "sim/host/HostDrafting.h"

#include <cstring>

#include "platform/api/DraftingRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"

namespace sim {

bool DraftingMaskSelects(UInt32 mask, UInt32 field)
{
	if ((mask & 0x1u) != 0 && field <= MemoField(12))
		return true;
	if ((mask & 0x800u) != 0 && field == MemoField(DrawingDataMemoByte))
		return true;
	return (mask & 0x8000u) != 0 && field == MemoField(SectionLineMemoByte);
}

bool IsPointerBlockField(UInt32 field)
{
	return field == MemoField(DrawingDataMemoByte);
}

GSHandle NewPointerField(const char* bytes, std::size_t size)
{
	GSPtr block = BMAllocatePtr(static_cast<GSSize>(size), BMFlagClear, 0);
	if (block == nullptr)
		return nullptr;
	if (size != 0)
		std::memcpy(block, bytes, size);
	// The block's own address is cast, so dereferencing the result as a handle would misread its
	// bytes.
	return reinterpret_cast<GSHandle>(block);
}

}  // namespace sim
