// The wrapper of a placed library-part object (host element type 6): its placement (reference
// point, angle, mirroring, elevation), nominal sizes A and B (absolute or as factors of the part's
// own), pens, line type, material and fill, flags, two element links, and the element made from
// the host tool's defaults for a chosen part. The lamp (type 7) shares its record.
#pragma once

#include "framework/elements/component/ComponentElem.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/ObjectRecords.h"

namespace morvanix {

class Library;

class Object : public ComponentElem, public IFCMemo {
public:
	static constexpr UInt8 TypeID = 6;
	static constexpr UInt32 PartKind = 4;

	// The part of the record's library-part index (kind 4) in the current library.
	Object(const ElementRecord& record, const ElementRove& rove);
	Object(const ElementRecord& record, const ElementRove& rove, const ComponentRove& component);
	Object(const Object& other);
	// New elements of the tool's defaults on the drawing: with no part, a part by key or name, and
	// (with setPart) taking the tool's memo and then the part.
	explicit Object(Drawing* drawing);
	Object(Int32 key, Library* library, Drawing* drawing);
	Object(const String& name, Library* library, Drawing* drawing);
	Object(bool setPart, Int32 key, Library* library, Drawing* drawing);
	~Object() override;

	// An Object for a record of type 6, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Object(*this); }
	ElementRove GetOwnerRove() const override;
	String GetID() const override;
	double GetMeasure15() const override;
	double GetSurfaceArea() override { return GetMeasure15(); }
	double GetMeasure17() const override;
	// At most 15 bytes of whole characters and the terminator.
	void SetID(const String& id) override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	// The A by B box centred on the element's 3D bounds, turned by its angle; null without bounds.
	CadPolygon* GetPolygon() const override;
	void SetFrom(const CadPoint& point) override;
	void SetElevation(double level, bool absolute) override;
	// The host's object settings dialog on the element; true when the user confirmed, and then the
	// record, memo and part are the dialog's. A user who cancels leaves no last error; the host's
	// refusal is one.
	bool OpenSettings() override;
	ElementRecord* NewHostRecord() const override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	bool IsFlagC() const override { return ObjectRecord().flags[2] != 0; }
	// Kinds 4 and 5 (0 counts as 4) of a part whose source is an object's: the part index and the
	// size mode into the record, then the parameters; with resetSizes, the part's nominal sizes.
	bool SetComponent(const ComponentRove& component, bool resetSizes, bool reload) override;
	void SetFlagC(bool on) override { ObjectRecord().flags[2] = on ? 1 : 0; }
	virtual ElementRove GetLinkedElement() const;
	virtual bool IsFlag7() const { return ObjectRecord().flag7 != 0; }
	virtual bool IsFlag1() const { return ObjectRecord().flags[0] != 0; }
	virtual bool IsFlag2() const { return ObjectRecord().flags[1] != 0; }
	virtual bool IsFlag6() const { return ObjectRecord().flags[5] != 0; }
	virtual bool IsVisible(Int32 selector) const;
	virtual bool IsVisible2(Int32 selector) const;
	virtual bool IsVisible3(Int32 selector) const;
	virtual void SetOwnerRove(const ElementRove& owner);
	virtual void SetLinkedElement(const ElementRove& linked);
	virtual void SetFlag7(bool on) { ObjectRecord().flag7 = on ? 1 : 0; }
	virtual void SetFlag1(bool on) { ObjectRecord().flags[0] = on ? 1 : 0; }
	virtual void SetFlag2(bool on) { ObjectRecord().flags[1] = on ? 1 : 0; }
	virtual void SetFlag6(bool on) { ObjectRecord().flags[5] = on ? 1 : 0; }
	// Selectors 0 and 1 only.
	virtual void SetVisible(bool on, Int32 selector);
	virtual void SetVisible2(bool on, Int32 selector);
	virtual void SetVisible3(bool on, Int32 selector);
	// Mirrored objects store their angle turned by half a turn.
	virtual double GetAngle() const;
	virtual CadPoint GetAuxPoint() const;
	virtual Int16 GetAuxValue() const { return ObjectRecord().auxValue; }
	virtual bool IsSizeAbsolute() const { return ObjectRecord().flags[4] != 0; }
	virtual bool IsMirrored() const { return ObjectRecord().flags[3] != 0; }
	virtual Int32 GetLibraryIndex() const { return ObjectRecord().libIndex; }
	virtual void SetAngle(double angle);
	virtual void SetAuxPoint(const CadPoint& point);
	virtual void SetAuxValue(Int16 value) { ObjectRecord().auxValue = value; }
	virtual void SetSizeAbsolute(bool on) { ObjectRecord().flags[4] = on ? 1 : 0; }
	virtual void SetMirrored(bool on) { ObjectRecord().flags[3] = on ? 1 : 0; }
	virtual Int32 ResetAuxPoint();
	virtual bool LoadDefaults();

	// Absolute sizes are the record's; otherwise the record holds factors of the part's sizes.
	double GetA() override;
	double GetB() override;
	// With sizes absolute, the record and the parameter; otherwise the factor, and nothing when the
	// part has no nominal size to divide by.
	void SetA(double value) override;
	void SetB(double value) override;

	const ObjectElementRecord& ObjectRecord() const
	{
		return reinterpret_cast<const ObjectElementRecord&>(record);
	}
	ObjectElementRecord& ObjectRecord() { return reinterpret_cast<ObjectElementRecord&>(record); }

protected:
	// A zero record; the caller loads the defaults.
	Object(const ElementRove& rove, const ComponentRove& component);
	// The tool's default record over the embedded one (memo flag set), then the part index.
	bool TakeDefaults();
	// The memo parts (gables, parameters) of the tool's defaults; then, with setPart, the part.
	void LoadToolMemo(bool setPart, const ComponentRove& part);
	// The memo flag and the part index of a record taken as the tool's defaults.
	void StampDefaults();
	// The defaults' auxiliary point, flag 5, A and B (Object's LoadDefaults after the record).
	void SettleDefaults();
	// LoadDefaults of a new object; without the host's defaults its zeroed record is stamped and
	// settled all the same.
	void NewFromDefaults();
	void TakeRecord(const ElementRecord& source);

	ElementRecord record;
};

// A lamp (host element type 7): an object whose defaults keep the tool's auxiliary point and size
// mode.
class Lamp : public Object {
public:
	static constexpr UInt8 TypeID = 7;
	static constexpr UInt32 PartKind = 5;

	Lamp(const ElementRecord& record, const ElementRove& rove);
	Lamp(const Lamp& other);
	explicit Lamp(Drawing* drawing);
	Lamp(Int32 key, Library* library, Drawing* drawing);
	Lamp(const String& name, Library* library, Drawing* drawing);
	// The tool's memo read too, then (with setPart) the part.
	Lamp(bool setPart, Int32 key, Library* library, Drawing* drawing);
	~Lamp() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Lamp(*this); }
	bool LoadDefaults() override;
};

}  // namespace morvanix
