// A host font.
#pragma once

#include "framework/model/attributes/RecordAttribute.h"

namespace morvanix {

class Font : public RecordAttribute<HostFontRecord> {
public:
	explicit Font(const AttributeRove& link);
	// Only the link is found by name: a name the host does not know leaves an unbound font.
	explicit Font(const String& name);
	Font();
	Font(const HostAttributeRecord& record, const AttributeRove& link);
	Font(const Font& other);
	Font& operator=(const Font& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::Font; }

	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);
};

}  // namespace morvanix
