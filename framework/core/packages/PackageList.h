// The packages of a store by id, in ascending unsigned id order. The list owns its packages:
// replacing or removing an entry deletes the package, copying the list clones every package.
#pragma once

#include <utility>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Package;

class PackageList {
public:
	typedef std::pair<UInt32, Package*> Entry;

	PackageList() = default;
	PackageList(const PackageList& other);
	PackageList& operator=(const PackageList& other);
	~PackageList();

	UInt32 Count() const { return static_cast<UInt32>(entries.size()); }
	// The entry at a position in id order; the position must be below Count.
	const Entry& At(UInt32 position) const { return entries[position]; }
	Package* Find(UInt32 id) const;
	// Stores package under id; a different package stored there is deleted, the same one stays;
	// null is ignored.
	// On failure the package is deleted and the list is unchanged.
	void Set(UInt32 id, Package* package);
	// Removes the entry and gives its package to the caller; null when there is none.
	Package* Detach(UInt32 id);
	void Clear();

	std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
	std::vector<Entry>::const_iterator end() const { return entries.end(); }

private:
	std::vector<Entry>::iterator Position(UInt32 id);
	std::vector<Entry>::const_iterator Position(UInt32 id) const;

	// Sorted by id: a store holds a handful of packages, so a vector beats a tree and gives the
	// writer its i-th child at once.
	std::vector<Entry> entries;
};

}  // namespace morvanix
