/*
 * Checks the whole project for consistency and describes the first thing found wrong, or returns
 * an empty string. One pass over the databases' GUID indexes notes up to two holders of each GUID.
 * A second pass visits the element slots and tests each element's head, index entry, uniqueness
 * and owner, and a wall's outline. The tests lean on their order: later lookups rely on what
 * earlier ones have proved. The paced check counts calls and starts the same full walk once enough
 * have gone by for the number of elements last seen.
 */
#include "sim/host/HostInvariants.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/api/MemoRecords.h"
#include "platform/api/WallRecords.h"
#include "sim/host/HostElementParts.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/project/HostStore.h"

namespace sim {

namespace {

constexpr UInt8 WallType = 1;
constexpr UInt8 FirstCurtainWallPart = 38, LastCurtainWallPart = 42;

// The 16 bytes are copied rather than cast, so the source needs no particular alignment. This
// relies on GS::Guid being no larger than the 16-byte field.
GS::Guid GuidAt(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof guid);
	return guid;
}

std::string DatabaseText(const HostDatabase& database)
{
	// Type 1 is the plan; any other database is spelled out by its numbers, so type 2, index 3, id
	// 0 reads "database 2 3,0".
	if (database.type == 1)
		return "the plan";
	return "database " + std::to_string(database.type) + " " + std::to_string(database.index) + "," +
		   std::to_string(database.id);
}

// "{GUID}", or "@name" when the project file named it.
std::string GuidText(const HostElements& elements, const GS::Guid& guid)
{
	auto named = elements.guidNames.find(guid);
	if (named != elements.guidNames.end())
		return "@" + named->second;
	char buffer[GS::Guid::TextLength + 1];
	return std::string("{") + guid.ConvertToString(buffer) + "}";
}

// "frame @f1 (index 2 of type 39) in the plan".
std::string ElementText(const HostElements& elements, const HostDatabase& database, UInt8 type, std::size_t index,
						const HostElement& element)
{
	// A type without an entry in the kind table still gets a text, with the plain word "element"
	// in place of its keyword.
	const ElementKind* kind = ElementKindOfType(type);
	return (kind != nullptr ? kind->keyword : std::string("element")) + " " +
		   GuidText(elements, GuidAt(element.record.head.guid)) + " (index " + std::to_string(index) + " of type " +
		   std::to_string(type) + ") in " + DatabaseText(database);
}

// The distance of (x, y) from the segment a -> b, through its unit direction so that far-off
// coordinates do not overflow a square.
double Distance(double x, double y, const HostCoord2D& a, const HostCoord2D& b)
{
	const double length = std::hypot(b.x - a.x, b.y - a.y);
	// A segment of no length is treated as the point a. The negated comparison also catches a NaN
	// length, so the divisions below never see either.
	if (!(length > 0.0))
		return std::hypot(x - a.x, y - a.y);
	const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
	// t is how far along the segment the nearest point lies, held between its ends. For a = (0,0),
	// b = (10,0) and the point (12,3), the projection 12 is cut to 10 and the distance is hypot(2,
	// 3), about 3.61.
	const double t = std::min(length, std::max(0.0, (x - a.x) * ux + (y - a.y) * uy));
	return std::hypot(x - (a.x + t * ux), y - (a.y + t * uy));
}

// Where the wall's outline leaves its reach; empty when it agrees.
std::string OutlineDisagreement(const HostElement& wall)
{
	// A wall that has no stored outline coordinates has nothing to disagree with.
	auto coordinates = wall.outline.find(MemoField(0));
	if (coordinates == wall.outline.end())
		return std::string();
	// The cast holds only for a wall's record, so the caller must test the type first.
	const auto& record = reinterpret_cast<const WallElementRecord&>(wall.record);
	const double values[] = {record.begin.x, record.begin.y, record.end.x,
							 record.end.y,	 record.thickness, record.referenceOffset, record.arcAngle};
	for (double value : values) {
		// A record that is no place cannot be compared with one.
		if (!std::isfinite(value))
			return std::string();
	}
	const double chord = std::hypot(record.end.x - record.begin.x, record.end.y - record.begin.y);
	// The height of the arc over its chord is half the chord times tan(angle / 4). A half circle
	// over a chord of 10 gives 5 * tan(pi / 4) = 5, its radius; an angle of 0 gives 0.
	const double bulge = chord / 2.0 * std::fabs(std::tan(record.arcAngle / 4.0));
	// An upper bound that does not depend on the side of the line the wall's body lies on: a
	// straight wall 0.3 thick with an offset of -0.1 reaches 0.4.
	const double reach = std::fabs(record.thickness) + std::fabs(record.referenceOffset) + bulge;
	const double scale = std::max({1.0, std::fabs(record.begin.x), std::fabs(record.begin.y), std::fabs(record.end.x),
								   std::fabs(record.end.y), reach});
	// Rounding errors grow with the coordinates, so the tolerance does too: 1e-9 near the origin,
	// but 0.001 when a coordinate is 1,000,000.
	const double tolerance = 1e-9 * scale;
	const std::string& bytes = coordinates->second;
	const std::size_t count = bytes.size() / sizeof(PolygonCoordRecord);
	// Polygon coordinates count from 1, so entry 0 is not compared.
	for (std::size_t i = 1; i < count; ++i) {
		PolygonCoordRecord point;
		std::memcpy(&point, &bytes[i * sizeof point], sizeof point);
		if (!std::isfinite(point.x) || !std::isfinite(point.y))
			continue;
		// The distance is taken to the straight chord even for a curved wall, which is why the
		// reach includes the bulge.
		const double distance = Distance(point.x, point.y, record.begin, record.end);
		// Beyond what doubles hold the two cannot be compared.
		if (std::isfinite(distance) && std::isfinite(reach) && distance > reach + tolerance)
			return "its outline's point " + std::to_string(i) + " (" + std::to_string(point.x) + ", " +
				   std::to_string(point.y) + ") lies " + std::to_string(distance) +
				   " from its reference line, beyond its reach of " + std::to_string(reach);
	}
	return std::string();
}

}  // namespace

std::string HostInvariants::FirstBreach(const HostStore& store, std::size_t* seen)
{
	const HostElements& elements = store.Elements();
	// The first two databases (in store order) whose GUID index holds each GUID: one walk of the
	// project, so that the check costs the elements, not the elements times the drawings.
	struct Holders {
		const HostDatabase* first = nullptr;
		const HostDatabase* second = nullptr;
	};
	// The sum may count a GUID twice when two databases hold it, so it is an upper bound and the
	// map need not grow while it is filled.
	std::size_t indexed = 0;
	for (const auto& entry : elements.byDatabase)
		indexed += entry.second.byGuid.size();
	std::unordered_map<GS::Guid, Holders, GuidHash> holders;
	holders.reserve(indexed);
	for (const auto& entry : elements.byDatabase) {
		for (const auto& guid : entry.second.byGuid) {
			Holders& held = holders[guid.first];
			// Two holders are enough, however many there are: whichever database is being checked,
			// at least one of two different ones is not it. The pointers are to keys of
			// byDatabase, which must not change during the walk.
			if (held.first == nullptr)
				held.first = &entry.first;
			else if (held.second == nullptr)
				held.second = &entry.first;
		}
	}
	std::size_t count = 0;
	for (const auto& entry : elements.byDatabase) {
		const HostDatabase& database = entry.first;
		const HostDatabaseElements& held = entry.second;
		std::size_t here = 0;
		for (std::size_t type = 0; type < held.byType.size(); ++type) {
			const auto& row = held.byType[type];
			for (std::size_t slot = 0; slot < row.size(); ++slot) {
				// An empty slot is skipped but still takes up its place, so the elements after it
				// keep their index.
				const HostElement* element = row[slot].get();
				if (element == nullptr)
					continue;
				++here;
				// Indexes count from 1: slot 0 holds index 1.
				const std::size_t index = slot + 1;
				const ElementHeadRecord& head = element->record.head;
				// Named only when something is wrong: the check runs at every call of a small project.
				const auto text = [&] { return ElementText(elements, database, static_cast<UInt8>(type), index, *element); };
				if (head.typeID != static_cast<Int32>(type) || head.index != static_cast<Int32>(index))
					return text() + " says it is index " + std::to_string(head.index) + " of type " +
						   std::to_string(head.typeID);
				const GS::Guid guid = GuidAt(head.guid);
				if (guid.IsNull())
					return text() + " holds the null GUID";
				auto indexed = held.byGuid.find(guid);
				if (indexed == held.byGuid.end())
					return text() + " is missing from its database's GUID index";
				// The index sends this GUID elsewhere, which has two causes. If indexes 2 and 5
				// both hold G and the entry says 5, the visit to 2 finds G at 5 as well and
				// reports a duplicate. If slot 5 is empty or holds another GUID, the entry itself
				// is wrong.
				if (indexed->second.first != type || indexed->second.second != static_cast<Int32>(index)) {
					const std::size_t otherType = indexed->second.first;
					const std::size_t otherIndex = static_cast<std::size_t>(indexed->second.second);
					const auto& otherRow = held.byType[otherType];
					// A negative index becomes a huge unsigned number and fails the upper bound,
					// so the row is not read outside its range.
					const bool other = otherIndex >= 1 && otherIndex <= otherRow.size() &&
									   otherRow[otherIndex - 1] != nullptr &&
									   GuidAt(otherRow[otherIndex - 1]->record.head.guid) == guid;
					return other ? "two elements hold one GUID: " + text() + " and index " + std::to_string(otherIndex) +
									   " of type " + std::to_string(otherType)
								 : text() + " is sent by the GUID index to index " + std::to_string(otherIndex) +
									   " of type " + std::to_string(otherType);
				}
				// In this database's index (checked above), so among the holders.
				const Holders& of = holders.find(guid)->second;
				// Takes whichever holder is not this database. If this one is first, the second is
				// null unless another database has the GUID too.
				const HostDatabase* other = !(*of.first == database) ? of.first : of.second;
				if (other != nullptr)
					return "two elements hold one GUID: " + text() + " and one in " + DatabaseText(*other);
				const GS::Guid owner = OwnerOfPart(*element);
				const bool curtainWallPart = type >= FirstCurtainWallPart && type <= LastCurtainWallPart;
				if (owner.IsNull() && curtainWallPart)
					return text() + " names no owner";
				// An owner must be another element of the same database; one found only in a
				// different drawing counts as missing.
				if (!owner.IsNull() && (owner == guid || held.byGuid.count(owner) == 0))
					return text() + " names the owner " + GuidText(elements, owner) + ", which " +
						   (owner == guid ? std::string("is itself") : DatabaseText(database) + " does not hold");
				if (type == WallType) {
					const std::string disagreement = OutlineDisagreement(*element);
					if (!disagreement.empty())
						return "the record and outline of " + text() + " disagree: " + disagreement;
				}
			}
		}
		// By now each element here has been matched to an entry of its own, so a different size
		// means entries that lead to no element. With 3 elements and 4 entries, one entry is left
		// over.
		if (held.byGuid.size() != here)
			return DatabaseText(database) + "'s GUID index holds " + std::to_string(held.byGuid.size()) +
				   " entries for " + std::to_string(here) + " elements";
		count += here;
	}
	if (seen != nullptr)
		*seen = count;
	return std::string();
}


std::string HostInvariants::CheckAtCall(const HostStore& store)
{
	++callsSinceCheck_;
	// With 1000 elements last seen, 15 calls make 960 and are let through, and the 16th makes 1024
	// and checks. Until a first check has run, checked_ forces one.
	if (checked_ && callsSinceCheck_ * CallsPerElement < elementsSeen_)
		return std::string();
	return CheckNow(store);
}

std::string HostInvariants::CheckNow(const HostStore& store)
{
	callsSinceCheck_ = 0;
	checked_ = true;
	return FirstBreach(store, &elementsSeen_);
}

}  // namespace sim
