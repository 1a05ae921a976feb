// The wrapper of a curtain wall's frame (element type 39): its frame record of the curtain wall's
// memo, or the element of its own the drawing lists.
#pragma once

#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/elements/curtainwall/CurtainWallPart.h"

namespace morvanix {

class CurtainWallFrame : public CurtainWallPart {
public:
	static constexpr UInt8 TypeID = 39;
	static constexpr std::size_t RecordSize = CurtainWallFrameRecord::Size;
	using Record = CurtainWallFrameRecord;

	// Takes the leading bytes of the record, the part record.
	CurtainWallFrame(const ElementRecord& record, const ElementRove& rove);
	// A record of a memo block; the link from its head and the drawing.
	CurtainWallFrame(const Record& record, const Drawing* drawing);
	CurtainWallFrame(const CurtainWallFrame& other) = default;

	// The factory: a CurtainWallFrame for a record of type 39, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	CurtainWallFrame* Clone() const override { return new CurtainWallFrame(*this); }

	// The begin point.
	CadPoint GetReferencePoint() const override;
	double GetHeight() override { return 0.0; }
	double GetLength() override { return 0.0; }

	// The end point, a straight edge.
	virtual PolyPoint GetEndPoint() const;
	virtual PolyEdge GetBaseEdge() const;

	// Rereads the host's record (no memo) and takes its part record; the host's answer.
	virtual bool Refresh() { return RefreshRecord(); }

	const CurtainWallFrameRecord& FrameRecord() const { return reinterpret_cast<const CurtainWallFrameRecord&>(record); }
	CurtainWallFrameRecord& FrameRecord() { return reinterpret_cast<CurtainWallFrameRecord&>(record); }
};

}  // namespace morvanix
