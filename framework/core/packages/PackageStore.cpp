/*
 * Holds packages by id and moves them to and from XML, with an optional filter that hides some of
 * them. The XML code reaches packages through GetChild and CreateChild, which hand out proxies to
 * the stored objects. Load resets the packages already present and reads into them, so they must
 * be registered beforehand. Changes are announced through Notify, as one event per package id on
 * the global Addon.
 */
#include "framework/core/packages/PackageStore.h"

#include <algorithm>
#include <memory>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/events/Event.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/packages/Package.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"

namespace morvanix {

const char PackageStore::DefaultTag[] = "packageStore";
const char PackageStore::FrameworkTag[] = "frameworkPreferenceStore";

// Only the pointer to the tag is kept, so the text must outlive the store and every copy made from
// it.
PackageStore::PackageStore(const char* tag) : filter(nullptr), tag(tag)
{
	timeStamp.Now();
}

// Packages are cloned, but the filter is left out: each store deletes its own filter, so two must
// not share one.
PackageStore::PackageStore(const PackageStore& other)
	: Shipping(other), XMLShipping(other), XMLAssembly(other), packages(other.packages), filter(nullptr),
	  tag(other.tag)
{
	timeStamp.Now();
}

PackageStore::~PackageStore()
{
	delete filter;
}

const char* PackageStore::GetTag() const
{
	return tag != nullptr ? tag : DefaultTag;
}

UInt32 PackageStore::GetCount() const
{
	return packages.Count();
}

bool PackageStore::AllowsAttributes() const
{
	return false;
}

bool PackageStore::Accepts(const Package* package) const
{
	return filter == nullptr || filter->Accept(package);
}

// Indices count hidden packages too. With three packages and the second rejected, GetCount is 3, 0
// and 2 give proxies and 1 gives null.
Shipping* PackageStore::GetChild(UInt32 index, bool)
{
	if (index >= packages.Count())
		return nullptr;
	Package* package = packages.At(index).second;
	if (!Accepts(package))
		return nullptr;
	return new XMLAssemblyProxy(package);
}

// Finds the stored package whose tag equals the element name; the lowest id wins if tags repeat.
// Unknown or hidden names give null.
Shipping* PackageStore::CreateChild(const String& name, const String&)
{
	for (const PackageList::Entry& entry : packages) {
		if (name == entry.second->GetTag() && Accepts(entry.second))
			return new XMLAssemblyProxy(entry.second);
	}
	return nullptr;
}

// The packages stay registered and only their values are reset, hidden ones included.
void PackageStore::Clear()
{
	for (const PackageList::Entry& entry : packages)
		entry.second->Reset();
	timeStamp.Now();
}

// Goes through the virtual Copy, which a package may override, whereas the copy constructor uses
// Clone. The filter is not carried over.
PackageStore* PackageStore::Clone() const
{
	std::unique_ptr<PackageStore> copy(new PackageStore(tag));
	for (const PackageList::Entry& entry : packages)
		copy->packages.Set(entry.first, entry.second->Copy());
	return copy.release();
}

PackageStore* PackageStore::CloneEmpty() const
{
	std::unique_ptr<PackageStore> copy(new PackageStore(tag));
	for (const PackageList::Entry& entry : packages)
		copy->packages.Set(entry.first, entry.second->CopyEmpty());
	return copy.release();
}

bool PackageStore::HasActivePackages() const
{
	for (const PackageList::Entry& entry : packages) {
		if (entry.second->IsActive() && Accepts(entry.second))
			return true;
	}
	return false;
}

bool PackageStore::IsPackageActive(UInt32 id) const
{
	const Package* package = packages.Find(id);
	return package != nullptr && Accepts(package) && package->IsActive();
}

// With filtered false, a package the filter hides is returned as well. The store keeps ownership.
Package* PackageStore::Find(UInt32 id, bool filtered) const
{
	Package* package = packages.Find(id);
	if (package != nullptr && filtered && !Accepts(package))
		return nullptr;
	return package;
}

void PackageStore::Add(const Package& package, bool notify)
{
	const UInt32 id = package.GetPackageID();
	// Adding the stored object itself changes nothing; replacing it would delete the object the
	// caller's reference points to.
	if (packages.Find(id) != &package)
		packages.Set(id, package.Clone());
	if (notify)
		Notify(id);
}

void PackageStore::Register(Package* package, bool notify)
{
	if (package == nullptr)
		return;
	// Read before Set, which takes ownership and deletes the package if storing it fails.
	const UInt32 id = package->GetPackageID();
	packages.Set(id, package);
	if (notify)
		Notify(id);
}

Package* PackageStore::Detach(UInt32 id)
{
	return packages.Detach(id);
}

void PackageStore::Merge(const PackageStore& other)
{
	// Merging with itself would hand every package to its own Merge.
	if (&other == this)
		return;
	for (const PackageList::Entry& entry : other.packages) {
		Package* own = packages.Find(entry.first);
		// An id missing here is added as a clone; for a known id the package itself decides what
		// to take.
		if (own == nullptr)
			packages.Set(entry.first, entry.second->Clone());
		else
			own->Merge(entry.second);
	}
}

// The store takes ownership of the filter; null removes filtering. Passing the current filter
// again must do nothing, or it would be deleted while still in use.
void PackageStore::SetFilter(Filter* newFilter)
{
	if (newFilter == filter)
		return;
	delete filter;
	filter = newFilter;
}

std::vector<UInt32> PackageStore::GetIds() const
{
	std::vector<UInt32> ids;
	ids.reserve(packages.Count());
	for (const PackageList::Entry& entry : packages)
		ids.push_back(entry.first);
	return ids;
}

// A null ids writes every package, otherwise only those listed. Neither the filter nor IsActive is
// consulted.
bool PackageStore::Save(MemoryBlock& out, const std::vector<UInt32>* ids) const
{
	out = MemoryBlock();
	DataBufferOut buffer(out);
	XMLWriter writer(&buffer);
	bool written = true;
	for (const PackageList::Entry& entry : packages) {
		if (ids != nullptr && std::find(ids->begin(), ids->end(), entry.first) == ids->end())
			continue;
		// A failed write does not stop the loop; the remaining packages are still tried and the
		// result is false.
		if (!writer.Write(entry.second, false, false, false, false))
			written = false;
	}
	return written;
}

bool PackageStore::Load(const MemoryBlock& in, bool notify)
{
	bool read = true;
	if (in.Size() <= 0) {
		// Empty input is not an error: all packages go back to their defaults and the result is
		// true.
		Clear();
	} else {
		// Reset first, so a package absent from the data ends with default values rather than its
		// old ones.
		for (const PackageList::Entry& entry : packages)
			entry.second->Reset();
		DataBufferIn buffer(in);
		XMLReader reader(&buffer);
		read = reader.Read(this);
		// A failed read may have filled some packages already, so all are reset again.
		// Notification still follows, since values may have changed.
		if (!read)
			Clear();
	}
	if (notify)
		NotifyAll();
	return read;
}

PackageStore* PackageStore::FilteredCopy() const
{
	std::unique_ptr<PackageStore> copy(new PackageStore(tag));
	for (const PackageList::Entry& entry : packages) {
		if (!entry.second->IsActive() || !Accepts(entry.second))
			continue;
		// The export is temporary: Add stores a clone of it and this one is freed. Null, the
		// default of ExportCopy, leaves the package out.
		std::unique_ptr<Package> exported(entry.second->ExportCopy());
		if (exported != nullptr)
			copy->Add(*exported, false);
	}
	return copy.release();
}

void PackageStore::NotifyAll() const
{
	// Walks a copy of the ids, so a subscriber that adds or detaches packages cannot invalidate
	// the loop.
	for (UInt32 id : GetIds())
		Notify(id);
}

void PackageStore::Notify(UInt32 id) const
{
	Addon* addon = Addon::GetGlobal();
	// Without a global Addon there is nobody to publish through, and the change passes silently.
	if (addon == nullptr)
		return;
	Event event(EventSpec(id, 0));
	addon->Publish(event);
}

}  // namespace morvanix
