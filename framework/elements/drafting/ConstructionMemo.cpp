/*
 * Moves a composite's cores and edges between two host handles in a memo store and two owned lists
 * of heap records. The getters first make sure the part is loaded, which may run Load, while
 * SetStructure supplies lists directly and marks them loaded. Load and Store both insist on one
 * edge more than cores. Every replacement of the lists goes through ClearStructure, so pointers
 * obtained from GetCore or GetEdge do not outlive it.
 */
#include "framework/elements/drafting/ConstructionMemo.h"

#include <cstring>
#include <memory>

#include "framework/core/memory/BadAllocation.h"
#include "framework/model/memos/MemoStore.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

// A new handle of that size into the field (the one there freed); BadAllocation when it cannot be had.
char* NewLockedHandle(GSHandle& field, GSSize size)
{
	BMKillHandle(&field);
	field = BMAllocateHandle(size, BMFlagClear, 0);
	// The field was assigned before this test, so a failed allocation leaves it null and not
	// pointing at the freed block.
	if (field == nullptr)
		throw BadAllocation();
	// Locking keeps the returned address valid while Store allocates the second handle; an
	// unlocked block may be moved by the memory manager.
	BMModifyHandleState(field, BMStateLock);
	return *field;
}

}  // namespace

ConstructionMemo::ConstructionMemo(const ConstructionMemo& other) : Memo(other)
{
	// The destructor does not run for a constructor that throws, so each copy has a temporary
	// owner until both exist.
	std::unique_ptr<CoreList> coreCopy(other.cores != nullptr ? new CoreList(*other.cores) : nullptr);
	std::unique_ptr<EdgeList> edgeCopy(other.edges != nullptr ? new EdgeList(*other.edges) : nullptr);
	cores = coreCopy.release();
	edges = edgeCopy.release();
}

ConstructionMemo& ConstructionMemo::operator=(const ConstructionMemo& other)
{
	if (this != &other) {
		// Both copies are made before anything here changes: if one cannot be allocated, the
		// present lists survive.
		std::unique_ptr<CoreList> coreCopy(other.cores != nullptr ? new CoreList(*other.cores) : nullptr);
		std::unique_ptr<EdgeList> edgeCopy(other.edges != nullptr ? new EdgeList(*other.edges) : nullptr);
		Memo::operator=(other);
		ClearStructure();
		cores = coreCopy.release();
		edges = edgeCopy.release();
	}
	return *this;
}

ConstructionMemo::~ConstructionMemo()
{
	ClearStructure();
}

void ConstructionMemo::ClearStructure()
{
	delete cores;
	// The null matters because Load may return right after clearing, and the destructor comes
	// through here again.
	cores = nullptr;
	delete edges;
	edges = nullptr;
}

bool ConstructionMemo::HasData() const
{
	return cores != nullptr && edges != nullptr;
}

bool ConstructionMemo::Store(MemoStore& store)
{
	// Three cores need four edges, for instance; any other number is refused before the store's
	// handles are touched.
	if (!HasData() || edges->GetCount() != cores->GetCount() + 1)
		return false;
	const UInt32 count = cores->GetCount();
	// A missing record would leave a hole of zeros in the host's structure: nothing is written.
	for (UInt32 i = 0; i <= count; ++i) {
		if ((*edges)[i] == nullptr || (i < count && (*cores)[i] == nullptr))
			return false;
	}
	// The address slots give the store's own handle fields, so the new handles land in the store
	// itself.
	GSHandle& coreField = *store.Address(CoreAddressSlot);
	GSHandle& edgeField = *store.Address(EdgeAddressSlot);
	char* coreBytes = NewLockedHandle(coreField, static_cast<GSSize>(count) * 24);
	char* edgeBytes = NewLockedHandle(edgeField, static_cast<GSSize>(count + 1) * 32);
	for (UInt32 i = 0; i <= count; ++i) {
		// The records are separate objects with a virtual table, so only their bytes are gathered
		// into the flat block. The last pass writes just the closing edge: three cores fill 72
		// bytes, their four edges 128.
		std::memcpy(edgeBytes + static_cast<std::size_t>(i) * 32, (*edges)[i]->bytes, 32);
		if (i < count)
			std::memcpy(coreBytes + static_cast<std::size_t>(i) * 24, (*cores)[i]->bytes, 24);
	}
	BMModifyHandleState(coreField, BMStateUnlock);
	BMModifyHandleState(edgeField, BMStateUnlock);
	return true;
}

void ConstructionMemo::Load(MemoStore& store)
{
	ClearStructure();
	// Marked before the handles are examined, so a store without a usable structure also counts as
	// read.
	SetLoaded(true);
	GSHandle coreHandle = store.Get(CoreGetSlot);
	GSHandle edgeHandle = store.Get(EdgeGetSlot);
	const GSSize coreBytes = coreHandle != nullptr ? BMGetHandleSize(coreHandle) : 0;
	const GSSize edgeBytes = edgeHandle != nullptr ? BMGetHandleSize(edgeHandle) : 0;
	// The division drops an incomplete trailing record. A core handle of 72 bytes gives 3, and the
	// edge handle must then hold 4 records, 128 to 159 bytes.
	const GSSize count = coreBytes / 24;
	if (count == 0 || edgeBytes / 32 != count + 1)
		return;
	std::unique_ptr<CoreList> coreList(new CoreList(static_cast<UInt32>(count)));
	std::unique_ptr<EdgeList> edgeList(new EdgeList(static_cast<UInt32>(count + 1)));
	for (GSSize i = 0; i <= count; ++i) {
		std::unique_ptr<Edge> edge(new Edge);
		// The handle is not locked here, so its block address is fetched afresh after the
		// allocation above, which could have moved it.
		std::memcpy(edge->bytes, *edgeHandle + i * 32, 32);
		// The list owns the edge from here, and deletes it itself when it cannot be stored.
		edgeList->Append(edge.release());
		if (i < count) {
			std::unique_ptr<Core> core(new Core);
			std::memcpy(core->bytes, *coreHandle + i * 24, 24);
			coreList->Append(core.release());
		}
	}
	// The members are set only once both lists are complete; an exception on the way leaves the
	// part without data, not with half a structure.
	cores = coreList.release();
	edges = edgeList.release();
}

UInt32 ConstructionMemo::GetCoreCount()
{
	EnsureLoaded(MemoMask);
	return cores != nullptr ? cores->GetCount() : 0;
}

ConstructionMemo::Core* ConstructionMemo::GetCore(UInt32 index)
{
	EnsureLoaded(MemoMask);
	return cores != nullptr && index < cores->GetCount() ? (*cores)[index] : nullptr;
}

const ConstructionMemo::Core* ConstructionMemo::GetCore(UInt32 index) const
{
	// Even a const caller may trigger the load, which changes the lists; hence the cast.
	return const_cast<ConstructionMemo*>(this)->GetCore(index);
}

UInt32 ConstructionMemo::GetEdgeCount()
{
	EnsureLoaded(MemoMask);
	return edges != nullptr ? edges->GetCount() : 0;
}

ConstructionMemo::Edge* ConstructionMemo::GetEdge(UInt32 index)
{
	EnsureLoaded(MemoMask);
	return edges != nullptr && index < edges->GetCount() ? (*edges)[index] : nullptr;
}

const ConstructionMemo::Edge* ConstructionMemo::GetEdge(UInt32 index) const
{
	return const_cast<ConstructionMemo*>(this)->GetEdge(index);
}

void ConstructionMemo::SetCore(UInt32 index, Core* core)
{
	EnsureLoaded(MemoMask);
	// With an index outside the list the core is not taken and stays the caller's. Testing for the
	// held core prevents deleting the very object about to be stored. Null is accepted, but Store
	// then returns false until the gap is filled.
	if (cores == nullptr || index >= cores->GetCount() || (*cores)[index] == core)
		return;
	delete (*cores)[index];
	(*cores)[index] = core;
}

void ConstructionMemo::SetStructure(CoreList* coreList, EdgeList* edgeList)
{
	// The held lists are deleted first, so the ones passed in must be different objects. The
	// counts are not compared here; Store does that.
	ClearStructure();
	cores = coreList;
	edges = edgeList;
	SetLoaded(true);
}

}  // namespace morvanix
