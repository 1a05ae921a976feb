// The wrapper of a host line (element type 19): pen, line type, line flag, arrows and the two end
// points of its record. It has no memo part.
#pragma once

#include "framework/model/elements/Element.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class LineElement : public Element {
public:
	static constexpr UInt8 TypeID = 19;

	// A new line of the host's defaults, from the origin to the origin.
	LineElement();
	LineElement(const ElementRecord& record, const ElementRove& rove);
	LineElement(const LineElement& other);
	~LineElement() override;

	// The factory: a LineElement for a record of type 19, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new LineElement(*this); }
	// Roles 0 and 1 are the line's; others read index 0 (or no arrows) and write nothing.
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	ArrowStyle* GetArrowStyle(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetArrowStyle(const ArrowStyle& style, Int32 role) override;
	// The begin point, z 0.
	CadPoint GetReferencePoint() const override;
	double GetLength() override { return GetPerimeter(); }
	// The plan distance between the ends.
	double GetPerimeter() const override;
	// Moves the begin point (x and y).
	void SetFrom(const CadPoint& point) override;
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	virtual bool GetLineFlag() const { return LineRecord().lineFlag != 0; }
	virtual void SetLineFlag(bool on) { LineRecord().lineFlag = on ? 1 : 0; }
	virtual CadPoint GetEndPoint() const;
	virtual void SetEndPoint(const CadPoint& point);
	// The host's defaults (memo flag cleared), both ends at the origin.
	virtual void LoadDefaults();

	const LineElementRecord& LineRecord() const { return reinterpret_cast<const LineElementRecord&>(record); }
	LineElementRecord& LineRecord() { return reinterpret_cast<LineElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
