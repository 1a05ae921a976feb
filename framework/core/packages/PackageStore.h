// The packages of one storage place (the project, a user file, a shared file), keyed by id, and
// their XML text. The store only fills and reads memory blocks; where the text lives is its
// owner's business. Read back, each element goes to the package whose tag it bears.
#pragma once

#include <vector>

#include "framework/core/packages/PackageList.h"
#include "framework/core/time/Time.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

class MemoryBlock;
class Package;

class PackageStore : public XMLAssembly {
public:
	// A view restriction: packages it refuses are hidden from GetChild, CreateChild, filtered
	// Find and the activity queries, but still saved.
	class Filter {
	public:
		virtual ~Filter() = default;
		virtual bool Accept(const Package* package) const = 0;
	};

	static const char DefaultTag[];    // "packageStore"
	static const char FrameworkTag[];  // "frameworkPreferenceStore", the tag of every framework store

	// An empty store stamped now; a null tag means DefaultTag. The tag text must outlive the store.
	explicit PackageStore(const char* tag = nullptr);
	// Stamped now (not the other's time), a clone of every package, the other's tag, no filter.
	PackageStore(const PackageStore& other);
	PackageStore& operator=(const PackageStore&) = delete;
	~PackageStore() override;

	// XML face.
	const char* GetTag() const override;
	UInt32 GetCount() const override;
	bool AllowsAttributes() const override;
	// A proxy over the package at that position in id order; null out of range or refused.
	Shipping* GetChild(UInt32 index, bool attributePass) override;
	// A proxy over the first package in id order whose tag is name and that the filter accepts.
	Shipping* CreateChild(const String& name, const String& prefix) override;
	// Every package back to its defaults; the store is stamped now.
	void Clear() override;

	// A store with the same tag and a Copy (CloneEmpty: a CopyEmpty) of every package.
	virtual PackageStore* Clone() const;
	virtual PackageStore* CloneEmpty() const;
	// Some package is active and accepted by the filter.
	virtual bool HasActivePackages() const;
	// The package exists, is accepted by the filter and is active.
	virtual bool IsPackageActive(UInt32 id) const;

	// The package of that id (the store keeps it); null when absent or, with filtered, refused.
	Package* Find(UInt32 id, bool filtered) const;
	// Keeps a clone of package under its id (the very package already stored stays as it is).
	void Add(const Package& package, bool notify);
	// Keeps package itself under its id; null is ignored.
	void Register(Package* package, bool notify);
	// Removes the package and hands it to the caller; null when absent.
	Package* Detach(UInt32 id);
	// Adds a clone of each of the other's packages that this store lacks; merges the others into
	// the packages of the same id.
	void Merge(const PackageStore& other);
	// Takes the filter (null: none), deleting the one before.
	void SetFilter(Filter* filter);
	Filter* GetFilter() const { return filter; }
	std::vector<UInt32> GetIds() const;
	Time GetTimeStamp() const { return timeStamp; }

	// Makes out a new block holding every package (or those of ids that exist) as elements back to
	// back on one line, in id order, whatever the filter. False when a package cannot be written.
	bool Save(MemoryBlock& out, const std::vector<UInt32>* ids = nullptr) const;
	// Resets every package and reads the block into them; an empty block only resets. A malformed
	// or cut text answers false and leaves every package at its defaults. With notify each
	// package's event is published afterwards, in id order.
	bool Load(const MemoryBlock& in, bool notify);
	// A new store with the same tag holding the export copies of the active, accepted packages.
	PackageStore* FilteredCopy() const;

	// Publish the package event (class: the package id, code 0) on the add-on object.
	void NotifyAll() const;
	void Notify(UInt32 id) const;

private:
	bool Accepts(const Package* package) const;

	Time timeStamp;
	PackageList packages;
	Filter* filter;
	const char* tag;
};

}  // namespace morvanix
