// The element wrapper pattern, written once: the factory every wrapper class registers, the new
// host record it hands out, and the loading and storing of its memo parts in its order of memo
// bases. Each wrapper's own operations forward to these.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>

#include "framework/model/attributes/Pen.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class CadPolygon;
class Memo;
class MemoStore;
class Pattern;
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
	// The same of the embedded record's first size bytes only, the rest zero.
	static ElementRecord* NewHostRecord(const Element& element, const ElementRecord& embedded, std::size_t size);
	// Reads the parts of the mask (outside creation from a memo, also every part not loaded or
	// without data) from the store; without a store, from the element's memo in its drawing (the
	// store made is handed back, the caller's); with none to be had, as NoMemo says.
	static void LoadMemo(Element& element, UInt32 mask, ElementMemoStore*& store, Parts parts);
	// Whether the element stands for one of the host database: its link names an element (an index
	// or a GUID) of a drawing. Only such an element has a memo to read.
	static bool IsPlaced(const Element& element);
	// No memo could be had for the parts of the mask. An element not in the host database has none:
	// its parts count as loaded. A placed element's stay unloaded and unread, so that a store
	// refuses them and the next use reads again.
	static void NoMemo(const Element& element, UInt32 mask, Parts parts);
	// The parts of the mask read from the store, read again as far as the unread mark goes.
	static void ReadParts(UInt32 mask, MemoStore& store, Parts parts);
	// Whether a part could not be read from the host.
	static bool AnyUnread(Parts parts);
	// A new store (the caller's) over the parts of the mask of the element's memo in its drawing;
	// null without a drawing or a memo.
	static ElementMemoStore* FetchMemo(const Element& element, UInt32 mask);
	// A new memo block (the caller's) with every part written, in order, and the bits of the parts
	// holding data in mask; null and mask 0 as soon as one part fails to write, or when a part could
	// not be read from the host.
	static ElementMemoRecord* StoreMemo(UInt32& mask, Parts parts);
	// The same, the mask read from the written block's handles instead.
	static ElementMemoRecord* StoreMemo(UInt32& mask, Parts parts, const std::function<UInt32(ElementMemoStore&)>& written);
	// A memo part's load through its wrapper's LoadMemo; the store made on the way is handed back
	// (the caller's).
	static void LoadThrough(Element& element, UInt32 mask, MemoStore*& temporary);
	// The wrapper's LoadMemo of the parts from the store (null: from its memo in its drawing), the
	// store then deleted, as is one made on the way.
	static void LoadAndRelease(Element& element, UInt32 mask, ElementMemoStore* store);

	// A record's signed structure index as a new pattern (the caller's): a composite of the
	// negated index below 0, a fill above 0, null at 0.
	static Pattern* StructureOf(Int16 structure);
	// A fill index as a new fill (the caller's); null at 0.
	static Pattern* FillOf(Int16 fill);

	// The four pens most wrappers keep by role. Read: roles 0 and 1 the element's own pen, 9, 10
	// and 11 the other three, index 0 for the rest. Written: role 0 all four, 1 the element's own,
	// 9 the second, 5 and 10 the third, 7 and 11 the fourth; other roles nothing.
	static Pen GetFourPens(Int16 own, Int16 ninth, Int16 tenth, Int16 eleventh, Int32 role);
	static void SetFourPens(Int16& own, Int16& ninth, Int16& tenth, Int16& eleventh, const Pen& pen, Int32 role);

	// The number a record field that holds only a fill takes from the pattern: its attribute link's
	// index. False for a composite, which such a field would read back as the fill of its number.
	static bool FillNumber(const Pattern& pattern, Int16& number);

	// The areas and the 2D perimeters of the polygon's sub-polygons (its holes), added up; 0 without
	// a polygon or a sub-polygon.
	static double HoleArea(const CadPolygon* polygon);
	static double HolePerimeter(const CadPolygon* polygon);
};

}  // namespace morvanix
