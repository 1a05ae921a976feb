// The base of a curtain wall's part wrappers (segment, frame, panel, junction, accessory): the part
// record, the leading bytes of a host element record, copied whole. Every part record begins with
// the element head, the ID and the owner's GUID, which this base serves for all of them. Only the
// part record is kept (a curtain wall may hold many thousands of parts): the host record the
// element base reaches through GetHostRecord is read no further than its head.
#pragma once

#include <cstddef>

#include "framework/model/elements/Element.h"
#include "platform/api/CurtainWallRecords.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class CurtainWallPart : public Element {
public:
	// The largest part record (a frame's).
	static constexpr std::size_t MaxRecordSize = CurtainWallFrameRecord::Size;

	// size: the part record's bytes; the rest of the embedded record stays zero.
	CurtainWallPart(const void* partRecord, std::size_t size, const ElementRove& rove);
	// The link made from the record's head and the drawing.
	CurtainWallPart(const void* partRecord, std::size_t size, const Drawing* drawing);
	CurtainWallPart(const CurtainWallPart& other) = default;

	// The owner of the record's GUID, in this part's drawing.
	ElementRove GetOwnerRove() const override;
	String GetID() const override;
	// At most 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	// A zeroed 2832-byte record (the caller's) beginning with the part record, its head from the link.
	ElementRecord* NewHostRecord() const override;
	// The parts carry no memo of their own: an empty memo block (the caller's), mask 0.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	// The part record as the beginning of a host record (its head and part fields only).
	const ElementRecord& GetHostRecord() const override { return reinterpret_cast<const ElementRecord&>(record); }
	ElementRecord& GetHostRecord() override { return reinterpret_cast<ElementRecord&>(record); }

	std::size_t GetRecordSize() const { return size; }
	// Rereads the host's record (no memo) and takes its part record; the memo flag is then set.
	// The host's answer.
	bool RefreshRecord();
	// Only the part record's bytes are taken.
	void TakeHostChange(const ElementRecord& source, ElementMemoStore& store) override;

protected:
	const CurtainWallPartHead& PartHead() const { return reinterpret_cast<const CurtainWallPartHead&>(record); }
	CurtainWallPartHead& PartHead() { return reinterpret_cast<CurtainWallPartHead&>(record); }

	struct PartRecord {
		alignas(8) unsigned char bytes[MaxRecordSize];
	};
	static_assert(CurtainWallSegmentRecord::Size <= MaxRecordSize && CurtainWallPanelRecord::Size <= MaxRecordSize &&
					  CurtainWallJunctionRecord::Size <= MaxRecordSize && CurtainWallAccessoryRecord::Size <= MaxRecordSize,
				  "");

	PartRecord record;
	std::size_t size;

private:
	void Take(const void* partRecord);
};

}  // namespace morvanix
