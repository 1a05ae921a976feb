#include "framework/elements/drafting/Group.h"

#include <cstring>

namespace morvanix {

Group::Group(const ElementRecord& record, const ElementRove& rove) : Element(rove), record(record)
{
}

Element* Group::Create(const ElementRecord& record, const ElementRove& rove)
{
	return record.head.typeID == TypeID ? new Group(record, rove) : nullptr;
}

ElementRecord* Group::NewHostRecord() const
{
	ElementRecord* made = new ElementRecord(record);
	rove.GetElemHeadPart(made->head);
	made->head.memoFlag = 0;
	return made;
}

ElementMemoRecord* Group::StoreMemo(UInt32&)
{
	return nullptr;
}

}  // namespace morvanix
