/*
 * Gives out GUIDs that carry a running number and reads that number back from GUIDs met later.
 * CreatedGuid adds the number to a fixed pattern and CreatedNumber undoes it, so the highest
 * number in a project can be found by scanning its stored GUIDs. NewHostGuid has the store scanned
 * on first use, then counts on from the larger of the services' count and the project's given
 * number. Both are level again after each new GUID, and heldNumbersKnown keeps the scan from
 * running twice.
 */
#include "sim/host/HostGuids.h"

#include <algorithm>
#include <cstring>

#include "platform/api/FieldTable.h"
#include "sim/host/HostElementParts.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"

namespace sim {

namespace {

constexpr UInt32 CreatedBase = 0xC0DE0000u;
constexpr UInt16 CreatedData2 = 0x0ACE;
constexpr UInt16 CreatedData3 = 0x0001;
constexpr UInt8 CreatedTail[8] = {0x5A, 0x52, 0, 0, 0, 0, 0, 0};

GS::Guid GuidAt(const unsigned char* bytes)
{
	GS::Guid guid;
	// Copied bytewise because a GUID inside a record's bytes may not be aligned for a GS::Guid.
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof guid);
	return guid;
}

// The highest number of the host's numbering among the GUIDs of the record's Guid fields (nested
// records too).
void HighestInFields(const RecordFields& table, const unsigned char* bytes, std::size_t size, UInt32& highest,
					 int depth)
{
	// Bounds the recursion if a record table leads back to itself; depths 0 to 8 are read.
	if (depth > 8)
		return;
	for (const FieldInfo& field : table) {
		// Subtracting keeps the test from overflowing as offset plus size could. With a size of
		// 24, a 16-byte field at offset 16 has 8 bytes left and is skipped.
		if (field.offset > size || field.size > size - field.offset)
			continue;
		if (field.kind == FieldKind::Guid && field.size == sizeof(GS::Guid))
			highest = std::max(highest, CreatedNumber(GuidAt(bytes + field.offset)));
		else if (field.kind == FieldKind::Record)
			if (const RecordFields* nested = FindRecordFields(field.record))
				HighestInFields(*nested, bytes + field.offset, field.size, highest, depth + 1);
	}
}

bool HeldByAnElement(const HostElements& elements, const GS::Guid& guid)
{
	for (const auto& database : elements.byDatabase) {
		if (database.second.byGuid.count(guid) != 0)
			return true;
	}
	return false;
}

}  // namespace

UInt32 HighestHeldNumber(const HostStore& store)
{
	UInt32 highest = 0;
	const HostElements& elements = store.Elements();
	for (const auto& database : elements.byDatabase) {
		for (const auto& row : database.second.byType) {
			for (const auto& element : row) {
				if (element == nullptr)
					continue;
				const ElementHeadRecord& head = element->record.head;
				for (const UInt8* guid : {head.guid, head.groupGuid, head.secondGuid})
					highest = std::max(highest, CreatedNumber(GuidAt(guid)));
				highest = std::max(highest, CreatedNumber(OwnerOfPart(*element)));
				HighestInFields(ElementFieldsOfType(static_cast<UInt8>(head.typeID)),
								reinterpret_cast<const unsigned char*>(&element->record), sizeof element->record,
								highest, 0);
				for (const GS::Guid& linked : element->linked)
					highest = std::max(highest, CreatedNumber(linked));
				for (const HostWallJoin& join : element->joins)
					highest = std::max(highest, CreatedNumber(join.other));
			}
		}
		for (const GS::Guid& selected : database.second.selection)
			highest = std::max(highest, CreatedNumber(selected));
	}
	for (const auto& deleted : elements.deletedLinks) {
		highest = std::max(highest, CreatedNumber(deleted.first));
		for (const GS::Guid& linked : deleted.second)
			highest = std::max(highest, CreatedNumber(linked));
	}
	for (const auto& named : elements.guidNames)
		highest = std::max(highest, CreatedNumber(named.first));
	// The IFC map is keyed by GUID text, so the key is parsed back into a GUID.
	for (const auto& data : store.IFC().byGuid)
		highest = std::max(highest, CreatedNumber(GS::Guid(data.first.c_str())));
	return highest;
}

void KnowHeldNumbers(HostStore& store)
{
	HostElements& elements = store.Elements();
	if (elements.heldNumbersKnown)
		return;
	elements.givenNumber = std::max(elements.givenNumber, HighestHeldNumber(store));
	elements.heldNumbersKnown = true;
}

GS::Guid CreatedGuid(UInt32 number)
{
	return GS::Guid(CreatedBase + number, CreatedData2, CreatedData3, CreatedTail);
}

UInt32 CreatedNumber(const GS::Guid& guid)
{
	// The <= test refuses number 0, which leaves 0 free to mean a foreign GUID. CreatedGuid(5) has
	// data1 0xC0DE0005 and gives 5 back.
	if (guid.data2 != CreatedData2 || guid.data3 != CreatedData3 || guid.data1 <= CreatedBase ||
		std::memcmp(guid.data4, CreatedTail, sizeof CreatedTail) != 0)
		return 0;
	return guid.data1 - CreatedBase;
}

GS::Guid NewHostGuid(HostStore& store)
{
	HostElements& elements = store.Elements();
	// The project's GUIDs are looked through once per project: what the host adds later comes from
	// this count, which only grows.
	KnowHeldNumbers(store);
	UInt32& count = store.Services().createdElements;
	// The project may have been given more numbers than this count has seen: with count 3 and
	// given number 10, the next GUID tried is number 11.
	count = std::max(count, elements.givenNumber);
	GS::Guid guid;
	do
		guid = CreatedGuid(++count);
	while (HeldByAnElement(elements, guid));
	elements.givenNumber = count;
	return guid;
}

}  // namespace sim
