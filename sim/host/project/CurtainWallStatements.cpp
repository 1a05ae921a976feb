/*
 * Teaches the project file about zones and curtain walls: it registers their statement words,
 * reads their special keys, and works out which parts can be written nested under their wall.
 * Ownership is kept only as an owner GUID in each part's record, so nesting is found by searching
 * the database for parts with a given owner. A wall owns segments, frames, panels, junctions and
 * accessories; a segment owns only frames. NestsParts decides whether the nested form keeps the
 * order of indexes. Zone categories, which are attributes, are read and written here as well.
 */
#include "sim/host/project/CurtainWallStatements.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/FieldTable.h"
#include "platform/api/ZoneRecords.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/AttributeStatements.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/PolygonStatements.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

constexpr UInt8 ZoneType = 17, CurtainWallType = 37, SegmentType = 38, FrameType = 39;

// The record's polygon header of the types that keep one; null for others.
PolygonCountsRecord* HeaderOf(HostElement& element)
{
	switch (element.record.head.typeID) {
	case CurtainWallType:
		return &reinterpret_cast<CurtainWallElementRecord&>(element.record).polygon;
	case SegmentType:
		return &reinterpret_cast<CurtainWallSegmentRecord&>(element.record).polygon;
	case ZoneType:
		return &reinterpret_cast<ZoneElementRecord&>(element.record).polygon;
	default:
		return nullptr;
	}
}

// Ties each statement word to its type number and to the field table found by the record's name,
// so the strings here must match the names in that table.
bool RegisterKinds()
{
	const struct {
		const char* keyword;
		UInt8 type;
		const char* record;
	} kinds[] = {{"zone", ZoneType, "ZoneElementRecord"},
				 {"curtainwall", CurtainWallType, "CurtainWallElementRecord"},
				 {"segment", SegmentType, "CurtainWallSegmentRecord"},
				 {"frame", FrameType, "CurtainWallFrameRecord"},
				 {"panel", 40, "CurtainWallPanelRecord"},
				 {"junction", 41, "CurtainWallJunctionRecord"},
				 {"accessory", 42, "CurtainWallAccessoryRecord"}};
	for (const auto& kind : kinds)
		RegisterElementKind(ElementKind{kind.keyword, kind.type, FindRecordFields(kind.record)});
	// The polygon stays in the memo; its counts go into the record's header too.
	for (UInt8 type : {ZoneType, CurtainWallType, SegmentType}) {
		// Starts from the place already known for the type and replaces only its `stored` step,
		// keeping the rest.
		PolygonPlace place = PolygonPlaceOfType(type);
		place.stored = [](HostElement& element, const HostPolygonCounts& counts) {
			if (PolygonCountsRecord* header = HeaderOf(element)) {
				header->coordinateCount = counts.coordinates;
				header->contourCount = counts.contours;
				header->arcCount = counts.arcs;
			}
		};
		RegisterPolygonPlace(type, place);
	}
	return true;
}

// The initializer does the registration during static initialization, without a call from
// elsewhere. Everything RegisterKinds calls must therefore already work at that time.
const bool registered = RegisterKinds();

// Numbers separated by commas; false when one is malformed or the count is outside [least, most].
bool Numbers(const std::string& text, std::size_t least, std::size_t most, std::vector<double>& out)
{
	out.clear();
	std::stringstream in(text);
	std::string item;
	// An empty text yields no items, so a least count of 1 refuses it. When an item is malformed,
	// out still holds the numbers before it, so callers must not use it after false.
	while (std::getline(in, item, ',')) {
		double value = 0.0;
		if (!ParseNumber(item, value))
			return false;
		out.push_back(value);
	}
	return out.size() >= least && out.size() <= most;
}

// Whole numbers from low to high only: a cast of any other double has no defined value.
bool Whole(const std::vector<double>& numbers, double low, double high)
{
	for (double number : numbers) {
		// Written as a negated range test so that NaN, for which both comparisons are false, is
		// refused as well.
		if (!(number >= low && number <= high) || number != std::trunc(number))
			return false;
	}
	return true;
}

// Reads the record as a part head, so it may be asked only for types 38 to 42; the callers here
// check the type first.
GS::Guid OwnerGuid(const HostElement& part)
{
	GS::Guid owner;
	std::memcpy(static_cast<void*>(&owner), reinterpret_cast<const CurtainWallPartHead&>(part.record).ownerGuid,
				sizeof owner);
	return owner;
}

// The GUID map gives a type and an index from 1. An index of 0 turns into a huge position after
// the subtraction and fails the bounds test, giving null.
const HostElement* FindIn(const HostDatabaseElements& elements, const GS::Guid& guid)
{
	auto found = elements.byGuid.find(guid);
	if (found == elements.byGuid.end())
		return nullptr;
	const auto& row = elements.byType[found->second.first];
	const std::size_t at = static_cast<std::size_t>(found->second.second - 1);
	return at < row.size() ? row[at].get() : nullptr;
}

bool IsPartType(Int32 type)
{
	return type >= SegmentType && type <= 42;
}

// Appends each part's index to the list of its type, the owner's parts before those of the next
// owner. The recursion ends by itself: under a wall come segments, under a segment only frames,
// and NestedParts gives nothing for a frame.
void Visit(const HostDatabaseElements& elements, const HostElement& owner, std::vector<std::vector<Int32>>& order)
{
	for (const HostElement* part : NestedParts(elements, owner)) {
		order[static_cast<std::size_t>(part->record.head.typeID)].push_back(part->record.head.index);
		Visit(elements, *part, order);
	}
}

}  // namespace

// Parts come type by type and, within a type, in the order of their row, so a wall's segments
// precede its frames. An owner of another type has none.
std::vector<const HostElement*> NestedParts(const HostDatabaseElements& elements, const HostElement& owner)
{
	std::vector<const HostElement*> parts;
	const Int32 ownerType = owner.record.head.typeID;
	if (ownerType != CurtainWallType && ownerType != SegmentType)
		return parts;
	GS::Guid ownerGuid;
	std::memcpy(static_cast<void*>(&ownerGuid), owner.record.head.guid, sizeof ownerGuid);
	for (Int32 type = ownerType == SegmentType ? FrameType : SegmentType; type <= (ownerType == SegmentType ? FrameType : 42);
		 ++type) {
		for (const auto& part : elements.byType[static_cast<std::size_t>(type)]) {
			if (part != nullptr && OwnerGuid(*part) == ownerGuid)
				parts.push_back(part.get());
		}
	}
	return parts;
}

// True when the chain of owners ends at a curtain wall. A frame in segment 2 of a wall is nested;
// if that segment's own owner is gone, neither is. Only frames may go through a segment, so the
// recursion is one step deep.
bool IsNestedPart(const HostDatabaseElements& elements, const HostElement& part)
{
	const Int32 type = part.record.head.typeID;
	if (!IsPartType(type))
		return false;
	const HostElement* owner = FindIn(elements, OwnerGuid(part));
	if (owner == nullptr || owner == &part)
		return false;
	if (owner->record.head.typeID == CurtainWallType)
		return true;
	return type == FrameType && owner->record.head.typeID == SegmentType && IsNestedPart(elements, *owner);
}

// Nested writing is possible only if each part type still appears in rising index order. If wall 1
// owns panels 1 and 3 and wall 2 owns panel 2, the file order would be 1, 3, 2 and the answer is
// false.
bool NestsParts(const HostDatabaseElements& elements)
{
	// The file order of each part type: the parts under the walls, then those on their own.
	std::vector<std::vector<Int32>> order(elements.byType.size());
	for (const auto& wall : elements.byType[CurtainWallType]) {
		if (wall != nullptr)
			Visit(elements, *wall, order);
	}
	// Parts on their own are added after all nested ones, so a lone panel 1 beside a nested panel
	// 2 gives 2, 1 and also rules nesting out.
	for (Int32 type = SegmentType; type <= 42; ++type) {
		for (const auto& part : elements.byType[static_cast<std::size_t>(type)]) {
			if (part == nullptr)
				continue;
			// Text blocks (user data) would be indented with their statement.
			if (part->userData)
				return false;
			if (!IsNestedPart(elements, *part))
				order[static_cast<std::size_t>(type)].push_back(part->record.head.index);
		}
		const std::vector<Int32>& indexes = order[static_cast<std::size_t>(type)];
		for (std::size_t i = 1; i < indexes.size(); ++i) {
			if (indexes[i] <= indexes[i - 1])
				return false;
		}
	}
	return true;
}

// NotMine leaves the key to others, Bad comes with a reason in error. Values are checked in full
// before the first write, so the record is unchanged after Bad.
KeyAnswer CurtainWallKey(UInt8 typeID, const std::string& key, const std::string& value, ElementRecord& record,
						 std::string& error)
{
	(void)registered;
	std::vector<double> numbers;
	if (typeID == CurtainWallType && key == "pens") {
		if (!Numbers(value, 1, 3, numbers) || !Whole(numbers, -32768, 32767)) {
			error = "\"pens\" takes one to three pens";
			return KeyAnswer::Bad;
		}
		auto& wall = reinterpret_cast<CurtainWallElementRecord&>(record);
		// Pens that are not given keep their value: "5,7" sets the first two and leaves the third.
		Int16* pens[] = {&wall.pen, &wall.secondPen, &wall.thirdPen};
		for (std::size_t i = 0; i < numbers.size(); ++i)
			*pens[i] = static_cast<Int16>(numbers[i]);
		return KeyAnswer::Taken;
	}
	if (typeID != ZoneType)
		return KeyAnswer::NotMine;
	auto& zone = reinterpret_cast<ZoneElementRecord&>(record);
	if (key == "stamp") {
		if (!Numbers(value, 1, 1, numbers) || !Whole(numbers, -2147483648.0, 2147483647.0)) {
			error = "\"stamp\" takes a library part's index";
			return KeyAnswer::Bad;
		}
		zone.stampIndex = static_cast<Int32>(numbers[0]);
		return KeyAnswer::Taken;
	}
	// Unlike the stamp and the pens, positions may be fractions, so there is no check for whole
	// numbers.
	if (key == "first" || key == "second") {
		if (!Numbers(value, 2, 2, numbers)) {
			error = "\"" + key + "\" takes x,y";
			return KeyAnswer::Bad;
		}
		(key == "first" ? zone.firstPosition : zone.secondPosition) = {numbers[0], numbers[1]};
		return KeyAnswer::Taken;
	}
	return KeyAnswer::NotMine;
}

// Accepts the same pairs of owner and part that NestedParts looks for; the two must change
// together, or a nested file could not be read back.
bool IsCurtainWallChild(UInt8 parentType, const std::string& word)
{
	if (parentType == SegmentType)
		return word == "frame";
	return parentType == CurtainWallType &&
		   (word == "segment" || word == "frame" || word == "panel" || word == "junction" || word == "accessory");
}

// Writes the GUID where OwnerGuid reads it. The part must be of type 38 to 42, as the bytes mean
// something else in other records.
void SetCurtainWallOwner(HostElement& part, const GS::Guid& owner)
{
	auto& head = reinterpret_cast<CurtainWallPartHead&>(part.record);
	std::memcpy(head.ownerGuid, static_cast<const void*>(&owner), sizeof head.ownerGuid);
}

bool ZoneCategoryStatement(HostStore& store, const std::string& index, const std::string& name, const std::string& stamp,
						   std::string& error)
{
	long long number = 0;
	if (!ParseWhole(index, 1, 32767, number)) {
		error = "a zone category needs an index from 1 to 32767";
		return false;
	}
	HostAttribute& category = store.Attributes().Put(9, static_cast<Int16>(number), name);
	// An equal size is refused too, because the last byte is needed for the terminator.
	if (stamp.size() >= sizeof category.record.zoneCategory.stampName) {
		error = "stamp name too long";
		return false;
	}
	// Clears the full width, so no rest of a longer stamp stays behind a shorter one;
	// ZoneCategoryLineTells compares those bytes too.
	std::memset(category.record.zoneCategory.stampName, 0, sizeof category.record.zoneCategory.stampName);
	std::memcpy(category.record.zoneCategory.stampName, stamp.data(), stamp.size());
	return true;
}

// Uses the same test as WriteAttributeLines, which skips exactly the categories written here. A
// category given by both would be refused on reading if its "attribute" line came second.
void WriteZoneCategories(std::ostream& out, const HostStore& store)
{
	auto found = store.Attributes().byType.find(9);
	if (found == store.Attributes().byType.end())
		return;
	// Every byte as the tokenizer reads it back: a line break or control byte escaped.
	auto quote = [](const char* text, std::size_t size) { return Quote(std::string(text, strnlen(text, size))); };
	for (const auto& entry : found->second) {
		// One that holds more than its line tells is an "attribute" line.
		if (!ZoneCategoryLineTells(entry.first, entry.second))
			continue;
		const HostAttributeRecord& record = entry.second.record;
		out << "zonecategory " << entry.first << " name=" << quote(record.header.name, sizeof record.header.name)
			<< " stamp=" << quote(record.zoneCategory.stampName, sizeof record.zoneCategory.stampName) << '\n';
	}
}

}  // namespace sim
