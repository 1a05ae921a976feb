// The wrapper of a host label (element type 16): a text label (kind 'TEXT', a text with a pointer
// of three points) or a symbol label (kind 'SYMB', a library part placed as the label). It keeps
// the first 560 bytes of the host record, the text through its text memo and a symbol's part and
// parameters through its component-element base.
#pragma once

#include "framework/elements/component/ComponentElem.h"
#include "framework/model/text/TextMemo.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/LabelRecords.h"

namespace morvanix {

class Label : public ComponentElem, public TextMemo {
public:
	static constexpr UInt8 TypeID = 16;
	static constexpr UInt32 TextKind = FourCharCode("TEXT");
	static constexpr UInt32 SymbolKind = FourCharCode("SYMB");
	// The library-part type code of a label symbol.
	static constexpr UInt32 SymbolTypeCode = 9;

	// The factory's: the record's first 560 bytes; a symbol label's part from the record.
	Label(const ElementRecord& record, const ElementRove& rove);
	// A new label of the content: the record the host fills for a new label, head flag 1.
	explicit Label(const String& content);
	// The same label, as every wrapper's copy: stored as new (StoreElement's forceCreate) it makes
	// another label, stored otherwise it changes this one.
	Label(const Label& other);
	~Label() override;

	// The factory: a Label for a record of type 16, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Label(*this); }
	// Roles 0 and 1; other roles pen 0, the empty style, no arrow, and no change.
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	ArrowStyle* GetArrowStyle(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetArrowStyle(const ArrowStyle& style, Int32 role) override;
	// The pointer's begin point.
	CadPoint GetReferencePoint() const override;
	void SetFrom(const CadPoint& point) override;
	// A zeroed 2832-byte record holding the label record, its head from the link.
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// A new memo block with the text (0x80) and a symbol's parameters (4), or null.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;

	// Roles 0 and 1: a new style (owned by the caller); none for other roles.
	TextStyle* GetTextStyle(Int32 role) const override;
	void SetTextStyle(const TextStyle& style, Int32 role) override;
	using Element::SetTextStyle;

	// The symbol's size values: text labels 0.0 and no change.
	double GetA() override;
	double GetB() override;
	void SetA(double value) override;
	void SetB(double value) override;

	// Takes a symbol's part (type code 9 or 0 only): the label becomes a symbol label.
	bool SetComponent(const ComponentRove& component, bool full, bool reload) override;
	virtual UInt32 GetKind() const { return LabelRecord().kind; }
	virtual bool IsText() const { return GetKind() == TextKind; }
	virtual bool IsSymbol() const { return GetKind() == SymbolKind; }
	virtual bool HasSymbolFlag() const;
	virtual bool IsFlagged() const { return LabelRecord().flag != 0; }
	virtual void SetKind(UInt32 kind) { LabelRecord().kind = kind; }
	virtual void SetSymbolFlag(bool on);
	virtual void SetFlagged(bool on) { LabelRecord().flag = on ? 1 : 0; }
	virtual double GetSpacing() const;
	virtual CadPoint GetMiddlePoint() const;
	virtual CadPoint GetEndPoint() const;
	virtual void SetTextWidth(double width);
	virtual void SetTextHeight(double height);
	// Symbol labels: the angle reduced into [0, 2 pi).
	virtual void SetAngle(double angle);
	virtual void SetMiddlePoint(const CadPoint& point);
	virtual void SetEndPoint(const CadPoint& point);
	// The record the host fills for the link; head flag 1.
	virtual void RefreshRecord();

	const LabelElementRecord& LabelRecord() const { return reinterpret_cast<const LabelElementRecord&>(record); }
	LabelElementRecord& LabelRecord() { return reinterpret_cast<LabelElementRecord&>(record); }

private:
	// Takes the first 560 bytes of the host record; the rest stays zero.
	void TakeRecord(const ElementRecord& source);
	bool SizeIsAbsolute() const;
	UInt8& RecordByte(std::size_t offset) { return reinterpret_cast<UInt8*>(&record)[offset]; }
	UInt8 RecordByte(std::size_t offset) const { return reinterpret_cast<const UInt8*>(&record)[offset]; }

	// A full record, of which only the label's 560 bytes are ever filled.
	ElementRecord record;
};

}  // namespace morvanix
