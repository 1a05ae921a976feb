// A host pen: a colour and a width. A missing pen reads 0.1 wide.
#pragma once

#include "framework/model/attributes/RecordAttribute.h"

namespace morvanix {

class CadColour;

class Pen : public RecordAttribute<HostPenRecord> {
public:
	explicit Pen(const AttributeRove& link);
	Pen();
	Pen(const HostAttributeRecord& record, const AttributeRove& link);
	Pen(const Pen& other);
	Pen& operator=(const Pen& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::Pen; }

	CadColour GetColour() const;
	// Red in bits 16-23, green 8-15, blue 0-7, each channel times 255, truncated.
	UInt32 GetColourRGB() const;
	double GetWidth() const;
	void SetColour(const CadColour& colour);
	// Each byte divided by 255.
	void SetColourRGB(UInt32 value);
	void SetWidth(double width);

	bool operator==(const Pen& other) const { return GetIndex() == other.GetIndex(); }
	bool operator!=(const Pen& other) const { return !(*this == other); }

	// The factory: a pen for a pen record, else null.
	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);

protected:
	void SetDefaults(HostPenRecord& record) override;
};

}  // namespace morvanix
