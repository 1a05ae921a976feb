/*
 * Keeps a text element as a full host record, filled only in its leading TextElementRecord::Size
 * bytes, plus a text memo for its content. Pens, styles and positions are read and written
 * directly in the record. The content arrives later: LoadFrom goes through the element pattern to
 * LoadMemo, which fetches a memo store if it was given none. For writing, NewHostRecord supplies
 * the record and StoreMemo the memo block, and the record's memo flag has to agree with the state
 * of the content.
 */
#include "framework/elements/annotation/Text.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

bool TakesRole(Int32 role)
{
	return role == 0 || role == 1;
}

}  // namespace

Text::Text(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(source);
}

Text::Text(const String& content)
	: Element(ElementRove(0, element_id(TypeID), nullptr)), TextMemo(content)
{
	// RefreshRecord leaves the record untouched when the host read fails, so it needs a zeroed one
	// to start from.
	std::memset(&record, 0, sizeof record);
	RefreshRecord();
}

Text::Text(const Text& other) : Element(other), TextMemo(other), record(other.record) {}

Text::~Text() = default;

Element* Text::Create(const ElementRecord& source, const ElementRove& rove)
{
	return source.head.typeID == TypeID ? new Text(source, rove) : nullptr;
}

void Text::TakeRecord(const ElementRecord& source)
{
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &source, TextElementRecord::Size);
}

void Text::RefreshRecord()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read leaves the record as it was rather than zeroed.
	if (GetHostElement(*filled, nullptr))
		TakeRecord(*filled);
	// The content lives in the memo base, so the flag is not kept here; NewHostRecord sets it anew
	// from the content.
	record.head.memoFlag = 0;
	SetFrom(CadPoint(0.0, 0.0, 0.0));
}

Pen Text::GetPen(Int32 role) const
{
	if (!TakesRole(role))
		return Element::GetPen(role);
	return Pen(AttributeRove(TextRecord().pen, AttributeType::Pen, nullptr));
}

void Text::SetPen(const Pen& pen, Int32 role)
{
	if (TakesRole(role))
		TextRecord().pen = static_cast<Int16>(pen.GetIndex());
}

CadPoint Text::GetReferencePoint() const
{
	return CadPoint(TextRecord().x, TextRecord().y, 0.0);
}

void Text::SetFrom(const CadPoint& point)
{
	TextRecord().x = point.GetX();
	TextRecord().y = point.GetY();
}

ElementRecord* Text::NewHostRecord() const
{
	ElementRecord* made = ElementPattern::NewHostRecord(*this, record, TextElementRecord::Size);
	// The host keeps memo data only for a record whose memo flag says it has some: a text carries
	// its content there, so the flag follows the content (read first when it never was).
	// A text the host could not hand out keeps the flag: the memo is the host's still.
	const bool empty = const_cast<Text*>(this)->GetText().IsEmpty();
	// IsUnread is asked after GetText, because that call may be the read that fails and sets the
	// mark. A text read as "A" gives 1, one read as empty gives 0, and an unread one gives 1.
	made->head.memoFlag = (IsUnread() || !empty) ? 1 : 0;
	return made;
}

void Text::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	if (store == nullptr) {
		store = ElementPattern::FetchMemo(*this, mask);
		if (store == nullptr) {
			// TextMask is passed instead of the caller's mask, so the text part is settled even
			// when its bits were not asked for.
			ElementPattern::NoMemo(*this, TextMask, {{static_cast<TextMemo*>(this), TextMask}});
			return;
		}
	}
	ElementPattern::ReadParts(mask, *store, {{static_cast<TextMemo*>(this), TextMask}});
}

void Text::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* Text::StoreMemo(UInt32& mask)
{
	// The mask follows the content handle in the written block: ContentMask when that handle is
	// set, otherwise 0.
	return ElementPattern::StoreMemo(mask, {{static_cast<TextMemo*>(this), ContentMask}}, [](ElementMemoStore& store) {
		return store.GetMemo()->fields[MemoField(TextContentMemoByte)] != nullptr ? ContentMask : 0u;
	});
}

TextStyle* Text::GetTextStyle(Int32 role) const
{
	if (!TakesRole(role))
		return nullptr;
	const TextElementRecord& text = TextRecord();
	TextStyle* style = new TextStyle(Font(AttributeRove(text.font, AttributeType::Font, nullptr)),
									 Pen(AttributeRove(text.pen, AttributeType::Pen, nullptr)));
	style->styleBits = text.styleBits;
	style->anchor = text.anchor;
	style->justification = text.justification;
	style->size = text.size;
	style->spacing = text.spacing;
	return style;
}

void Text::SetTextStyle(const TextStyle& style, Int32 role)
{
	if (!TakesRole(role))
		return;
	TextElementRecord& text = TextRecord();
	text.font = static_cast<Int16>(style.GetFont().GetIndex());
	// SetPen writes this same field, so applying a style also changes what GetPen returns.
	text.pen = static_cast<Int16>(style.GetPen().GetIndex());
	text.styleBits = style.styleBits;
	text.anchor = style.anchor;
	text.justification = style.justification;
	text.size = style.size;
	text.spacing = style.spacing;
}

}  // namespace morvanix
