// The wrapper of a host group (element type 28): its record with a name and two values. Its memo
// part comes with the element wrappers; until then it writes no memo.
#pragma once

#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class Group : public Element {
public:
	static constexpr UInt8 TypeID = 28;

	Group(const ElementRecord& record, const ElementRove& rove);
	Group(const Group& other) = default;
	~Group() override = default;

	// The factory: a Group for a record of type 28, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Group(*this); }
	ElementRecord* NewHostRecord() const override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	const GroupElementRecord& GetGroupRecord() const { return reinterpret_cast<const GroupElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
