// The element wrapper pattern, written once: the factory every wrapper class registers, the new
// host record it hands out, and the loading and storing of its memo parts in its order of memo
// bases. Each wrapper's own operations forward to these.
#pragma once

#include <initializer_list>

#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class Memo;
class PolygonMemo;

class ElementPattern {
public:
	// One memo part of a wrapper and its bit of the memo-part mask.
	struct Part {
		Memo* memo;
		UInt32 bit;
	};
	using Parts = std::initializer_list<Part>;

	// A new W of the record and link when the record's type id is typeID; null (and nothing made)
	// otherwise.
	template <class W>
	static Element* Create(const ElementRecord& record, const ElementRove& rove, UInt8 typeID)
	{
		if (record.head.typeID != typeID)
			return nullptr;
		return new W(record, rove);
	}
	// The same for the classes told apart by a kind word of their record: the link carries the type
	// id with variation 0; null for another type or kind.
	template <class W>
	static Element* CreateOfKind(const ElementRecord& record, const ElementRove& rove, UInt8 typeID, Int32 kindWord,
								 Int32 kind)
	{
		if (record.head.typeID != typeID || kindWord != kind)
			return nullptr;
		ElementRove link(rove);
		link.SetTypeID(element_id(typeID, 0));
		link.SetVariation(0);
		return new W(record, link);
	}

	// A new record (the caller's) holding the embedded one, its head from the link; a polygon part
	// then brings the record's polygon header in line.
	static ElementRecord* NewHostRecord(const Element& element, const ElementRecord& embedded,
										PolygonMemo* polygon = nullptr);
	// Reads the parts of the mask (outside creation from a memo, also every part not loaded or
	// without data) from the store; without a store, from the element's memo in its drawing (the
	// store made is handed back, the caller's); with none to be had, the parts are marked loaded.
	static void LoadMemo(Element& element, UInt32 mask, ElementMemoStore*& store, Parts parts);
	// A new memo block (the caller's) with every part written, in order, and the bits of the parts
	// holding data in mask; null and mask 0 as soon as one part fails to write.
	static ElementMemoRecord* StoreMemo(UInt32& mask, Parts parts);
};

}  // namespace morvanix
