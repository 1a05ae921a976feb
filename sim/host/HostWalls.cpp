/*
 * Answers the host's two wall relation calls, adds the lists of windows and doors to a wall's
 * memo, and carries a wall's kept outline along when its record changes. The relation is built
 * from the outline bytes and joins held in the wall's HostElement, each block copied into a new
 * handle that FreeWallRelation later gives back. The joinery lists are not stored with the wall:
 * they are gathered on request by comparing the owner GUID of each window or door.
 * KeepOutlineWithRecord needs the record as it was before the change, since the outline still
 * matches that one.
 */
#include "sim/host/HostWalls.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/api/HostApi.h"
#include "platform/api/JoineryRecords.h"
#include "platform/api/WallRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

constexpr UInt8 WallType = 1;
constexpr UInt8 WindowType = 4;
constexpr UInt8 DoorType = 5;

std::string GuidKey(const GS::Guid& guid)
{
	char buffer[GS::Guid::TextLength + 1];
	return guid.ConvertToString(buffer);
}

// A new handle of the bytes; true also for no bytes (no handle).
bool HandOut(const std::string& bytes, GSHandle& handle)
{
	handle = nullptr;
	if (bytes.empty())
		return true;
	return BMPtrToHandle(bytes.data(), &handle, static_cast<GSSize>(bytes.size())) == NoError;
}

// Null handles are skipped, so a record that was only partly filled can be freed too. The final
// zeroing leaves no stale handles or counts, and freeing the same record again does nothing.
void FreeRelation(WallRelationRecord& record)
{
	for (GSHandle* handle : {&record.coordinates, &record.contourEnds, &record.arcs}) {
		if (*handle != nullptr)
			BMKillHandle(handle);
	}
	for (GSHandle& list : record.lists) {
		if (list != nullptr)
			BMKillHandle(&list);
	}
	std::memset(&record, 0, sizeof record);
}

// Counts the whole entries in the field's bytes, without the first `less` of them. With Int32
// entries, 12 bytes and less = 1 give 3 - 1 = 2; an empty field would give -1 and is held at 0.
Int32 EntryCount(const std::map<UInt32, std::string>& fields, UInt32 field, std::size_t size, Int32 less)
{
	const auto found = fields.find(field);
	if (found == fields.end())
		return 0;
	const Int32 count = static_cast<Int32>(found->second.size() / size) - less;
	return count > 0 ? count : 0;
}

GSErrCode GetWallRelation(GS::Guid guid, Int32 relatedType, WallRelationRecord* record)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetWallRelation", GuidKey(guid), error);
	if (host == nullptr)
		return error;
	if (record == nullptr || relatedType != WallType)
		return HostErrBadParameters;
	// Cleared before the wall is looked up, so a HostErrMissing answer leaves an empty record, and
	// the cleanup below meets only null handles or ones made here.
	std::memset(record, 0, sizeof *record);
	const HostElement* wall = host->Store().Elements().Find(host->Store().Services().currentDatabase, guid);
	if (wall == nullptr || wall->record.head.typeID != WallType)
		return HostErrMissing;
	const std::map<UInt32, std::string>& outline = wall->outline;
	const auto bytesOf = [&outline](UInt32 byte) {
		const auto found = outline.find(MemoField(byte));
		return found != outline.end() ? found->second : std::string();
	};
	// The chain stops at the first handle that cannot be made; the later ones stay null from the
	// clearing above.
	bool made = HandOut(bytesOf(0), record->coordinates) && HandOut(bytesOf(4), record->contourEnds) &&
				HandOut(bytesOf(8), record->arcs);
	// Coordinates and contour ends carry one leading entry that is handed out with the bytes but
	// not counted; arcs have none.
	record->coordinateCount = EntryCount(outline, MemoField(0), sizeof(PolygonCoordRecord), 1);
	record->contourCount = EntryCount(outline, MemoField(4), sizeof(Int32), 1);
	record->arcCount = EntryCount(outline, MemoField(8), sizeof(PolygonArcRecord), 0);
	for (std::size_t list = 0; made && list < WallRelationRecord::ListCount; ++list) {
		std::vector<WallConnectionRecord> entries;
		for (const HostWallJoin& join : wall->joins) {
			// A join names its list from 1 while the record's array starts at 0, so list 3 goes to
			// lists[2]. The inner loop keeps the joins' own order within a list.
			if (join.list != static_cast<Int32>(list + 1))
				continue;
			WallConnectionRecord entry{};
			std::memcpy(entry.guid, static_cast<const void*>(&join.other), sizeof entry.guid);
			entry.flag = join.flag;
			entries.push_back(entry);
		}
		const std::string bytes(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(WallConnectionRecord));
		made = HandOut(bytes, record->lists[list]);
		record->listCounts[list] = static_cast<Int32>(entries.size());
	}
	if (!made) {
		// Frees the handles already made and wipes the counts set above, so the caller gets
		// nothing to dispose of after a memory error.
		FreeRelation(*record);
		return BMErrMemoryFull;
	}
	return NoError;
}

GSErrCode FreeWallRelation(WallRelationRecord* record)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("FreeWallRelation", std::string(), error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	FreeRelation(*record);
	return NoError;
}

}  // namespace

bool AddJoineryMemo(SimHost& host, const HostElement& element, UInt32 mask, ElementMemoRecord& memo)
{
	if (element.record.head.typeID != WallType || (mask & (WindowsMemoPart | DoorsMemoPart)) == 0)
		return true;
	const auto& databases = host.Store().Elements().byDatabase;
	const auto found = databases.find(host.Store().Services().currentDatabase);
	const HostDatabaseElements* held = found != databases.end() ? &found->second : nullptr;
	const struct {
		UInt32 part;
		UInt32 byte;
		UInt8 type;
	} parts[] = {{WindowsMemoPart, WindowsMemoByte, WindowType}, {DoorsMemoPart, DoorsMemoByte, DoorType}};
	for (const auto& part : parts) {
		if ((mask & part.part) == 0)
			continue;
		GSHandle& field = memo.fields[MemoField(part.byte)];
		// HandOut overwrites the field with null first, so a handle already there has to be freed
		// here or it would be lost.
		if (field != nullptr)
			BMKillHandle(&field);
		std::string guids;
		if (held != nullptr) {
			// The order of this row is the order of the GUIDs handed out, 16 bytes each with no
			// separator; empty slots are passed over. A database without elements leaves the list
			// empty and the field null.
			for (const std::unique_ptr<HostElement>& joinery : held->byType[part.type]) {
				if (joinery == nullptr)
					continue;
				const JoineryElementRecord& record = reinterpret_cast<const JoineryElementRecord&>(joinery->record);
				if (std::memcmp(record.owner, element.record.head.guid, sizeof record.owner) == 0)
					guids.append(reinterpret_cast<const char*>(joinery->record.head.guid), 16);
			}
		}
		if (!HandOut(guids, field))
			return false;
	}
	return true;
}

namespace {

// A wall's reference line and reach, as its record gives them.
struct WallLine {
	HostCoord2D begin{};
	double length = 0.0;
	double dx = 1.0, dy = 0.0;  // unit direction
	double reach = 0.0;

	// A line without length has no direction of its own: it takes the fallback's, or the x axis
	// when there is none.
	explicit WallLine(const WallElementRecord& record, const WallLine* fallback = nullptr)
		: begin(record.begin)
	{
		const double ex = record.end.x - record.begin.x, ey = record.end.y - record.begin.y;
		length = std::hypot(ex, ey);
		if (length > 0.0) {
			dx = ex / length;
			dy = ey / length;
		} else if (fallback != nullptr) {
			dx = fallback->dx;
			dy = fallback->dy;
		}
		// The last term is the height of the arc over its chord, half the chord times the tangent
		// of a quarter of the angle. A chord of 10 with an angle of pi gives 5 * tan(pi/4) = 5,
		// the radius of the half circle.
		reach = std::fabs(record.thickness) + std::fabs(record.referenceOffset) +
				length / 2.0 * std::fabs(std::tan(record.arcAngle / 4.0));
	}
	bool Finite() const { return std::isfinite(begin.x) && std::isfinite(begin.y) && std::isfinite(length) && std::isfinite(reach); }
};

bool SameLine(const WallElementRecord& a, const WallElementRecord& b)
{
	return std::memcmp(&a.begin, &b.begin, sizeof a.begin) == 0 && std::memcmp(&a.end, &b.end, sizeof a.end) == 0 &&
		   std::memcmp(&a.arcAngle, &b.arcAngle, 3 * sizeof(double)) == 0;  // arc, thickness, offset
}

}  // namespace

void KeepOutlineWithRecord(HostElement& wall, const ElementRecord& before)
{
	auto coordinates = wall.outline.find(MemoField(0));
	if (wall.record.head.typeID != WallType || coordinates == wall.outline.end())
		return;
	const auto& was = reinterpret_cast<const WallElementRecord&>(before);
	const auto& now = reinterpret_cast<const WallElementRecord&>(wall.record);
	if (SameLine(was, now))
		return;
	// A line of no length takes the other's direction.
	const WallLine from(was);
	const WallLine to(now, &from);
	// The order matters: `from` is built without a fallback, `to` may borrow from it, and only
	// then is the old line rebuilt with the direction of `to` if it had no length. If neither has
	// a length, both keep the x axis.
	const WallLine old = from.length > 0.0 ? from : WallLine(was, &to);
	if (!old.Finite() || !to.Finite())
		return;
	// A straight wall without offset that goes from thickness 0.2 to 0.4 gives 2. An old reach of
	// 0 cannot be divided by, so the distances across stay as they are.
	const double across = old.reach > 0.0 ? to.reach / old.reach : 1.0;
	std::string& bytes = coordinates->second;
	const std::size_t count = bytes.size() / sizeof(PolygonCoordRecord);
	// Entry 0 is the leading one that the coordinate count leaves out, so it is not moved.
	for (std::size_t i = 1; i < count; ++i) {
		PolygonCoordRecord point;
		std::memcpy(&point, &bytes[i * sizeof point], sizeof point);
		const double px = point.x - old.begin.x, py = point.y - old.begin.y;
		// u is the distance along the old line from its begin point, v the signed distance to its
		// left.
		const double u = px * old.dx + py * old.dy;
		const double v = -px * old.dy + py * old.dx;
		// With a line stretched from 10 to 20 and across = 2, u = 5 becomes 10, u = -0.1 becomes
		// -0.2 and u = 10.1 becomes 20.2. End caps thus grow with the thickness and not with the
		// length.
		double along = 0.0;
		if (u < 0.0)
			along = u * across;
		else if (u > old.length)
			along = to.length + (u - old.length) * across;
		else
			along = old.length > 0.0 ? u * to.length / old.length : 0.0;
		// Goes back to plan coordinates: along the new direction, then across on its left normal
		// (-dy, dx).
		point.x = to.begin.x + along * to.dx - v * across * to.dy;
		point.y = to.begin.y + along * to.dy + v * across * to.dx;
		std::memcpy(&bytes[i * sizeof point], &point, sizeof point);
	}
}

void InstallHostWalls(HostFunctionTable& table)
{
	table.GetWallRelation = &GetWallRelation;
	table.FreeWallRelation = &FreeWallRelation;
}

}  // namespace sim
