/*
 * Builds element links from an index or a host head, and writes them back into a head. The
 * database is stored as plain values taken from the drawing, so a link holds no pointer to it and
 * stays usable after the drawing is deleted.
 */
#include "framework/model/ElementRove.h"

#include <cstring>

#include "framework/model/Drawing.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

DatabaseRef DatabaseRef::Of(const Drawing* drawing)
{
	if (drawing == nullptr)
		return DatabaseRef();
	const DatabaseId id = drawing->GetDatabaseId();
	return DatabaseRef(drawing->GetDatabaseType(), id.index, id.id);
}

ElementRove::ElementRove(Int32 index, element_id type, const Drawing* drawing, UInt32 variation)
	: type_(type), variation_(variation), index_(index), database_(DatabaseRef::Of(drawing))
{
}

ElementRove::ElementRove(const ElementHeadRecord& head, const Drawing* drawing)
	: type_(static_cast<UInt8>(head.typeID)),
	  variation_(head.variation),
	  index_(head.index),
	  database_(DatabaseRef::Of(drawing))
{
	static_assert(sizeof(guid_) == sizeof(head.guid), "a GUID is 16 bytes");
	std::memcpy(static_cast<void*>(&guid_), head.guid, sizeof head.guid);
}

ElementRove* ElementRove::Clone() const
{
	return new ElementRove(*this);
}

void ElementRove::GetElemHead(ElementHeadRecord& head) const
{
	// Clears the whole head, so the fields not set below, the variation word among them, go out as
	// zero.
	head = ElementHeadRecord{};
	head.typeID = type_.typeID;
	head.index = index_;
	std::memcpy(head.guid, static_cast<const void*>(&guid_), sizeof head.guid);
}

UInt32 ElementRove::GetNeigID()
{
	// Looked up once and kept; 0 means not yet known, so a type without a kind is looked up again
	// on each call.
	if (neigID_ == 0 && !type_.IsEmpty())
		neigID_ = NeigIDOfType(type_.typeID);
	return neigID_;
}

UInt32 ElementRove::NeigIDOfType(UInt8 typeID)
{
	// Neighbour kinds of the element types 0-31; 0 where a type has none.
	static const UInt8 kinds[32] = {0,  1,  5,  6,  10, 12, 13, 14, 15, 17, 21, 27, 28, 29, 31, 32,
									33, 34, 38, 40, 0,  44, 46, 48, 50, 51, 53, 0,  0,  55, 0,  57};
	// Type 4 gives 10, type 20 gives 0, and type 32 or above gives 0 without reading past the
	// table.
	return typeID < 32 ? kinds[typeID] : 0;
}

}  // namespace morvanix
