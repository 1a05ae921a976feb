/*
 * Turns a list of element links into handles of host records, in list order, and searches the
 * list. Both conversions share RecordsOf and differ only in the record type and the link method
 * that fills it. The handle is not freed here; it passes to the caller.
 */
#include "framework/model/elements/ElemRefList.h"

#include <cstring>

#include "framework/core/memory/Memory.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

namespace {

// One record per link, each filled by fill(link, record) from a zeroed start.
template <typename Record, typename Fill>
GSHandle RecordsOf(const ElemRefList& list, Fill fill)
{
	GSHandle handle = MemAllocHandle(static_cast<GSSize>(list.GetCount() * sizeof(Record)));
	GSSize at = 0;
	for (const ElementRove* link : list) {
		Record record;
		std::memset(&record, 0, sizeof record);
		fill(*link, record);
		// The handle is dereferenced anew for each record, so no block address is held across a
		// fill call.
		std::memcpy(*handle + at, &record, sizeof record);
		at += static_cast<GSSize>(sizeof record);
	}
	return handle;
}

}  // namespace

GSHandle ElemRefList::ToHeadHandle(bool owner) const
{
	return RecordsOf<ElementHeadRecord>(
		*this, [owner](const ElementRove& link, ElementHeadRecord& head) { link.MakeElemHead(head, owner); });
}

GSHandle ElemRefList::ToNeigHandle(bool owner) const
{
	return RecordsOf<ElementNeigRecord>(
		*this, [owner](const ElementRove& link, ElementNeigRecord& neig) { link.GetNeig(neig, owner); });
}

bool ElemRefList::Contains(const ElementRove& link) const
{
	// A linear search using the link's own equality; an empty list gives false.
	for (const ElementRove* entry : *this) {
		if (*entry == link)
			return true;
	}
	return false;
}

}  // namespace morvanix
