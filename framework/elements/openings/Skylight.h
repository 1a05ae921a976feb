// The wrapper of a host skylight (element type 44): an opening placing a skylight part (library
// kind 13) into a roof. Its record keeps, after the opening's common part, the owner roof, three
// values, an anchor point and two lengths, which this system reads and writes only.
#pragma once

#include "framework/elements/openings/Opening.h"
#include "platform/api/JoineryRecords.h"

namespace morvanix {

class Shelter;

class Skylight : public Opening {
public:
	static constexpr UInt8 TypeID = 44;
	static constexpr UInt32 PartKind = 13;

	// Takes the record's leading part (272 bytes); the record's part in the host's current library.
	Skylight(const ElementRecord& record, const ElementRove& rove);
	Skylight(const Skylight& other);
	~Skylight() override;

	// A Skylight for a record of type 44, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Skylight(*this); }
	const OpeningRecord& GetOpeningRecord() const override { return SkylightRecord().opening; }
	OpeningRecord& GetOpeningRecord() override { return SkylightRecord().opening; }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	// A zeroed full record with the leading part, its head from the link (the caller's).
	ElementRecord* NewHostRecord() const override;
	// Host quantities, asked each time; 14 is 13.
	double GetMeasure13() const override;
	double GetMeasure14() const override { return GetMeasure13(); }
	double GetMeasure17() const override;
	ElementRove GetOwnerRove() const override { return GetRoofRove(); }

	// The owner roof's link, in this element's drawing.
	virtual ElementRove GetRoofRove() const;
	// The owner roof (the caller's), or null when it cannot be had or is no roof.
	virtual Shelter* GetOwnerRoof() const;
	virtual Int32 GetSkylightValue1() const { return SkylightRecord().values[0]; }
	virtual Int32 GetSkylightValue2() const { return SkylightRecord().values[1]; }
	virtual Int32 GetSkylightValue3() const { return SkylightRecord().values[2]; }
	virtual CadPoint GetAnchor() const;
	virtual double GetSkylightLength1() const { return SkylightRecord().lengths[0]; }
	virtual double GetSkylightLength2() const { return SkylightRecord().lengths[1]; }
	virtual void SetRoofRove(const ElementRove& link);
	virtual void SetSkylightValue1(Int32 value) { SkylightRecord().values[0] = value; }
	virtual void SetSkylightValue2(Int32 value) { SkylightRecord().values[1] = value; }
	virtual void SetSkylightValue3(Int32 value) { SkylightRecord().values[2] = value; }
	virtual void SetAnchor(const CadPoint& point);
	virtual void SetSkylightLength1(double length) { SkylightRecord().lengths[0] = length; }
	virtual void SetSkylightLength2(double length) { SkylightRecord().lengths[1] = length; }

	const SkylightElementRecord& SkylightRecord() const
	{
		return reinterpret_cast<const SkylightElementRecord&>(record);
	}
	SkylightElementRecord& SkylightRecord() { return reinterpret_cast<SkylightElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
