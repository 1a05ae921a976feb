// The wrapper of a host hotspot (element type 24): a pen and a position. No memo part.
#pragma once

#include "framework/model/elements/Element.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class Hotspot : public Element {
public:
	static constexpr UInt8 TypeID = 24;

	// A new hotspot of the host's defaults at the origin.
	Hotspot();
	Hotspot(const ElementRecord& record, const ElementRove& rove);
	Hotspot(const Hotspot& other);
	~Hotspot() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Hotspot(*this); }
	Pen GetPen(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	double GetPerimeter() const override { return 0.0; }
	void SetFrom(const CadPoint& point) override;
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32, ElementMemoStore*&) override {}
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// The host's defaults (memo flag cleared) at the origin.
	virtual void LoadDefaults();

	const HotspotElementRecord& SpotRecord() const { return reinterpret_cast<const HotspotElementRecord&>(record); }
	HotspotElementRecord& SpotRecord() { return reinterpret_cast<HotspotElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
