// A host city: a place given by two angles, kept by the host in whole minutes, and a third value.
// A loaded city holds whole units (the minutes divided by 60, the fraction dropped); the setters keep
// the exact value in the object. A missing city reads as an unbound default.
#pragma once

#include "framework/model/attributes/RecordAttribute.h"

namespace morvanix {

class City : public RecordAttribute<HostCityRecord> {
public:
	explicit City(const AttributeRove& link);
	City();
	City(const HostAttributeRecord& record, const AttributeRove& link);
	City(const City& other);
	City& operator=(const City& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::City; }

	double GetAngleA() const;
	double GetAngleB() const;
	// Keeps the value; the record takes it times 60, truncated toward zero (clamped to 16 bits).
	void SetAngleA(double angle);
	void SetAngleB(double angle);
	Int16 GetValueC() const;
	void SetValueC(Int16 value);

	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);

protected:
	void SetDefaults(HostCityRecord& record) override;
	void Loaded() override;

private:
	void ReadAngles();

	double angleA = 0.0;
	double angleB = 0.0;
};

}  // namespace morvanix
