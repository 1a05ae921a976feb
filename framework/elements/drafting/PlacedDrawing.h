// The wrapper of a host placed drawing (element type 30): pen, two texts with their modes, flag,
// factor, setting, library part, box, position, source identifier and a second point; its data
// block and its closed clip polygon are memo parts.
#pragma once

#include "framework/elements/drafting/DrawingDataMemo.h"
#include "framework/model/elements/Element.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class Cube;

class PlacedDrawing : public Element, public DrawingDataMemo, public PolygonMemo {
public:
	static constexpr UInt8 TypeID = 30;
	using SourceId = UInt8[16];

	// A new drawing of the host's defaults showing the source.
	explicit PlacedDrawing(const SourceId& source);
	PlacedDrawing(const ElementRecord& record, const ElementRove& rove);
	PlacedDrawing(const PlacedDrawing& other);
	~PlacedDrawing() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new PlacedDrawing(*this); }
	Pen GetPen(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	CadPolygon* GetPolygon() const override;
	void SetFrom(const CadPoint& point) override;
	// Memo flag: a clip polygon or a data block is there.
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// Polygon (1) and data block (0x800), each when written.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	void SetPolygon(CadPolygon* polygon) override;
	void NewPolygon(const CadPolygon& polygon) override;
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	PolygonCounts* RecordCounts(ElementRecord& record) override;

	// The text when its mode is 2, else empty.
	virtual String GetTextA() const;
	virtual String GetTextB() const;
	virtual CadPoint GetSecondPoint() const;
	virtual const SourceId& GetSourceId() const { return DrawingRecord().sourceId; }
	virtual UInt8 SetDrawingFlag(UInt8 flag) { return DrawingRecord().drawingFlag = flag; }
	virtual void SetBox(const Cube& box);
	virtual void SetSecondPoint(const CadPoint& point);
	// The host's defaults keeping the source identifier: factor 1, setting 4, memo flag cleared.
	virtual void LoadDefaults();

	// The index of the part of that name in the current library; 0 without one or for no name.
	void SetLibraryPart(const String& name);

	const DrawingElementRecord& DrawingRecord() const
	{
		return reinterpret_cast<const DrawingElementRecord&>(record);
	}
	DrawingElementRecord& DrawingRecord() { return reinterpret_cast<DrawingElementRecord&>(record); }

private:
	// Reads the clip polygon and the data block when either is unread.
	void LoadParts();

	ElementRecord record;
};

}  // namespace morvanix
