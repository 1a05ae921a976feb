// The wrapper of a host free-form body element (type 45): its attributes, ID, elevation and side
// flags like the profiled elements', IFC data, and a memo part holding its bodies and finishes.
#pragma once

#include "framework/elements/ifc/IFCMemo.h"
#include "framework/elements/shapes/BodyMemo.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/ProfileRecords.h"

namespace morvanix {

class FreeForm : public Element, public BodyMemo, public IFCMemo {
public:
	static constexpr UInt8 TypeID = 45;

	// The host tool's default free form.
	FreeForm();
	FreeForm(const ElementRecord& record, const ElementRove& rove);
	// Shares the bodies and finishes.
	FreeForm(const FreeForm& other);
	~FreeForm() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new FreeForm(*this); }
	String GetID() const override;
	void SetID(const String& id) override;
	double GetMeasure13() const override { return 0.0; }
	double GetMeasure14() const override { return 0.0; }
	double GetMeasure15() const override { return GetQuantity16(); }
	double GetSurfaceArea() override { return GetQuantity16(); }
	double GetMeasure17() const override;
	double GetMeasure22() const override { return 0.0; }
	double GetMeasure23() const override { return 0.0; }
	double GetMeasure24() const override { return 0.0; }
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	// The first corner of the 3D bounds; the origin without them.
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	void SetElevation(double level, bool absolute) override;
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// A new empty memo block and mask 0 (the bodies never reach the host); null when the body memo
	// cannot be written.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;

	// The measured surface (quantity byte 0).
	double GetQuantity16() const;
	virtual bool IsSideFlagged(Int32 side) const;
	virtual bool IsSideFlag2(Int32 side) const;
	virtual bool IsSideFlag3(Int32 side) const;
	virtual void SetSideFlags(bool value, Int32 side);
	virtual void SetSideFlag2(bool value, Int32 side);
	virtual void SetSideFlag3(bool value, Int32 side);
	virtual bool LoadDefaults();

	const FreeFormElementRecord& FormRecord() const
	{
		return reinterpret_cast<const FreeFormElementRecord&>(record);
	}
	FreeFormElementRecord& FormRecord() { return reinterpret_cast<FreeFormElementRecord&>(record); }

private:
	void TakeRecord(const ElementRecord& source);

	ElementRecord record;
};

}  // namespace morvanix
