/*
 * Keeps one owned pointer block that mirrors a field of the host memo. Load and Store each
 * duplicate it, so memo and object own separate blocks. GetData and Store call EnsureLoaded first,
 * so the bytes are asked for on demand.
 */
#include "framework/elements/drafting/DrawingDataMemo.h"

#include "framework/core/memory/Memory.h"
#include "framework/model/memos/ElementMemoStore.h"

namespace morvanix {

namespace {

constexpr Int32 DataGet = 39;
constexpr Int32 DataAddress = 40;

}  // namespace

DrawingDataMemo::DrawingDataMemo(const DrawingDataMemo& other) : Memo(other), data(MemDuplicatePtr(other.data)) {}

DrawingDataMemo::~DrawingDataMemo()
{
	MemFreePtr(data);
}

bool DrawingDataMemo::Store(MemoStore& store)
{
	EnsureLoaded(MemoMask);
	if (IsLoaded() && data != nullptr) {
		GSPtr copy = MemDuplicatePtr(data);
		// The field is typed as a handle but holds a plain pointer here, hence the casts and the
		// pointer calls.
		GSHandle* field = store.Address(DataAddress);
		GSPtr old = reinterpret_cast<GSPtr>(*field);
		MemFreePtr(old);
		*field = reinterpret_cast<GSHandle>(copy);
	}
	return true;
}

void DrawingDataMemo::Load(MemoStore& store)
{
	MemFreePtr(data);
	data = MemDuplicatePtr(reinterpret_cast<GSConstPtr>(store.Get(DataGet)));
	SetLoaded(true);
}

GSPtr DrawingDataMemo::GetData()
{
	EnsureLoaded(MemoMask);
	return data;
}

void DrawingDataMemo::SetData(GSPtr block)
{
	// Setting the block already held must not free it.
	if (block != data)
		MemFreePtr(data);
	data = block;
	SetLoaded(true);
}

}  // namespace morvanix
