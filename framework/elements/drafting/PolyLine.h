// The wrapper of a host polyline (element type 20): pen, line type and line flag of its record;
// its shape (arc edges allowed) is the polygon part of its memo.
#pragma once

#include "framework/model/elements/Element.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class PolyLine : public Element, public PolygonMemo {
public:
	static constexpr UInt8 TypeID = 20;

	// A new polyline of the host's defaults holding the polygon (taken; null for none).
	explicit PolyLine(CadPolygon* polygon = nullptr);
	PolyLine(const ElementRecord& record, const ElementRove& rove);
	PolyLine(const PolyLine& other);
	~PolyLine() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new PolyLine(*this); }
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	// A copy of the memo's polygon (the caller's), loaded on demand; null without one.
	CadPolygon* GetPolygon() const override;
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	PolygonCounts* RecordCounts(ElementRecord& record) override;

	virtual bool GetLineFlag() const { return PolyRecord().lineFlag != 0; }
	virtual void SetLineFlag(bool on) { PolyRecord().lineFlag = on ? 1 : 0; }
	// The host's defaults, memo flag set.
	virtual void LoadDefaults();

	const PolyLineElementRecord& PolyRecord() const
	{
		return reinterpret_cast<const PolyLineElementRecord&>(record);
	}
	PolyLineElementRecord& PolyRecord() { return reinterpret_cast<PolyLineElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
