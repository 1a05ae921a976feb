// The stand-in host's elements, per database (keyed like HostDatabase), and the host entries that
// answer from them and dispose of memo blocks. Kept in the one store (HostStore::Elements).
//
// Answers (each logged as "<entry> <arguments>" with the store's armed failures of
// HostServices::FailCall):
// - GetElement (ElementHeadRecord*): the element of the head's type byte and index in the current
//   database, its head copied out; HostErrMissing when there is none, HostErrBadParameters for null.
// - Database 'GIDH' (GSHandle of GUIDs, GSHandle* out): a new handle of one ElementIdsRecord per
//   GUID, all 0 for one the current database does not hold; HostErrBadParameters for a missing or
//   ragged GUID handle.
// - Goodies 'NTOE' (const Int32* neighbour kind, Int32* type out): the element type of a
//   neighbour kind; HostErrBadParameters for a kind without one.
// - DisposeElementMemo (ElementMemoRecord*), DisposeHandleBlock (AttributeMemoRecord*): free each
//   field as the memory manager knows it (a handle or a pointer block; the four handles of the
//   element memo's block at byte 124 first) and zero the block.
#pragma once

#include <map>
#include <vector>

#include "platform/api/ElementRecords.h"
#include "platform/api/HostFunctionTable.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostServices.h"

namespace sim {

class SimHost;

struct HostElement {
	ElementHeadRecord head{};
};

struct HostDatabaseLess {
	bool operator()(const HostDatabase& a, const HostDatabase& b) const;
};

struct HostElements {
	std::map<HostDatabase, std::vector<HostElement>, HostDatabaseLess> byDatabase;

	// A new element of that type in the database, with the next index of its type there (from 1)
	// and the GUID; answers the index.
	Int32 Add(const HostDatabase& database, UInt8 typeID, const GS::Guid& guid, UInt32 variation = 0);
	// The element of a database by GUID, or by type byte and index; null when there is none.
	const HostElement* Find(const HostDatabase& database, const GS::Guid& guid) const;
	const HostElement* Find(const HostDatabase& database, UInt8 typeID, Int32 index) const;
};

// Fills GetElement, DisposeElementMemo and DisposeHandleBlock into the table.
void InstallHostElements(HostFunctionTable& table);

// The parts of the database and goodies calls that answer from the elements: true when the
// selector is one of theirs (the answer in error).
bool HostElementsDatabase(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error);
bool HostElementsGoodies(UInt32 selector, void* first, void* second, GSErrCode& error);

}  // namespace sim
