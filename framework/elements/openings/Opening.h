// The common wrapper of the library-part elements that cut an opening into a host element
// (windows and doors through Joinery, skylights): the fields every opening's host record shares
// after its head — pens, line type, material, fill, width, height, ID, the placed part's index,
// a linked element and seven flags. It reaches them only through GetOpeningRecord, which each
// concrete wrapper answers from its own embedded record.
#pragma once

#include "framework/elements/component/ComponentElem.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "platform/api/JoineryRecords.h"

namespace morvanix {

class Opening : public ComponentElem, public IFCMemo {
public:
	Opening(const ElementRove& rove, const ComponentRove& component);
	Opening(const ElementRecord& record, const ElementRove& rove, const ComponentRove& component);
	Opening(const Opening& other) = default;
	~Opening() override;

	String GetID() const override;
	// Whole characters only, at most 15 bytes, then the terminator.
	void SetID(const String& id) override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	// Roles 0, 1 and 3: a new fill (the caller's) when there is one; else null.
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	// Roles 0 and 3, a fill of index 1 or more (the field holds no composite).
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	double GetHeight() override { return GetOpeningHeight(); }
	// An opening is placed by its owner element: these do nothing.
	void SetFrom(const CadPoint&) override {}
	void SetElevation(double, bool) override {}
	bool IsFlagC() const override { return GetOpeningRecord().flagC != 0; }
	void SetFlagC(bool on) override { GetOpeningRecord().flagC = on ? 1 : 0; }
	// Writes the part's index into the record, then adopts the part.
	bool SetComponent(const ComponentRove& component, bool full, bool reload) override;

	// The element whose GUID the record holds, in this element's drawing.
	virtual ElementRove GetLinkedElement() const;
	virtual bool IsFlagA() const { return GetOpeningRecord().flagA != 0; }
	virtual bool IsFlagB() const { return GetOpeningRecord().flagB != 0; }
	virtual void SetLinkedElement(const ElementRove& link);
	virtual void SetFlagA(bool on) { GetOpeningRecord().flagA = on ? 1 : 0; }
	virtual void SetFlagB(bool on) { GetOpeningRecord().flagB = on ? 1 : 0; }
	virtual bool IsFlagG() const { return GetOpeningRecord().flagG != 0; }
	virtual void SetFlagG(bool on) { GetOpeningRecord().flagG = on ? 1 : 0; }
	virtual double GetOpeningWidth() const { return GetOpeningRecord().width; }
	virtual double GetOpeningHeight() const { return GetOpeningRecord().height; }
	virtual bool IsFlagE() const { return GetOpeningRecord().flagE != 0; }
	virtual bool IsFlagD() const { return GetOpeningRecord().flagD != 0; }
	virtual double GetQuantity13Again() const { return GetMeasure13(); }
	virtual double GetQuantityA() const { return 0.0; }
	virtual double GetQuantityB() const { return 0.0; }
	virtual void SetOpeningWidth(double width) { GetOpeningRecord().width = width; }
	virtual void SetOpeningHeight(double height) { GetOpeningRecord().height = height; }
	virtual void SetFlagE(bool on) { GetOpeningRecord().flagE = on ? 1 : 0; }
	virtual void SetFlagD(bool on) { GetOpeningRecord().flagD = on ? 1 : 0; }
	virtual const OpeningRecord& GetOpeningRecord() const = 0;
	virtual OpeningRecord& GetOpeningRecord() = 0;
	// Flag F has no accessor of its own; the wall edge reads it.
	bool IsFlagF() const { return GetOpeningRecord().flagF != 0; }
};

}  // namespace morvanix
