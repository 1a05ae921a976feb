/*
 * Moves gables between the memo's handle and an owned list. Load splits the handle into records,
 * and Store packs the list into a new handle. The accessors and editors call EnsureLoaded first,
 * so that they work on the host's gables rather than on a list not yet filled.
 */
#include "framework/elements/component/GableMemo.h"

#include <cstring>
#include <memory>

#include "framework/model/memos/MemoStore.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

GableMemo::GableMemo() : gables(new GableList)
{
}

GableMemo::GableMemo(const GableMemo& other) : Memo(other), gables(other.gables->Clone())
{
}

GableMemo& GableMemo::operator=(const GableMemo& other)
{
	if (this != &other) {
		// Cloned before the delete, so a throw while copying leaves the old list in place.
		GableList* copy = other.gables->Clone();
		delete gables;
		gables = copy;
		Memo::operator=(other);
	}
	return *this;
}

GableMemo::~GableMemo()
{
	delete gables;
}

void GableMemo::Load(MemoStore& store)
{
	GSHandle handle = store.Get(GablesGet);
	gables->Clear();
	if (handle != nullptr) {
		// Integer division drops a partial tail: 200 bytes give 2 records of 88, and the last 24
		// bytes are ignored.
		const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(handle)) / sizeof(GableRecord);
		// Locked so that the block stays put while gables are allocated; the normal and the
		// throwing path both unlock it.
		BMModifyHandleState(handle, BMStateLock);
		try {
			for (std::size_t i = 0; i < count; ++i) {
				GableRecord record;
				std::memcpy(&record, *handle + i * sizeof record, sizeof record);
				gables->Add(new Gable(record));
			}
		} catch (...) {
			BMModifyHandleState(handle, BMStateUnlock);
			throw;
		}
		BMModifyHandleState(handle, BMStateUnlock);
	}
	// Set without a handle too: no gables is a loaded, empty list.
	SetLoaded(true);
}

bool GableMemo::Store(MemoStore& store)
{
	if (!EnsureLoaded(GetMemoMask()))
		return gables->GetCount() == 0;
	const std::size_t count = gables->GetCount();
	if (count == 0)
		return true;
	// Three gables take 264 bytes, at offsets 0, 88 and 176.
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(count * sizeof(GableRecord)), 0, 0);
	if (handle == nullptr)
		return false;
	BMModifyHandleState(handle, BMStateLock);
	std::size_t copied = 0;
	for (; copied < count; ++copied)
		std::memcpy(*handle + copied * sizeof(GableRecord), &gables->GetAt(copied)->GetRecord(), sizeof(GableRecord));
	BMModifyHandleState(handle, BMStateUnlock);
	GSHandle* field = store.Address(GablesAddress);
	if (copied != count) {
		BMKillHandle(&handle);
		return false;
	}
	// The store's block owns what its field held; a gable handle already there is replaced.
	if (*field != nullptr)
		BMKillHandle(field);
	*field = handle;
	return true;
}

std::size_t GableMemo::GetGableCount()
{
	EnsureLoaded(GetMemoMask());
	return gables->GetCount();
}

Gable* GableMemo::GetGable(std::size_t index)
{
	if (!EnsureLoaded(GetMemoMask()) || gables->GetCount() == 0)
		return nullptr;
	return gables->GetAt(index);
}

void GableMemo::SetGable(Gable* gable, std::size_t index)
{
	std::unique_ptr<Gable> owned(gable);
	EnsureLoaded(GetMemoMask());
	// Index 5 in a list of 2 appends, so the gable lands at 2.
	if (index < gables->GetCount())
		gables->ReplaceAt(owned.release(), index);
	else
		gables->Add(owned.release());
}

void GableMemo::InsertGable(Gable* gable, std::size_t index)
{
	std::unique_ptr<Gable> owned(gable);
	EnsureLoaded(GetMemoMask());
	gables->InsertAt(owned.release(), index);
}

void GableMemo::RemoveGable(std::size_t index)
{
	EnsureLoaded(GetMemoMask());
	gables->RemoveAt(index);
}

void GableMemo::ClearGables()
{
	// Loaded before clearing, since a later first load would fill the list with the host's gables
	// again.
	EnsureLoaded(GetMemoMask());
	gables->Clear();
}

}  // namespace morvanix
