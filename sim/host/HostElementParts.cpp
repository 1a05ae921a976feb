/*
 * Reads an element's owner GUID straight out of its record bytes, at an offset chosen by type, and
 * uses it to carry deletes and moves from an element to what it owns. Both edits first gather a
 * list through WithParts, then work on that list. No ownership is kept between calls: it is read
 * from the records anew, so a changed owner GUID counts from the next call on.
 */
#include "sim/host/HostElementParts.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/JoineryRecords.h"
#include "platform/api/ObjectRecords.h"
#include "sim/host/HostGuids.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostIFC.h"
#include "sim/host/project/HostStore.h"

namespace sim {

namespace {

// The types whose records name an owner, and where.
struct PartType {
	UInt8 type;
	std::size_t ownerOffset;
};
// Offsets count from the start of the element record, so each listed struct has to lie over
// ElementRecord from its first byte. Elements of a type not listed here have no owner and are not
// gathered as parts.
constexpr PartType PartTypes[] = {
	{4, offsetof(JoineryElementRecord, owner)},		  {5, offsetof(JoineryElementRecord, owner)},
	{6, offsetof(ObjectElementRecord, ownerGuid)},	  {7, offsetof(ObjectElementRecord, ownerGuid)},
	{38, offsetof(CurtainWallPartHead, ownerGuid)},	  {39, offsetof(CurtainWallPartHead, ownerGuid)},
	{40, offsetof(CurtainWallPartHead, ownerGuid)},	  {41, offsetof(CurtainWallPartHead, ownerGuid)},
	{42, offsetof(CurtainWallPartHead, ownerGuid)},	  {44, offsetof(SkylightElementRecord, owner)},
};

// Copies the bytes instead of casting the pointer, so the source needs no alignment.
GS::Guid GuidAt(const void* bytes)
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof guid);
	return guid;
}

// Whether the element is the one the database holds under its GUID.
bool Holds(const HostDatabaseElements& elements, const HostElement& element)
{
	auto found = elements.byGuid.find(GuidAt(element.record.head.guid));
	if (found == elements.byGuid.end())
		return false;
	const auto& row = elements.byType[found->second.first];
	// Indexes count from 1: index 3 is row[2]. The address is compared as well, so a copy carrying
	// the same GUID does not count as held.
	const std::size_t index = static_cast<std::size_t>(found->second.second);
	return index >= 1 && index <= row.size() && row[index - 1].get() == &element;
}

}  // namespace

GS::Guid OwnerOfPart(const HostElement& element)
{
	return OwnerOfRecord(element.record);
}

GS::Guid OwnerOfRecord(const ElementRecord& record)
{
	for (const PartType& part : PartTypes) {
		if (record.head.typeID == part.type)
			return GuidAt(reinterpret_cast<const unsigned char*>(&record) + part.ownerOffset);
	}
	return GS::Guid();
}

bool NamesHeldOwner(const HostElements& elements, const HostDatabase& database, const ElementRecord& record)
{
	const GS::Guid owner = OwnerOfRecord(record);
	// With no owner named, a window or skylight passes, but types 38 to 42 are refused.
	if (owner.IsNull())
		return record.head.typeID < 38 || record.head.typeID > 42;
	auto found = elements.byDatabase.find(database);
	return owner != GuidAt(record.head.guid) && found != elements.byDatabase.end() &&
		   found->second.byGuid.count(owner) != 0;
}

std::vector<HostElement*> WithParts(HostDatabaseElements& elements, const std::vector<HostElement*>& owners)
{
	// Each owner's parts, by type and index: only the part types are looked through.
	std::unordered_map<GS::Guid, std::vector<HostElement*>, GuidHash> partsOf;
	// Indexes the parts of every owner in the database, not just those asked for, since the parts
	// found may own parts themselves.
	for (const PartType& part : PartTypes) {
		for (const auto& element : elements.byType[part.type]) {
			if (element == nullptr)
				continue;
			const GS::Guid owner = OwnerOfPart(*element);
			if (!owner.IsNull())
				partsOf[owner].push_back(element.get());
		}
	}
	std::vector<HostElement*> all;
	std::unordered_set<const HostElement*> taken;
	const auto take = [&](HostElement* element) {
		if (taken.insert(element).second)
			all.push_back(element);
	};
	// Holds reads the element's GUID, so the pointers passed in must still be alive.
	for (HostElement* owner : owners) {
		if (owner != nullptr && Holds(elements, *owner))
			take(owner);
	}
	// Breadth first: a part's own parts (a segment's frames) follow; a loop of owners ends, as each
	// element is taken once.
	for (std::size_t next = 0; next < all.size(); ++next) {
		// The list grows during this loop, hence the walk by position: a wall at 0 appends its
		// segment at 1, whose own turn appends a frame at 2.
		auto found = partsOf.find(GuidAt(all[next]->record.head.guid));
		if (found == partsOf.end())
			continue;
		for (HostElement* part : found->second)
			take(part);
	}
	return all;
}

std::vector<DeletedElement> DeleteWithParts(HostStore& store, const HostDatabase& database,
											const std::vector<HostElement*>& elements)
{
	std::vector<DeletedElement> deleted;
	// The numbers of what goes stay given.
	KnowHeldNumbers(store);
	HostElements& all = store.Elements();
	auto found = all.byDatabase.find(database);
	if (found == all.byDatabase.end())
		return deleted;
	HostDatabaseElements& held = found->second;
	const std::vector<HostElement*> going = WithParts(held, elements);
	std::unordered_set<GS::Guid, GuidHash> gone;
	for (HostElement* element : going) {
		// Copies all that is needed later, so the removing loop below touches no element pointer.
		deleted.push_back(DeletedElement{element->record.head, element->linked, element->observed});
		gone.insert(GuidAt(element->record.head.guid));
	}
	if (going.empty())
		return deleted;
	// Walls that stay forget their connections to what went.
	for (const auto& wall : held.byType[1]) {
		if (wall == nullptr || wall->joins.empty())
			continue;
		std::vector<HostWallJoin>& joins = wall->joins;
		joins.erase(std::remove_if(joins.begin(), joins.end(),
								   [&gone](const HostWallJoin& join) { return gone.count(join.other) != 0; }),
					joins.end());
	}
	for (const DeletedElement& element : deleted) {
		store.IFC().byGuid.erase(HostIFC::Key(GuidAt(element.head.guid)));
		// Type and index come from the copied head, so a removal must not renumber the elements
		// still to go.
		all.Remove(database, static_cast<UInt8>(element.head.typeID), element.head.index);
	}
	return deleted;
}

void StampChanged(HostServices& services, HostElement& element)
{
	// With the last stamp 10 and the element's own 25, both become 26; an element at 3 changed
	// next gets 27.
	services.lastStamp = std::max(services.lastStamp, element.record.head.stamp) + 1;
	element.record.head.stamp = services.lastStamp;
}

void MoveWithParts(HostStore& store, const HostDatabase& database, HostElement& element, const PointMove& move)
{
	HostElements& elements = store.Elements();
	auto found = elements.byDatabase.find(database);
	std::vector<HostElement*> moving;
	if (found != elements.byDatabase.end())
		moving = WithParts(found->second, {&element});
	// An element the database does not hold is still moved, alone and without parts.
	if (moving.empty())
		moving.push_back(&element);
	bool bodies = !element.bodies.empty();
	for (HostElement* each : moving) {
		MoveElement(*each, move);
		StampChanged(store.Services(), *each);
		bodies = bodies || !each->bodies.empty();
	}
	// The 3D model is made anew from the moved bodies.
	if (bodies)
		elements.Changed3D();
}

}  // namespace sim
