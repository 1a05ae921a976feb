/*
 * Holds a group's bytes as one owned handle, exchanged with the host memo by duplicates, so each
 * side frees its own.
 */
#include "framework/elements/drafting/GroupMemo.h"

#include "framework/core/memory/Memory.h"
#include "framework/model/memos/ElementMemoStore.h"

namespace morvanix {

namespace {

constexpr Int32 GroupGet = 29;
constexpr Int32 GroupAddress = 30;

}  // namespace

GroupMemo::GroupMemo(const GroupMemo& other) : Memo(other), handle(MemDuplicateHandle(other.handle)) {}

GroupMemo::~GroupMemo()
{
	MemFreeHandle(handle);
}

bool GroupMemo::Store(MemoStore& store)
{
	EnsureLoaded(MemoMask);
	// With no handle held, the store's field keeps whatever it had.
	if (IsLoaded() && handle != nullptr) {
		GSHandle copy = MemDuplicateHandle(handle);
		GSHandle* field = store.Address(GroupAddress);
		MemFreeHandle(*field);
		*field = copy;
	}
	return true;
}

void GroupMemo::Load(MemoStore& store)
{
	MemFreeHandle(handle);
	handle = MemDuplicateHandle(store.Get(GroupGet));
	SetLoaded(true);
}

GSHandle GroupMemo::GetHandle()
{
	EnsureLoaded(MemoMask);
	return handle;
}

void GroupMemo::SetHandle(GSHandle given)
{
	// Passing the held handle again keeps it alive; any other value, null included, replaces it.
	if (given != handle)
		MemFreeHandle(handle);
	handle = given;
	SetLoaded(true);
}

}  // namespace morvanix
