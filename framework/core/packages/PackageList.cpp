/*
 * Keeps owned packages in a vector sorted by id. Lookup, insertion and removal all start from
 * Position, a binary search, and then test whether the entry found really has the id. Inserting at
 * that position is what keeps the order the search depends on.
 */
#include "framework/core/packages/PackageList.h"

#include <algorithm>
#include <memory>

#include "framework/core/packages/Package.h"

namespace morvanix {

namespace {

bool IdBelow(const PackageList::Entry& entry, UInt32 id)
{
	return entry.first < id;
}

}  // namespace

PackageList::PackageList(const PackageList& other)
{
	// Reserved up front so that adding an entry cannot reallocate, and fail, while a fresh clone
	// has no owner.
	entries.reserve(other.entries.size());
	try {
		for (const Entry& entry : other.entries)
			entries.emplace_back(entry.first, entry.second->Clone());
	} catch (...) {
		// The destructor does not run for a constructor that throws, so the clones made so far are
		// deleted here.
		Clear();
		throw;
	}
}

PackageList& PackageList::operator=(const PackageList& other)
{
	if (this != &other) {
		PackageList copy(other);
		entries.swap(copy.entries);
	}
	return *this;
}

PackageList::~PackageList()
{
	Clear();
}

std::vector<PackageList::Entry>::iterator PackageList::Position(UInt32 id)
{
	// With ids 10, 20 and 30, asking for 20 gives its entry; asking for 25 gives the entry of 30,
	// where 25 would be inserted.
	return std::lower_bound(entries.begin(), entries.end(), id, IdBelow);
}

std::vector<PackageList::Entry>::const_iterator PackageList::Position(UInt32 id) const
{
	return std::lower_bound(entries.begin(), entries.end(), id, IdBelow);
}

Package* PackageList::Find(UInt32 id) const
{
	auto at = Position(id);
	return at != entries.end() && at->first == id ? at->second : nullptr;
}

void PackageList::Set(UInt32 id, Package* package)
{
	if (package == nullptr)
		return;
	std::unique_ptr<Package> owned(package);
	auto at = Position(id);
	if (at != entries.end() && at->first == id) {
		if (at->second != package) {
			delete at->second;
			at->second = owned.release();
		} else {
			// The list already owns this very package, so the temporary owner must let go without
			// deleting it.
			owned.release();
		}
		return;
	}
	// If the insertion throws, owned still holds the package and deletes it.
	entries.emplace(at, id, package);
	owned.release();
}

Package* PackageList::Detach(UInt32 id)
{
	auto at = Position(id);
	if (at == entries.end() || at->first != id)
		return nullptr;
	Package* package = at->second;
	entries.erase(at);
	return package;
}

void PackageList::Clear()
{
	// The list is emptied before any package is deleted, so a package destructor that reaches the
	// list finds no dangling entries.
	std::vector<Entry> gone;
	gone.swap(entries);
	for (Entry& entry : gone)
		delete entry.second;
}

}  // namespace morvanix
