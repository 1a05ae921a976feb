// The wrapper of a curtain wall's panel (element type 40): its panel record of the curtain wall's
// memo, or the element of its own the drawing lists.
#pragma once

#include "framework/elements/curtainwall/CurtainWallPart.h"

namespace morvanix {

class CurtainWallPanel : public CurtainWallPart {
public:
	static constexpr UInt8 TypeID = 40;
	static constexpr std::size_t RecordSize = CurtainWallPanelRecord::Size;
	using Record = CurtainWallPanelRecord;
	// The panel's measured value in the host's quantity record.
	static constexpr std::size_t QuantityByte = 536;

	// Takes the leading bytes of the record, the part record.
	CurtainWallPanel(const ElementRecord& record, const ElementRove& rove);
	// A record of a memo block; the link from its head and the drawing.
	CurtainWallPanel(const Record& record, const Drawing* drawing);
	CurtainWallPanel(const CurtainWallPanel& other) = default;

	// The factory: a CurtainWallPanel for a record of type 40, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	CurtainWallPanel* Clone() const override { return new CurtainWallPanel(*this); }

	// The host's measured value at byte 536 of the panel's quantity record.
	double GetSurfaceArea() override;

	virtual double GetPanelValue() const { return PanelRecord().value; }

	// Rereads the host's record (no memo) and takes its part record; the host's answer.
	virtual bool Refresh() { return RefreshRecord(); }

	const CurtainWallPanelRecord& PanelRecord() const { return reinterpret_cast<const CurtainWallPanelRecord&>(record); }
	CurtainWallPanelRecord& PanelRecord() { return reinterpret_cast<CurtainWallPanelRecord&>(record); }
};

}  // namespace morvanix
