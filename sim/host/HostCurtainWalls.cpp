/*
 * Builds, checks, rewrites and creates the part blocks of curtain walls, and carries a segment's
 * polygon between its own memo fields and one contour block. The part kind table drives the wall
 * paths: for each kind it gives the mask bit, the memo byte and, through the size function, the
 * stride of the block. Ownership is stored in the part records as a GUID, so a wall's parts are
 * found by scanning its drawing. A change validates its blocks before writing. A create relies on
 * the separate check having passed, because it returns no error itself.
 */
#include "sim/host/HostCurtainWalls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/ZoneRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostElements.h"

namespace sim {

namespace {

// These ids are compared with the typeID of element heads, and SegmentType and FrameType must
// agree with the rows of PartKinds.
constexpr Int32 CurtainWallType = CurtainWallTypeID, SegmentType = 38, FrameType = 39, ZoneType = 17;
// Either bit alone asks for the contour, so callers test for a non-zero overlap and not for
// equality.
constexpr UInt32 ContourBits = 0x00000001u | 0x00400000u;
constexpr UInt32 FramesBit = 0x01000000u;
// The head's identity (type, variation, index, host word, GUID) stays the host's.
constexpr std::size_t IdentityBytes = 32;

// Ties a part type to the mask bit that asks for it and to the memo byte that holds its block.
struct PartKind {
	Int32 type;
	UInt32 bit;
	UInt32 byte;
};
// The segment row must stay before the frame row: CreateCurtainWallParts walks this table once and
// can give a frame to a new segment only if that segment has already been made. Each type here
// also needs a non-zero size in CurtainWallPartSize, which is used as a divisor.
constexpr PartKind PartKinds[] = {{38, 0x00800000u, 128},
								  {39, 0x01000000u, 132},
								  {40, 0x02000000u, 136},
								  {41, 0x04000000u, 140},
								  {42, 0x08000000u, 144}};

// The parameter is a reference to an array, so sizeof gives the full 16 bytes and not the size of
// a pointer.
GS::Guid GuidOf(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

// Reads the record through the head shared by the part types, so the result means something only
// for elements of types 38 to 42.
GS::Guid OwnerOf(const HostElement& part)
{
	return GuidOf(reinterpret_cast<const CurtainWallPartHead&>(part.record).ownerGuid);
}

// The parts of a kind that belong to the element, in index order: its own, and for a curtain
// wall's frames also those of its segments.
std::vector<const HostElement*> PartsOf(const HostElements& elements, const HostDatabase& database,
										const HostElement& owner, Int32 type)
{
	std::vector<const HostElement*> parts;
	auto found = elements.byDatabase.find(database);
	if (found == elements.byDatabase.end())
		return parts;
	const GS::Guid ownerGuid = GuidOf(owner.record.head.guid);
	const auto& byType = found->second.byType;
	// A frame can reach its wall in two steps. If wall W owns segment S and S owns frame F, asking
	// for the frames of W finds F through S, and asking for the frames of S finds F directly.
	auto belongs = [&](const HostElement& part) {
		const GS::Guid partOwner = OwnerOf(part);
		if (partOwner == ownerGuid)
			return true;
		if (owner.record.head.typeID != CurtainWallType || type != FrameType)
			return false;
		const HostElement* segment = elements.Find(database, partOwner);
		return segment != nullptr && segment->record.head.typeID == SegmentType && OwnerOf(*segment) == ownerGuid;
	};
	// Slots of the type's list can be null, so each is tested before its owner is read.
	for (const auto& part : byType[static_cast<std::size_t>(type)]) {
		if (part != nullptr && belongs(*part))
			parts.push_back(part.get());
	}
	return parts;
}

// Packs the first size bytes of each part's record back to back. The memo field is typed as a
// handle but receives a plain pointer block, which readers must cast back. With no parts the
// request is for zero bytes, and a null result still counts as BMErrMemoryFull.
GSErrCode AddPartBlock(const std::vector<const HostElement*>& parts, std::size_t size, GSHandle& field)
{
	GSPtr block = BMAllocatePtr(static_cast<GSSize>(parts.size() * size), BMFlagClear, 0);
	if (block == nullptr)
		return BMErrMemoryFull;
	for (std::size_t i = 0; i < parts.size(); ++i)
		std::memcpy(block + i * size, &parts[i]->record, size);
	field = reinterpret_cast<GSHandle>(block);
	return NoError;
}

// Copies the bytes into a new handle that passes to the caller. The error is written only on
// failure, so an earlier value survives a successful call.
GSHandle NewHandleOf(const std::string& bytes, GSErrCode& error)
{
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes.size()), BMFlagClear, 0);
	if (handle == nullptr) {
		error = BMErrMemoryFull;
		return nullptr;
	}
	if (!bytes.empty())
		std::memcpy(*handle, bytes.data(), bytes.size());
	return handle;
}

// Number of entries in a stored field, minus the entries the polygon header does not count. Six
// stored coordinates with less = 1 give 5; a field that is absent gives 0, not -1.
Int32 CountOf(const HostElement& element, UInt32 byte, std::size_t entry, Int32 less)
{
	auto found = element.memo.find(MemoField(byte));
	if (found == element.memo.end())
		return 0;
	return static_cast<Int32>(found->second.size() / entry) - less;
}

// A segment without coordinates gets no block at all, and that is not an error.
GSErrCode AddContour(const HostElement& segment, GSHandle& field)
{
	if (segment.memo.count(MemoField(0)) == 0)
		return NoError;
	GSPtr block = BMAllocatePtr(sizeof(ElementMemoBlock124), BMFlagClear, 0);
	if (block == nullptr)
		return BMErrMemoryFull;
	// The block is put in the memo before its handles are made, so after a later failure the
	// caller still finds it there to dispose of.
	field = reinterpret_cast<GSHandle>(block);
	auto* contour = reinterpret_cast<ElementMemoBlock124*>(block);
	const PolygonCountsRecord header{CountOf(segment, 0, sizeof(PolygonCoordRecord), 1),
									 CountOf(segment, 4, sizeof(Int32), 1),
									 CountOf(segment, 8, sizeof(PolygonArcRecord), 0), 0};
	std::memcpy(contour->values, &header, sizeof header);
	// The record's order: coordinates, contour ends, arcs, vertex ids (bytes 0, 4, 8, 12).
	GSErrCode error = NoError;
	for (UInt32 i = 0; i < ElementMemoBlock124::HandleCount; ++i) {
		// A missing field leaves its handle null from the cleared block. After the first failed
		// allocation the error test keeps the remaining handles from being tried.
		auto found = segment.memo.find(MemoField(i * 4));
		if (found != segment.memo.end() && error == NoError)
			contour->handles[i] = NewHandleOf(found->second, error);
	}
	return error;
}

// The polygon header of a record of the type; null for types without one.
const PolygonCountsRecord* HeaderOf(const ElementRecord& record)
{
	// Segments get null here because ChangeCurtainWallParts checks their polygon against the
	// contour block instead.
	if (record.head.typeID == CurtainWallType)
		return &reinterpret_cast<const CurtainWallElementRecord&>(record).polygon;
	if (record.head.typeID == ZoneType)
		return &reinterpret_cast<const ZoneElementRecord&>(record).polygon;
	return nullptr;
}

// Tests that the handle has room for at least count entries; a larger handle passes too. A count
// of zero or less accepts even a null handle, so callers must reject bad counts first. The count
// is 64-bit so that adding 1 to the largest header count cannot overflow.
bool HandleHolds(GSHandle handle, Int64 count, std::size_t entry)
{
	if (count <= 0)
		return true;
	return handle != nullptr && BMTest::IsLiveHandle(handle) &&
		   BMGetHandleSize(handle) >= static_cast<GSSize>(count * static_cast<Int64>(entry));
}

}  // namespace

std::size_t CurtainWallPartSize(Int32 typeID)
{
	switch (typeID) {
	case 38:
		return CurtainWallSegmentRecord::Size;
	case 39:
		return CurtainWallFrameRecord::Size;
	case 40:
		return CurtainWallPanelRecord::Size;
	case 41:
		return CurtainWallJunctionRecord::Size;
	case 42:
		return CurtainWallAccessoryRecord::Size;
	// Callers take remainders by this size, so they must pass a part type and never one that ends
	// here.
	default:
		return 0;
	}
}

bool IsCurtainWallMemoField(UInt32 field)
{
	return field >= MemoField(124) && field <= MemoField(144);
}

// Covers the four fields at bytes 0, 4, 8 and 12: coordinates, contour ends, arcs and vertex ids.
// CreateCurtainWallParts uses it to pick what a new segment inherits.
bool HandsPolygonInContour(const HostElement& element, UInt32 field)
{
	return element.record.head.typeID == SegmentType && field <= MemoField(12);
}

void TakeSegmentContour(HostElement& element, const ElementMemoRecord& memo, UInt32 mask, bool withDelete)
{
	if (element.record.head.typeID != SegmentType || (mask != 0 && (mask & ContourBits) == 0))
		return;
	GSPtr block = reinterpret_cast<GSPtr>(memo.fields[MemoField(124)]);
	// A dead or too short block is treated as absent. With withDelete that clears the four polygon
	// fields; without it the segment keeps what it has.
	if (block != nullptr &&
		(!BMTest::IsLivePointer(block) || BMGetPtrSize(block) < static_cast<GSSize>(sizeof(ElementMemoBlock124))))
		block = nullptr;
	if (block == nullptr && !withDelete)
		return;
	for (UInt32 i = 0; i < ElementMemoBlock124::HandleCount; ++i) {
		const GSHandle handle =
			block != nullptr ? reinterpret_cast<const ElementMemoBlock124*>(block)->handles[i] : nullptr;
		// Handle i belongs to memo byte 4 * i, so handle 2 fills the arcs at byte 8. The bytes are
		// copied, and the handle itself is neither kept nor freed.
		if (handle != nullptr && BMTest::IsLiveHandle(handle))
			element.memo[MemoField(4 * i)].assign(*handle, static_cast<std::size_t>(BMGetHandleSize(handle)));
		else if (withDelete)
			element.memo.erase(MemoField(4 * i));
	}
}

GSErrCode AddCurtainWallMemo(const HostElements& elements, const HostDatabase& database, const HostElement& element,
							 ElementMemoRecord& memo, UInt32 mask)
{
	const Int32 type = element.record.head.typeID;
	if (type == CurtainWallType) {
		for (const PartKind& kind : PartKinds) {
			if ((mask & kind.bit) == 0)
				continue;
			const std::vector<const HostElement*> parts = PartsOf(elements, database, element, kind.type);
			// Stops at the first failure; blocks of earlier kinds are already in the memo by then.
			if (GSErrCode error =
					AddPartBlock(parts, CurtainWallPartSize(kind.type), memo.fields[MemoField(kind.byte)]))
				return error;
		}
	} else if (type == SegmentType) {
		if ((mask & ContourBits) != 0) {
			if (GSErrCode error = AddContour(element, memo.fields[MemoField(124)]))
				return error;
		}
		if ((mask & FramesBit) != 0) {
			// With a segment as owner, PartsOf matches direct ownership only, so frames owned by
			// the wall itself are left out.
			const std::vector<const HostElement*> frames = PartsOf(elements, database, element, FrameType);
			if (GSErrCode error = AddPartBlock(frames, CurtainWallPartSize(FrameType), memo.fields[MemoField(132)]))
				return error;
		}
	}
	return NoError;
}

GSErrCode ChangeCurtainWallParts(HostElements& elements, const HostDatabase& database, HostElement& element,
								 const ElementRecord& record, const ElementMemoRecord& memo)
{
	// Header counts leave out one leading entry in coordinates and contour ends. Counts of 4, 1
	// and 0 therefore need 5 coordinates and 2 contour ends, and the arc handle may be null.
	// Without a coordinate handle the header is not checked.
	if (const PolygonCountsRecord* header = HeaderOf(record)) {
		const GSHandle coordinates = memo.fields[MemoField(0)];
		if (coordinates != nullptr &&
			(header->coordinateCount < 1 || header->contourCount < 1 || header->arcCount < 0 ||
			 !HandleHolds(coordinates, Int64(header->coordinateCount) + 1, sizeof(PolygonCoordRecord)) ||
			 !HandleHolds(memo.fields[MemoField(4)], Int64(header->contourCount) + 1, sizeof(Int32)) ||
			 !HandleHolds(memo.fields[MemoField(8)], header->arcCount, sizeof(PolygonArcRecord))))
			return HostErrBadParameters;
	}
	// A segment's contour, in its contour record, holds what the record's header counts.
	const GSPtr contourBlock = reinterpret_cast<GSPtr>(memo.fields[MemoField(124)]);
	if (record.head.typeID == SegmentType && contourBlock != nullptr) {
		if (!BMTest::IsLivePointer(contourBlock) ||
			BMGetPtrSize(contourBlock) < static_cast<GSSize>(sizeof(ElementMemoBlock124)))
			return HostErrBadParameters;
		const PolygonCountsRecord& header = reinterpret_cast<const CurtainWallSegmentRecord&>(record).polygon;
		const auto* contour = reinterpret_cast<const ElementMemoBlock124*>(contourBlock);
		if (contour->handles[0] != nullptr &&
			(header.coordinateCount < 1 || header.contourCount < 1 || header.arcCount < 0 ||
			 !HandleHolds(contour->handles[0], Int64(header.coordinateCount) + 1, sizeof(PolygonCoordRecord)) ||
			 !HandleHolds(contour->handles[1], Int64(header.contourCount) + 1, sizeof(Int32)) ||
			 !HandleHolds(contour->handles[2], header.arcCount, sizeof(PolygonArcRecord))))
			return HostErrBadParameters;
	}
	// The checks above go by the type of the given record; the part blocks below apply only when
	// the stored element is a curtain wall.
	if (element.record.head.typeID != CurtainWallType)
		return NoError;
	// Every block is checked before any part changes.
	std::vector<std::pair<HostElement*, const char*>> writes;
	// Runs parallel to writes: sizes[i] is the record size for writes[i].
	std::vector<std::size_t> sizes;
	for (const PartKind& kind : PartKinds) {
		const GSPtr block = reinterpret_cast<GSPtr>(memo.fields[MemoField(kind.byte)]);
		if (block == nullptr)
			continue;
		const std::size_t size = CurtainWallPartSize(kind.type);
		if (!BMTest::IsLivePointer(block))
			return HostErrBadParameters;
		const std::size_t bytes = static_cast<std::size_t>(BMGetPtrSize(block));
		// With 336-byte segment records, a block of 672 bytes holds two parts, while 700 leaves 28
		// over and fails.
		if (bytes % size != 0)
			return HostErrBadParameters;
		const std::vector<const HostElement*> parts = PartsOf(elements, database, element, kind.type);
		for (std::size_t at = 0; at < bytes; at += size) {
			const auto& head = *reinterpret_cast<const ElementHeadRecord*>(block + at);
			HostElement* part = elements.Find(database, GuidOf(head.guid));
			bool known = false;
			for (const HostElement* candidate : parts)
				known = known || candidate == part;
			// Find may give null, which matches no candidate and so fails here as well. Requiring
			// a part of this kind also ensures that the size copied later suits the record it is
			// written to.
			if (!known)
				return HostErrBadParameters;
			writes.emplace_back(part, block + at);
			sizes.push_back(size);
		}
	}
	// Nothing from here on can fail, which is what makes the change all or nothing. If a block
	// names a part twice, the later record wins.
	for (std::size_t i = 0; i < writes.size(); ++i) {
		// A part stays its owner's: the block's owner GUID is not the caller's to change.
		auto& part = reinterpret_cast<CurtainWallPartHead&>(writes[i].first->record);
		UInt8 owner[sizeof part.ownerGuid];
		std::memcpy(owner, part.ownerGuid, sizeof owner);
		auto* to = reinterpret_cast<char*>(&writes[i].first->record);
		std::memcpy(to + IdentityBytes, writes[i].second + IdentityBytes, sizes[i] - IdentityBytes);
		std::memcpy(part.ownerGuid, owner, sizeof owner);
	}
	return NoError;
}

// Must pass before CreateCurtainWallParts, which reads block sizes without testing the pointers.
// An empty block passes, since 0 is a multiple of any record size, and makes no parts.
GSErrCode CheckCreatedCurtainWallParts(const ElementMemoRecord& memo)
{
	for (const PartKind& kind : PartKinds) {
		const GSPtr block = reinterpret_cast<GSPtr>(memo.fields[MemoField(kind.byte)]);
		if (block == nullptr)
			continue;
		if (!BMTest::IsLivePointer(block) || BMGetPtrSize(block) % CurtainWallPartSize(kind.type) != 0)
			return HostErrBadParameters;
	}
	return NoError;
}

void CreateCurtainWallParts(HostElements& elements, const HostDatabase& database, const HostElement& wall,
							const ElementMemoRecord& memo, const std::function<GS::Guid()>& newGuid)
{
	// Pairs hold the GUID given in the block first and the GUID of the new segment second.
	const GS::Guid wallGuid = GuidOf(wall.record.head.guid);
	// The block's segments by their GUIDs, for the frames they own; segments come first.
	std::vector<std::pair<GS::Guid, GS::Guid>> newSegments;
	for (const PartKind& kind : PartKinds) {
		const GSPtr block = reinterpret_cast<GSPtr>(memo.fields[MemoField(kind.byte)]);
		if (block == nullptr)
			continue;
		const std::size_t size = CurtainWallPartSize(kind.type);
		const std::size_t bytes = static_cast<std::size_t>(BMGetPtrSize(block));
		for (std::size_t at = 0; at + size <= bytes; at += size) {
			const auto& given = *reinterpret_cast<const CurtainWallPartHead*>(block + at);
			const GS::Guid guid = newGuid();
			const Int32 index = elements.Add(database, static_cast<UInt8>(kind.type), guid, given.head.variation);
			HostElement* part = elements.Find(database, static_cast<UInt8>(kind.type), index);
			auto* to = reinterpret_cast<char*>(&part->record);
			// Copying starts after the identity bytes, so the index and GUID just assigned by Add
			// survive.
			std::memcpy(to + IdentityBytes, block + at + IdentityBytes, size - IdentityBytes);
			GS::Guid owner = wallGuid;
			const GS::Guid givenOwner = GuidOf(given.ownerGuid);
			const auto segment = std::find_if(newSegments.begin(), newSegments.end(),
											  [&](const std::pair<GS::Guid, GS::Guid>& entry) { return entry.first == givenOwner; });
			// If the block's segment A was created as B, a frame whose given owner is A now gets
			// B. A frame naming anything else, such as the wall it was copied from, goes to the
			// new wall.
			if (kind.type == FrameType && segment != newSegments.end())
				owner = segment->second;
			std::memcpy(reinterpret_cast<CurtainWallPartHead&>(part->record).ownerGuid, static_cast<const void*>(&owner),
						sizeof owner);
			if (kind.type != SegmentType)
				continue;
			const GS::Guid source = GuidOf(given.head.guid);
			newSegments.emplace_back(source, guid);
			// Memo fields are not in the part block, so the contour can come only from the stored
			// segment with the given GUID. If there is none, the new segment starts without one.
			const HostElement* old = elements.Find(database, source);
			if (old == nullptr || old->record.head.typeID != SegmentType)
				continue;
			for (const auto& field : old->memo) {
				if (HandsPolygonInContour(*old, field.first))
					part->memo.insert(field);
			}
		}
	}
}

void AddCurtainWallDefaults(std::map<std::pair<UInt8, UInt32>, ElementRecord>& defaults)
{
	ElementRecord record;
	std::memset(&record, 0, sizeof record);
	auto& wall = reinterpret_cast<CurtainWallElementRecord&>(record);
	wall.head.typeID = CurtainWallType;
	wall.head.memoFlag = 1;
	wall.pen = wall.secondPen = wall.thirdPen = 1;
	wall.lineType = 1;
	defaults[std::make_pair(static_cast<UInt8>(CurtainWallType), 0u)] = record;

	// The same storage serves all three types, so it is cleared again; otherwise the wall's pens
	// and line type would show up in the segment's default.
	std::memset(&record, 0, sizeof record);
	auto& segment = reinterpret_cast<CurtainWallSegmentRecord&>(record);
	segment.head.typeID = SegmentType;
	segment.head.memoFlag = 1;
	defaults[std::make_pair(static_cast<UInt8>(SegmentType), 0u)] = record;

	std::memset(&record, 0, sizeof record);
	auto& zone = reinterpret_cast<ZoneElementRecord&>(record);
	zone.head.typeID = ZoneType;
	zone.head.memoFlag = 1;
	zone.pen = zone.secondPen = zone.thirdPen = zone.fourthPen = 1;
	zone.category = 1;
	zone.height = 3.0;
	defaults[std::make_pair(static_cast<UInt8>(ZoneType), 0u)] = record;
}

}  // namespace sim
