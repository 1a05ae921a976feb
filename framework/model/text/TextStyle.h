// A character style of a text: font, pen and its colour, face bits, anchor, justification, size,
// spacing and slant. Shaped like an attribute (its own header gives name and flags) but no host
// attribute stands behind it. It tells the host how to measure a line of its text.
#pragma once

#include "framework/geometry/basics/CadColour.h"
#include "framework/model/attributes/Attribute.h"
#include "framework/model/attributes/Font.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/text/TextBearingElement.h"

struct TextNoteRecord;
struct TextRunRecord;

namespace morvanix {

class TextStyle : public Attribute, public TextBearingElement {
public:
	// The style's own attribute type, beyond the host's 1 to 17.
	static constexpr attribute_id TypeCode = 18;
	// The defaults: left-bottom, 3 mm.
	static constexpr Int32 DefaultAnchor = 6;
	static constexpr double DefaultSize = 0.003;

	// Defaults, colour black.
	TextStyle(const Font& font, const Pen& pen);
	// Pen, font and size of a note; anchor 6, justification 0, spacing 0.003.
	explicit TextStyle(const TextNoteRecord& note);
	// Pen, style bits, font, extra bits and size of a run.
	explicit TextStyle(const TextRunRecord& run);
	// Defaults, then the style bits.
	explicit TextStyle(UInt16 styleBits);
	TextStyle(const TextStyle& other);
	// The attribute part, pen, font, header, both bit fields, anchor, justification, size, spacing
	// and slant (the colour stays).
	TextStyle& operator=(const TextStyle& other);

	TextStyle* Clone() const override;
	attribute_id GetType() const override { return TypeCode; }
	// Null: there is nothing to store.
	HostAttributeRecord* MakeHostRecord() const override { return nullptr; }
	AttributeMemoRecord* MakeHostDefinitions() override { return nullptr; }
	const HostAttributeHeader* GetHeader() const override { return &header; }
	HostAttributeHeader* GetHeader() override { return &header; }

	Int16 GetTextFontIndex() const override;
	Int16 GetTextStyleBits() const override;
	double GetTextSlant() const override { return slant; }
	double GetTextSize() const override { return size; }

	// Zeroed header, default pen and font, black, 3 mm size and spacing, bits 0, anchor 6,
	// justification 0, slant 0.
	void Reset();
	// The pen and, with it, its colour.
	void SetPen(const Pen& value);
	void SetColour(const CadColour& value) { colour = value; }
	void SetFont(const Font& value) { font = value; }
	// The pen's index, the font's index and the size into the note.
	void GetNoteRecord(TextNoteRecord& note) const;
	// The run's pen, style bits, font, extra bits and size (its position is the caller's).
	void GetRunRecord(TextRunRecord& run) const;
	bool IsSameIndex(const TextStyle& other) const { return GetIndex() == other.GetIndex(); }

	const Pen& GetPen() const { return pen; }
	const CadColour& GetColour() const { return colour; }
	const Font& GetFont() const { return font; }

	UInt16 styleBits = 0;
	UInt16 extraBits = 0;
	Int32 anchor = DefaultAnchor;
	Int32 justification = 0;
	double size = DefaultSize;
	double spacing = DefaultSize;
	double slant = 0.0;

private:
	HostAttributeHeader header;
	Pen pen;
	CadColour colour;
	Font font;
};

}  // namespace morvanix
