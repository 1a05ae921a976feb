// Dimension wrappers: the abstract Dimension, and LinearDimension over the host's dimension
// (element type 11): line, text and marker pens, four integer settings, four flags, a real
// setting, the text note, the marker and the reference point. Its memo part, DimensionMemo, holds
// nothing.
#pragma once

#include "framework/model/elements/Element.h"
#include "framework/model/memos/Memo.h"
#include "platform/api/DraftingRecords.h"

namespace morvanix {

class Font;

class Dimension : public Element {
public:
	using Element::Element;
	void LoadMemo(UInt32, ElementMemoStore*&) override {}
};

// The dimension's memo part: no data, never written, never read.
class DimensionMemo : public Memo {
public:
	static constexpr UInt32 MemoMask = 0xEFFFFFFFu;

	bool HasData() const override { return false; }
	bool Store(MemoStore&) override { return false; }
	void Load(MemoStore&) override { SetLoaded(true); }
};

class LinearDimension : public Dimension, public DimensionMemo {
public:
	static constexpr UInt8 TypeID = 11;

	// A new dimension of the host's defaults.
	LinearDimension();
	LinearDimension(const ElementRecord& record, const ElementRove& rove);
	LinearDimension(const LinearDimension& other);
	~LinearDimension() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new LinearDimension(*this); }
	// Roles 0 and 1: the line pen; 14 the text pen; 15 the marker pen; role 0 writes all three.
	Pen GetPen(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	TextStyle* GetTextStyle(Int32 role) const override;
	void SetTextStyle(const TextStyle& style, Int32 role, Int32 first, Int32 second) override;
	// Roles 0 and 1: the marker as a new arrow style (the caller's) with its three options.
	ArrowStyle* GetArrowStyle(Int32 role) const override;
	void SetArrowStyle(const ArrowStyle& style, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	void SetFrom(const CadPoint& point) override;
	ElementRecord* NewHostRecord() const override;
	// Fetches the element's whole memo when no store is given (the part itself reads nothing).
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// No memo: mask 0, null.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;

	virtual Font GetFont() const;
	virtual Pen GetTextPen() const;
	virtual Int32 GetSettingA() const { return DimRecord().settingA; }
	virtual Int32 GetSettingB() const { return DimRecord().settingB; }
	virtual double GetTextSize() const { return DimRecord().text.size; }
	virtual Int32 GetSettingC() const { return DimRecord().settingC; }
	virtual bool GetFlag1() const { return DimRecord().flag1 != 0; }
	virtual bool GetFlag2() const { return DimRecord().flag2 != 0; }
	virtual bool GetFlag3() const { return DimRecord().flag3 != 0; }
	virtual bool GetFlag4() const { return DimRecord().flag4 != 0; }
	virtual Int32 GetSettingD() const { return DimRecord().settingD; }
	virtual double GetRealSetting() const { return DimRecord().realSetting; }
	// The marker's first 16 bytes (type, pen, size).
	virtual HostArrowRecord GetMarker() const { return DimRecord().marker.arrow; }
	virtual void SetFont(const Font& font);
	virtual void SetTextPen(const Pen& pen);
	virtual Int32 SetSettingA(Int32 value) { return DimRecord().settingA = value; }
	virtual Int32 SetSettingB(Int32 value) { return DimRecord().settingB = value; }
	virtual double SetTextSize(double value) { return DimRecord().text.size = value; }
	virtual Int32 SetSettingC(Int32 value) { return DimRecord().settingC = value; }
	virtual bool SetFlag1(bool on);
	virtual bool SetFlag2(bool on);
	virtual bool SetFlag3(bool on);
	virtual bool SetFlag4(bool on);
	virtual Int32 SetSettingD(Int32 value) { return DimRecord().settingD = value; }
	virtual void SetRealSetting(const double& value) { DimRecord().realSetting = value; }
	virtual void SetMarker(const HostArrowRecord& marker) { DimRecord().marker.arrow = marker; }
	// The host's defaults, memo flag set.
	virtual void LoadDefaults();

	const DimensionElementRecord& DimRecord() const
	{
		return reinterpret_cast<const DimensionElementRecord&>(record);
	}
	DimensionElementRecord& DimRecord() { return reinterpret_cast<DimensionElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
