// The wrapper of a host zone (element type 17): a library-part element whose part is its stamp,
// with the zone's polygon, its IFC data, category, texts, levels, two stored positions and a row of
// host quantities, over the first 592 bytes of its record.
#pragma once

#include "framework/elements/component/ComponentElem.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/model/attributes/ZoneCategory.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/ZoneRecords.h"

namespace morvanix {

class Library;

class ZoneElement : public ComponentElem, public PolygonMemo, public IFCMemo {
public:
	static constexpr UInt8 TypeID = 17;
	static constexpr UInt32 PolygonMask = 1;

	// The factory's: the stamp of the record's category, whose index then replaces the record's; when
	// the category's stamp is not found, the record's stamp stays and is linked.
	ZoneElement(const ElementRecord& record, const ElementRove& rove);
	// A new zone of the host's default record, placing the given stamp.
	explicit ZoneElement(const ComponentRove& stamp);
	// A new zone placing the stamp of that name in the library.
	ZoneElement(const String& stampName, Library* library);
	// The zone of the link as the host has it, placing the given stamp.
	ZoneElement(const ElementRove& rove, const ComponentRove& stamp);
	// A new zone of the category's stamp.
	explicit ZoneElement(const ZoneCategory& category);
	// A new zone of the default category's stamp; without keepMemo, the default memo is read too.
	explicit ZoneElement(bool keepMemo);
	// The polygon and IFC data copied too.
	ZoneElement(const ZoneElement& other);
	~ZoneElement() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new ZoneElement(*this); }
	String GetID() const override;
	double GetMeasure13() const override;
	double GetMeasure14() const override { return GetMeasure13(); }
	double GetMeasure15() const override { return GetMeasure13(); }
	double GetMeasure17() const override;
	// The zone polygon's sub-polygons; 0 without a polygon.
	Int32 GetHoleCount() const override;
	// The summed areas of the zone polygon's sub-polygons; 0.0 without a polygon.
	double GetMeasure22() const override;
	double GetMeasure24() const override;
	// At most 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	// Roles 0, 1: the first pen; 2, 5, 7 their own; others pen 0.
	Pen GetPen(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	// Role 0 writes all four pens; 1, 2, 5, 7 their own; others nothing.
	void SetPen(const Pen& pen, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	// The polygon's first vertex at the absolute bottom level; without vertices the second position.
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	double GetHeight() override { return ZoneRecord().height; }
	// A copy of the zone polygon (the caller's); null without one.
	CadPolygon* GetPolygon() const override;
	// Moves the polygon (when there is one) by the point less the reference point, then sets the
	// level to the point's z.
	void SetFrom(const CadPoint& point) override;
	// The level is always taken as absolute: the storey's level (when found) is subtracted.
	void SetElevation(double level, bool absolute) override;
	// The embedded record, then the polygon's counts in its header.
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// Gables, parameters and polygon into a new memo block (the caller's); null when one fails.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	PolygonCounts GetStoredCounts(MemoStore& store) override;
	PolygonCounts* RecordCounts(ElementRecord& record) override;

	// Stores the part's index as the stamp index, then links the zone-stamp part of that index.
	bool SetComponent(const ComponentRove& component, bool full, bool reload) override;
	void SetFlagC(bool on) override { ZoneRecord().flagC = on ? 1 : 0; }

	virtual bool GetFlagA() const { return ZoneRecord().flagA != 0; }
	virtual bool GetFlagB() const { return ZoneRecord().flagB != 0; }
	virtual void SetFlagA(bool on) { ZoneRecord().flagA = on ? 1 : 0; }
	virtual void SetFlagB(bool on) { ZoneRecord().flagB = on ? 1 : 0; }
	virtual ZoneCategory GetCategory() const;
	virtual double GetQuantity79() const;
	virtual double GetQuantity80() const;
	virtual Int32 GetQuantity81() const;
	virtual Int32 GetQuantity82() const;
	virtual double GetQuantity83() const;
	virtual double GetQuantity84() const;
	virtual double GetQuantity85() const;
	virtual double GetQuantity86() const;
	virtual double GetQuantity87() const;
	virtual double GetQuantity88() const;
	virtual double GetQuantity89() const;
	virtual double GetQuantity90() const;
	virtual double GetQuantity91() const;
	virtual double GetQuantity92() const;
	virtual double GetQuantity93() const;
	virtual double GetQuantity94() const;
	virtual double GetQuantity95() const;
	virtual double GetQuantity96() const;
	virtual double GetQuantity97() const;
	// Writes the category's index and places its stamp.
	virtual void SetCategory(const ZoneCategory& category);
	virtual double GetValueA() const { return ZoneRecord().valueA; }
	virtual double GetValueB() const { return ZoneRecord().valueB; }
	virtual CadPoint GetFirstPosition() const;
	virtual CadPoint GetSecondPosition() const;
	virtual Int32 GetStampIndex() const { return ZoneRecord().stampIndex; }
	virtual String GetShortText() const;
	virtual String GetLongText() const;
	virtual void SetValueA(double value) { ZoneRecord().valueA = value; }
	virtual void SetHeight(double height) { ZoneRecord().height = height; }
	virtual void SetValueB(double value) { ZoneRecord().valueB = value; }
	virtual void SetFirstPosition(const CadPoint& point);
	virtual void SetSecondPosition(const CadPoint& point);
	// At most 31 and 255 bytes of whole characters and the terminator.
	virtual void SetShortText(const String& text);
	virtual void SetLongText(const String& text);
	// Rereads the host's record (no memo) and takes it; the memo flag is then set. The host's answer.
	virtual bool Refresh();

	// The stamp of a zone category: the zone-stamp part named by the category's stamp name in the
	// project's library; an empty key when the attribute is no zone category.
	static ComponentRove FindStamp(const AttributeRove& category);

	const ZoneElementRecord& ZoneRecord() const { return reinterpret_cast<const ZoneElementRecord&>(record); }
	ZoneElementRecord& ZoneRecord() { return reinterpret_cast<ZoneElementRecord&>(record); }

private:
	void TakeRecord(const ElementRecord& source);
	// The host's default zone record (no memo), memo flag set.
	void ReadDefaults();
	double Quantity(std::size_t byte) const;

	ElementRecord record;
};

}  // namespace morvanix
