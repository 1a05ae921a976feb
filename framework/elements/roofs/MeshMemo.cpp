/*
 * Turns the host's flat list of level coordinates and running line ends into owned polygons, and
 * writes them back as two new handles. Load and Store share one layout, in which several records
 * make a ridge and a single record a level point. Load throws away what was held, so edits belong
 * after loading. The counting and editing methods work on the lists in memory and do not load the
 * part themselves.
 */
#include "framework/elements/roofs/MeshMemo.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/model/memos/MemoStore.h"
#include "platform/api/SlabRecords.h"

namespace morvanix {

MeshMemo::MeshMemo(const MeshMemo& other)
	: Memo(other),
	  ridges(other.ridges != nullptr ? new PolyList(*other.ridges) : nullptr),
	  levelPoints(other.levelPoints != nullptr ? new CadPolygon(*other.levelPoints) : nullptr)
{
}

MeshMemo& MeshMemo::operator=(const MeshMemo& other)
{
	if (this != &other) {
		// Both copies are made before Clear, so a failure while copying leaves this object as it
		// was, and the first copy is freed if the second one throws.
		std::unique_ptr<PolyList> ridgeCopy(other.ridges != nullptr ? new PolyList(*other.ridges) : nullptr);
		std::unique_ptr<CadPolygon> pointCopy(other.levelPoints != nullptr ? new CadPolygon(*other.levelPoints) : nullptr);
		Clear();
		Memo::operator=(other);
		ridges = ridgeCopy.release();
		levelPoints = pointCopy.release();
	}
	return *this;
}

MeshMemo::~MeshMemo()
{
	Clear();
}

void MeshMemo::Clear()
{
	delete ridges;
	// The pointers are reset because Load goes on using the object and tests them for null to
	// decide whether a list must be made.
	ridges = nullptr;
	delete levelPoints;
	levelPoints = nullptr;
}

void MeshMemo::Load(MemoStore& store)
{
	// Marked as not loaded first, so that an exception halfway does not leave a partly read part
	// looking complete.
	SetLoaded(false);
	Clear();
	GSHandle coordinates = store.Get(CoordinatesGet);
	GSHandle ends = store.Get(EndsGet);
	if (coordinates != nullptr && ends != nullptr) {
		const Int64 records = MemHandleSize(coordinates) / static_cast<GSSize>(sizeof(MeshLevelCoordRecord));
		const Int64 lines = MemHandleSize(ends) / static_cast<GSSize>(sizeof(Int32));
		// Raw pointers into both handles are held while polygons are allocated, so the handles
		// stay locked until the last record is read. The catch below unlocks them before passing
		// the exception on.
		MemLockHandle(coordinates);
		MemLockHandle(ends);
		try {
			const MeshLevelCoordRecord* entries = reinterpret_cast<const MeshLevelCoordRecord*>(*coordinates);
			const Int32* lineEnds = reinterpret_cast<const Int32*>(*ends);
			Int64 i = 0;
			for (Int64 k = 0; k < lines; ++k) {
				// With ends 3, 4, 6 and six records, records 0 to 2 form a ridge, record 3 is a
				// level point, and records 4 and 5 form a second ridge. An end equal to the one
				// before adds no vertex.
				const Int64 end = lineEnds[k];
				// A line ending before the last one, or past the records, ends the levels.
				if (end < i || end > records)
					break;
				std::unique_ptr<CadPolygon> ridge;
				if (end - i > 1) {
					ridge.reset(new CadPolygon(static_cast<Int32>(end - i), 0, false));
				} else if (levelPoints == nullptr) {
					levelPoints = new CadPolygon(0, 0, false);
				}
				// All single points gather in one polygon that serves only as their container. It
				// exists whenever ridge is null, because the branch above has just made sure of
				// it.
				CadPolygon& target = ridge != nullptr ? *ridge : *levelPoints;
				for (; i < end; ++i) {
					const MeshLevelCoordRecord& entry = entries[i];
					target.Append(new PolyPoint(CadPoint(entry.x, entry.y, entry.z), 0.0, entry.vertexId));
				}
				if (ridge != nullptr) {
					if (ridges == nullptr)
						ridges = new PolyList;
					ridges->Append(ridge.release());
				}
			}
		} catch (...) {
			MemUnlockHandle(coordinates);
			MemUnlockHandle(ends);
			throw;
		}
		MemUnlockHandle(coordinates);
		MemUnlockHandle(ends);
	}
	// HasData is true here, so a mesh lacking either handle also counts as loaded, with both lists
	// null.
	SetLoaded(HasData());
}

bool MeshMemo::Store(MemoStore& store)
{
	EnsureLoaded(MemoMask);
	Int64 records = 0;
	Int64 lines = 0;
	if (ridges != nullptr) {
		for (CadPolygon* ridge : *ridges) {
			records += ridge != nullptr ? ridge->GetCount() : 0;
			++lines;
		}
	}
	const Int32 points = GetLevelPointCount();
	// Each level point takes one record and one line. A ridge of 3 vertices and 2 points need 5
	// records and 3 ends, which are 3, 4, 5. The writing below must count exactly as this does, or
	// it would run past the handles.
	records += points;
	lines += points;
	GSHandle coordinates = MemAllocHandle(static_cast<GSSize>(records * static_cast<Int64>(sizeof(MeshLevelCoordRecord))));
	GSHandle ends = nullptr;
	// The store is not touched until both handles exist, so a failed second allocation frees the
	// first and leaves the old levels in place.
	try {
		ends = MemAllocHandle(static_cast<GSSize>(lines * static_cast<Int64>(sizeof(Int32))));
	} catch (...) {
		MemFreeHandle(coordinates);
		throw;
	}
	GSHandle* coordinateField = store.Address(CoordinatesAddress);
	MemFreeHandle(*coordinateField);
	*coordinateField = coordinates;
	GSHandle* endField = store.Address(EndsAddress);
	MemFreeHandle(*endField);
	*endField = ends;

	MemLockHandle(coordinates);
	MemLockHandle(ends);
	MeshLevelCoordRecord* entries = reinterpret_cast<MeshLevelCoordRecord*>(*coordinates);
	Int32* lineEnds = reinterpret_cast<Int32*>(*ends);
	Int32 written = 0;
	Int32 line = 0;
	// The counter written is both the index of the next free record and the running count that
	// becomes a line's end.
	const auto write = [&](const PolyPoint& vertex) {
		MeshLevelCoordRecord& entry = entries[written++];
		entry.x = vertex.GetX();
		entry.y = vertex.GetY();
		entry.z = vertex.GetZ();
		entry.vertexId = vertex.GetVertexId();
		entry.zero = 0;
	};
	if (ridges != nullptr) {
		for (CadPolygon* ridge : *ridges) {
			if (ridge != nullptr) {
				for (Int32 v = 0; v < ridge->GetCount(); ++v)
					write(*ridge->GetVertex(v));
			}
			// A null ridge still gets its end, repeating the one before, because it was counted as
			// a line above.
			lineEnds[line++] = written;
		}
	}
	for (Int32 p = 0; p < points; ++p) {
		write(*levelPoints->GetVertex(p));
		lineEnds[line++] = written;
	}
	MemUnlockHandle(coordinates);
	MemUnlockHandle(ends);
	return true;
}

Int32 MeshMemo::GetLevelPointCount() const
{
	return levelPoints != nullptr ? levelPoints->GetCount() : 0;
}

PolyPoint* MeshMemo::GetLevelPoint(Int32 index) const
{
	if (index < 0 || index >= GetLevelPointCount())
		throw std::out_of_range("");
	return levelPoints->GetVertex(index);
}

Int32 MeshMemo::GetRidgeCount() const
{
	return ridges != nullptr ? static_cast<Int32>(ridges->GetCount()) : 0;
}

CadPolygon* MeshMemo::GetRidge(Int32 index) const
{
	if (index < 0 || index >= GetRidgeCount())
		throw std::out_of_range("");
	// The list is walked from its start without testing for its end, so the range check has to
	// come first.
	auto at = ridges->begin();
	for (Int32 i = 0; i < index; ++i)
		++at;
	return *at;
}

void MeshMemo::SetRidge(CadPolygon* polygon, Int32 index)
{
	if (polygon == nullptr || index < 0 || index >= GetRidgeCount())
		throw std::out_of_range("");
	auto at = ridges->begin();
	for (Int32 i = 0; i < index; ++i)
		++at;
	// Setting the polygon that is already there must do nothing, since the delete would free the
	// very polygon being stored.
	if (*at != polygon) {
		delete *at;
		*at = polygon;
	}
}

void MeshMemo::RemoveRidge(Int32 index)
{
	if (index < 0 || index >= GetRidgeCount())
		throw std::out_of_range("");
	auto at = ridges->begin();
	for (Int32 i = 0; i < index; ++i)
		++at;
	// The entry is taken out of the list before its polygon is deleted, so later ridges move down
	// by one index.
	delete ridges->Detach(at);
}

void MeshMemo::AddLevelPoint(PolyPoint* point)
{
	if (point == nullptr)
		return;
	// The point is owned here while the container may still have to be allocated, so it is freed
	// if that throws.
	std::unique_ptr<PolyPoint> owned(point);
	if (levelPoints == nullptr)
		levelPoints = new CadPolygon(0, 0, false);
	levelPoints->Append(owned.release());
}

void MeshMemo::AddRidge(CadPolygon* polygon)
{
	if (polygon == nullptr)
		return;
	std::unique_ptr<CadPolygon> owned(polygon);
	if (ridges == nullptr)
		ridges = new PolyList;
	ridges->Append(owned.release());
}

}  // namespace morvanix
