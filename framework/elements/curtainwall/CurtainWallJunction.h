// The wrapper of a curtain wall's junction (element type 41): its junction record of the curtain wall's
// memo, or the element of its own the drawing lists.
#pragma once

#include "framework/elements/curtainwall/CurtainWallPart.h"

namespace morvanix {

class CurtainWallJunction : public CurtainWallPart {
public:
	static constexpr UInt8 TypeID = 41;
	static constexpr std::size_t RecordSize = CurtainWallJunctionRecord::Size;
	using Record = CurtainWallJunctionRecord;

	// Takes the leading bytes of the record, the part record.
	CurtainWallJunction(const ElementRecord& record, const ElementRove& rove);
	// A record of a memo block; the link from its head and the drawing.
	CurtainWallJunction(const Record& record, const Drawing* drawing);
	CurtainWallJunction(const CurtainWallJunction& other) = default;

	// The factory: a CurtainWallJunction for a record of type 41, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	CurtainWallJunction* Clone() const override { return new CurtainWallJunction(*this); }

	// Rereads the host's record (no memo) and takes its part record; the host's answer.
	virtual bool Refresh() { return RefreshRecord(); }

	const CurtainWallJunctionRecord& JunctionRecord() const { return reinterpret_cast<const CurtainWallJunctionRecord&>(record); }
	CurtainWallJunctionRecord& JunctionRecord() { return reinterpret_cast<CurtainWallJunctionRecord&>(record); }
};

}  // namespace morvanix
