// The wrapper of a host text block (element type 15): the first 280 bytes of its host record
// (pen, style, font, anchor, justification, size, spacing, location, width, height and two
// values) and its content, paragraphs and runs through its text memo.
#pragma once

#include "framework/model/elements/Element.h"
#include "framework/model/text/TextMemo.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/TextRecords.h"

namespace morvanix {

class Text : public Element, public TextMemo {
public:
	static constexpr UInt8 TypeID = 15;

	// The record's first 280 bytes; the memo is read when first asked for.
	Text(const ElementRecord& record, const ElementRove& rove);
	// A new text of the content: the record the host fills for a new text, at (0, 0).
	explicit Text(const String& content);
	Text(const Text& other);
	~Text() override;

	// The factory: a Text for a record of type 15, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Text(*this); }
	// Roles 0 and 1: the pen of the record; other roles pen 0, and nothing is set.
	Pen GetPen(Int32 role) const override;
	void SetPen(const Pen& pen, Int32 role) override;
	CadPoint GetReferencePoint() const override;
	double GetHeight() override { return TextRecord().height; }
	double GetWidth() override { return TextRecord().width; }
	void SetFrom(const CadPoint& point) override;
	// A zeroed 2832-byte record holding the text record, its head from the link.
	ElementRecord* NewHostRecord() const override;
	// With the text parts in the mask, the text memo from the store, which is made from the
	// element's host memo when none is given (the caller then owns it).
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// A new memo block with the content (0x80) and paragraphs, or null for an empty content.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// Roles 0 and 1: a new style of the record's font, pen, bits, anchor, justification, size and
	// spacing (owned by the caller); none for other roles.
	TextStyle* GetTextStyle(Int32 role) const override;
	// Roles 0 and 1: the style into the record; nothing for other roles.
	void SetTextStyle(const TextStyle& style, Int32 role) override;
	using Element::SetTextStyle;
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;

	virtual bool IsFlagged() const { return TextRecord().flag != 0; }
	virtual Int32 GetValue() const { return TextRecord().value; }
	virtual void SetValue(Int32 value) { TextRecord().value = value; }
	virtual void SetWidth(double width) { TextRecord().width = width; }
	virtual void SetHeight(double height) { TextRecord().height = height; }
	// The record the host fills for the link, the head's memo flag cleared, at (0, 0).
	virtual void RefreshRecord();

	const TextElementRecord& TextRecord() const { return reinterpret_cast<const TextElementRecord&>(record); }
	TextElementRecord& TextRecord() { return reinterpret_cast<TextElementRecord&>(record); }

private:
	// Takes the first 280 bytes of the host record; the rest stays zero.
	void TakeRecord(const ElementRecord& source);

	// A full record, of which only the text's 280 bytes are ever filled.
	ElementRecord record;
};

}  // namespace morvanix
