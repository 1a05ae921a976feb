// A host composite structure and its make-up (cores and edges) as a memo part, written into and
// read from the attribute's host definitions. Element records refer to a composite by its index
// negated, which GetIndex answers.
#pragma once

#include "framework/elements/drafting/ConstructionMemo.h"
#include "framework/model/attributes/Pattern.h"
#include "framework/model/attributes/RecordAttribute.h"

namespace morvanix {

class Composite : public RecordAttribute<HostCompositeRecord>, public Pattern, public ConstructionMemo {
public:
	explicit Composite(const AttributeRove& link);
	Composite();
	Composite(const HostAttributeRecord& record, const AttributeRove& link);
	// The make-up is copied too.
	Composite(const Composite& other);
	Composite& operator=(const Composite& other);

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::Composite; }
	// The index negated.
	Int32 GetIndex() const override;
	const AttributeRove& GetRove() const override;
	String GetName() const override;
	// The make-up written into new definitions; null when there is none to write.
	AttributeMemoRecord* MakeHostDefinitions() override;
	// Loads the record, then, when forced (flag 4, added for a part not loaded or without content),
	// the make-up from the store, else from the database's definitions; without any the part is
	// loaded empty.
	void LoadFrom(UInt32 flags, MemoStore*& temporary) override;

	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);
};

}  // namespace morvanix
