#include "framework/elements/drafting/Group.h"

#include <cstring>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/model/drawings/Drawing.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace drafting;

Group::Group() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadDefaults();
}

Group::Group(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

Group::Group(const Group& other) : Element(other), GroupMemo(other), record(other.record) {}

Group::~Group() = default;

Element* Group::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Group>(source, rove, TypeID);
}

String Group::GetName() const
{
	return FieldText(GetGroupRecord().name, sizeof GetGroupRecord().name);
}

void Group::SetName(const String& name)
{
	name.CopyTo(GroupRecord().name, static_cast<Int32>(sizeof GroupRecord().name));
}

void Group::LoadDefaults()
{
	LoadHostRecord(*this, record, sizeof(GroupElementRecord));
	record.head.memoFlag = 0;
}

bool Group::IsSameGroup(const Element& other) const
{
	const Drawing* mine = GetDrawing();
	const Drawing* theirs = other.GetDrawing();
	if (mine == nullptr || theirs == nullptr || DatabaseRef::Of(mine) != DatabaseRef::Of(theirs))
		return false;
	const GS::Guid a = GetGroupGuid();
	const GS::Guid b = other.GetGroupGuid();
	return std::memcmp(&a, &b, sizeof a) == 0;
}

ElementRecord* Group::NewHostRecord() const
{
	// The flag tells whether memo data belongs to the record: the bytes are read before they are
	// looked at, so a group never read keeps the ones the host holds.
	auto* self = const_cast<Group*>(this);
	self->GroupMemo::EnsureLoaded(GroupMemo::MemoMask);
	ElementRecord* made = ElementPattern::NewHostRecord(*this, record);
	// Bytes the host could not hand out keep the flag: the memo is the host's still.
	made->head.memoFlag = (IsUnread() || HoldsHandle()) ? 1 : 0;
	return made;
}

void Group::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<GroupMemo*>(this), GroupMemo::MemoMask}});
}

ElementMemoRecord* Group::StoreMemo(UInt32& mask)
{
	ElementMemoRecord* block = ElementPattern::StoreMemo(mask, {{static_cast<GroupMemo*>(this), GroupMemo::MemoMask}});
	// The part always answers; the mask names it only when a handle was written.
	if (block != nullptr && block->fields[MemoField(56)] == nullptr)
		mask = 0;
	return block;
}

void Group::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	LoadThrough(*this, mask, temporary);
}

}  // namespace morvanix
