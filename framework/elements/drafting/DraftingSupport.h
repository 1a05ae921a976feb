// What the drafting wrappers share: attribute wrappers of record indices, texts of fixed record
// buffers, the host's defaults of a record, one measured value, and the memo parts' route back
// through their owner.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

#include "framework/core/text/String.h"
#include "framework/core/text/FieldText.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementEdit.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {
namespace drafting {

inline bool MainRole(Int32 role)
{
	return role == 0 || role == 1;
}

inline Pen PenOf(Int32 index)
{
	return Pen(AttributeRove(static_cast<Int16>(index), AttributeType::Pen, nullptr));
}

inline LineStyle LineStyleOf(Int32 index)
{
	return LineStyle(AttributeRove(static_cast<Int16>(index), AttributeType::LineType, nullptr));
}

// The host's record for the element (its defaults for a new one) over the first size bytes of the
// embedded record. A failed read copies nothing: the zeroed buffer it leaves would wipe the record.
inline bool LoadHostRecord(Element& element, ElementRecord& record, std::size_t size)
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	std::memset(static_cast<void*>(filled.get()), 0, sizeof *filled);
	if (!element.GetHostElement(*filled, nullptr))
		return false;
	std::memcpy(static_cast<void*>(&record), filled.get(), size);
	return true;
}

// The double at that byte of the host's quantity record of the element, asked for alone; 0.0 when
// the host fills nothing.
inline double MeasuredValue(const ElementRove& link, std::size_t offset)
{
	ElementEdit edit;
	edit.SetFlag(edit.GetMask().bytes + offset);
	edit.Apply(link);
	return edit.GetDouble(offset);
}

// A memo part's load through its owning wrapper; a store made on the way is handed back.
inline void LoadThrough(Element& element, UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(element, mask, temporary);
}

}  // namespace drafting
}  // namespace morvanix
