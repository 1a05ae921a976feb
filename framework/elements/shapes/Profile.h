// The host's profiled elements (type 43): extrusion, sweep and morph, told apart by the kind word
// of their record. They share their attributes, ID and side flags and a profile polygon kept in
// the host memo's polygon part; the three kinds add only their construction and defaults.
#pragma once

#include <memory>

#include "framework/elements/shapes/ProfileMemo.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/ProfileRecords.h"

namespace morvanix {

class Profile : public Element, public ProfileMemo {
public:
	static constexpr UInt8 TypeID = 43;

	Profile(const ElementRecord& record, const ElementRove& rove);
	Profile(const Profile& other);
	~Profile() override;

	String GetID() const override;
	void SetID(const String& id) override;
	double GetMeasure13() const override;
	double GetMeasure14() const override;
	double GetMeasure15() const override;
	// The sum of the three measures above.
	double GetSurfaceArea() override;
	double GetMeasure17() const override;
	Pen GetPen(Int32 role) const override;
	LineStyle GetLineStyle(Int32 role) const override;
	Finish GetFinish(Int32 role) const override;
	Pattern* GetComposite(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	void SetComposite(const Pattern& pattern, Int32 role) override;
	void SetLineStyle(const LineStyle& style, Int32 role) override;
	void SetFinish(const Finish& finish, Int32 role) override;
	// The first corner of the 3D bounds; the origin without them. Without a 3D form the bounds are
	// the host's box, whose own level is taken as it is.
	CadPoint GetReferencePoint() const override;
	double GetBottomLevel(bool absolute) const override;
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// A new memo block with the profile polygon (mask 0x1), or without one and mask 0; null when
	// the polygon fails its check or the host's memo could not be read.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;

	virtual bool IsSideFlagged(Int32 side) const;
	virtual bool IsSideFlag2(Int32 side) const;
	virtual bool IsSideFlag3(Int32 side) const;
	virtual void SetSideFlags(bool value, Int32 side);
	virtual void SetSideFlag2(bool value, Int32 side);
	virtual void SetSideFlag3(bool value, Int32 side);

	Int32 GetKind() const { return ProfileRecord().kind; }
	const ProfileElementRecord& ProfileRecord() const
	{
		return reinterpret_cast<const ProfileElementRecord&>(record);
	}
	ProfileElementRecord& ProfileRecord() { return reinterpret_cast<ProfileElementRecord&>(record); }

protected:
	// A zero record; the kind loads the defaults.
	explicit Profile(const ElementRove& rove);
	void TakeRecord(const ElementRecord& source);
	// The host tool's default element over the embedded record (memo flag set).
	bool TakeDefaults();
	// The 3D form's bounds, else the host's box as it is; null without either.
	std::unique_ptr<Cube> Bounds() const;

	ElementRecord record;
};

class Extrusion : public Profile {
public:
	static constexpr Int32 Kind = 0;
	using Profile::Profile;
	Extrusion();
	Extrusion(const Extrusion& other) = default;
	static Element* Create(const ElementRecord& record, const ElementRove& rove);
	Element* Clone() const override { return new Extrusion(*this); }
	virtual bool LoadDefaults() { return TakeDefaults(); }
};

class Sweep : public Profile {
public:
	static constexpr Int32 Kind = 1;
	using Profile::Profile;
	Sweep();
	Sweep(const Sweep& other) = default;
	static Element* Create(const ElementRecord& record, const ElementRove& rove);
	Element* Clone() const override { return new Sweep(*this); }
	virtual bool LoadDefaults() { return TakeDefaults(); }
};

class Morph : public Profile {
public:
	static constexpr Int32 Kind = 2;
	using Profile::Profile;
	Morph();
	Morph(const Morph& other) = default;
	static Element* Create(const ElementRecord& record, const ElementRove& rove);
	Element* Clone() const override { return new Morph(*this); }
	virtual bool LoadDefaults() { return TakeDefaults(); }
};

}  // namespace morvanix
