// The wrapper of a host group (element type 28): its name and two values; the group's own bytes
// are its memo part.
#pragma once

#include "framework/elements/drafting/GroupMemo.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class Group : public Element, public GroupMemo {
public:
	static constexpr UInt8 TypeID = 28;

	// A new group of the host's defaults.
	Group();
	Group(const ElementRecord& record, const ElementRove& rove);
	Group(const Group& other);
	~Group() override;

	// The factory: a Group for a record of type 28, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Group(*this); }
	// Memo flag: the memo holds a handle.
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;

	virtual String GetName() const;
	virtual Int32 GetValueA() const { return GetGroupRecord().valueA; }
	virtual Int32 GetValueB() const { return GetGroupRecord().valueB; }
	// Cut to 31 bytes of whole characters and the terminator.
	virtual void SetName(const String& name);
	virtual Int32 SetValueA(Int32 value) { return GroupRecord().valueA = value; }
	virtual Int32 SetValueB(Int32 value) { return GroupRecord().valueB = value; }
	// The host's defaults, memo flag cleared.
	virtual void LoadDefaults();

	// Both elements lie on the same drawing and their heads name the same group.
	bool IsSameGroup(const Element& other) const;

	const GroupElementRecord& GetGroupRecord() const { return reinterpret_cast<const GroupElementRecord&>(record); }
	GroupElementRecord& GroupRecord() { return reinterpret_cast<GroupElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
