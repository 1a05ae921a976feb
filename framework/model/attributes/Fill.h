// A host fill type.
#pragma once

#include "framework/model/attributes/Pattern.h"
#include "framework/model/attributes/RecordAttribute.h"

namespace morvanix {

// Joins the host's fill record to the Pattern interface, so code that holds a Pattern can read
// index, link and name without knowing it has a fill. Copies go through Clone, and Create builds
// one from a host record.
class Fill : public RecordAttribute<HostFillRecord>, public Pattern {
public:
	explicit Fill(const AttributeRove& link);
	explicit Fill(const String& name);
	Fill();
	Fill(const HostAttributeRecord& record, const AttributeRove& link);
	Fill(const Fill& other);
	Fill& operator=(const Fill& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::Fill; }
	Int32 GetIndex() const override;
	const AttributeRove& GetRove() const override;
	String GetName() const override;

	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);
};

}  // namespace morvanix
