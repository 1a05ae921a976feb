// A host line type.
#pragma once

#include "framework/model/attributes/RecordAttribute.h"

namespace morvanix {

// Wraps the host's line type record and adds comparison to what the attribute base gives. A style
// can be reached by link, index or name, or be built from a host record through Create.
class LineStyle : public RecordAttribute<HostLineTypeRecord> {
public:
	explicit LineStyle(const AttributeRove& link);
	explicit LineStyle(Int16 index);
	explicit LineStyle(const String& name);
	LineStyle();
	LineStyle(const HostAttributeRecord& record, const AttributeRove& link);
	LineStyle(const LineStyle& other);
	LineStyle& operator=(const LineStyle& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::LineType; }

	// Only the index counts: two wrappers of index 3 are equal even if their records differ.
	bool operator==(const LineStyle& other) const { return GetIndex() == other.GetIndex(); }
	bool operator!=(const LineStyle& other) const { return !(*this == other); }

	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);
};

}  // namespace morvanix
