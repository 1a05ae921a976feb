/*
 * Holds how text looks and moves it to and from the host's note and run records. Those records
 * refer to pens and fonts by index: the constructors wrap the indices in attribute objects, and
 * GetNoteRecord and GetRunRecord turn them back into indices. TextMemo uses the run form for the
 * styles inside a paragraph.
 */
#include "framework/model/text/TextStyle.h"

#include <cstring>

#include "platform/api/TextRecords.h"

namespace morvanix {

namespace {

// The index is narrowed to 16 bits, so it must lie within -32768 to 32767 to name the same pen.
Pen PenOfIndex(Int32 index)
{
	return Pen(AttributeRove(static_cast<Int16>(index), AttributeType::Pen, nullptr));
}

Font FontOfIndex(Int32 index)
{
	return Font(AttributeRove(static_cast<Int16>(index), AttributeType::Font, nullptr));
}

}  // namespace

TextStyle::TextStyle(const Font& font, const Pen& pen)
	: Attribute(AttributeRove(), TypeCode), pen(pen), colour(0.0, 0.0, 0.0), font(font)
{
	std::memset(&header, 0, sizeof header);
}

// Only size, pen and font are taken from a note; the style bits and the other settings keep their
// member defaults.
TextStyle::TextStyle(const TextNoteRecord& note)
	: Attribute(AttributeRove(), TypeCode),
	  size(note.size),
	  pen(PenOfIndex(note.pen)),
	  colour(0.0, 0.0, 0.0),
	  font(FontOfIndex(note.font))
{
	std::memset(&header, 0, sizeof header);
}

TextStyle::TextStyle(const TextRunRecord& run)
	: Attribute(AttributeRove(), TypeCode),
	  styleBits(run.styleBits),
	  extraBits(run.extraBits),
	  size(run.size),
	  pen(PenOfIndex(run.pen)),
	  colour(0.0, 0.0, 0.0),
	  font(FontOfIndex(run.font))
{
	std::memset(&header, 0, sizeof header);
}

TextStyle::TextStyle(UInt16 bits) : Attribute(AttributeRove(), TypeCode), styleBits(bits), colour(0.0, 0.0, 0.0)
{
	std::memset(&header, 0, sizeof header);
}

TextStyle::TextStyle(const TextStyle& other)
	: Attribute(other),
	  TextBearingElement(other),
	  styleBits(other.styleBits),
	  extraBits(other.extraBits),
	  anchor(other.anchor),
	  justification(other.justification),
	  size(other.size),
	  spacing(other.spacing),
	  slant(other.slant),
	  header(other.header),
	  pen(other.pen),
	  colour(other.colour),
	  font(other.font)
{
}

TextStyle& TextStyle::operator=(const TextStyle& other)
{
	if (this != &other) {
		Attribute::operator=(other);
		pen = other.pen;
		font = other.font;
		header = other.header;
		styleBits = other.styleBits;
		extraBits = other.extraBits;
		anchor = other.anchor;
		justification = other.justification;
		size = other.size;
		spacing = other.spacing;
		slant = other.slant;
	}
	return *this;
}

TextStyle* TextStyle::Clone() const
{
	return new TextStyle(*this);
}

Int16 TextStyle::GetTextFontIndex() const
{
	return static_cast<Int16>(font.GetIndex());
}

Int16 TextStyle::GetTextStyleBits() const
{
	// The bit pattern is kept although the sign may change: 0x8000 comes out as -32768.
	return static_cast<Int16>(styleBits);
}

void TextStyle::Reset()
{
	std::memset(&header, 0, sizeof header);
	pen = Pen();
	colour = CadColour(0.0, 0.0, 0.0);
	font = Font();
	size = DefaultSize;
	spacing = DefaultSize;
	styleBits = 0;
	extraBits = 0;
	anchor = DefaultAnchor;
	justification = 0;
	slant = 0.0;
}

void TextStyle::SetPen(const Pen& value)
{
	pen = value;
	// The held colour follows the pen from here on; the constructors start it at zero without
	// asking the pen.
	colour = pen.GetColour();
}

void TextStyle::GetNoteRecord(TextNoteRecord& note) const
{
	note.pen = pen.GetIndex();
	note.font = font.GetIndex();
	note.size = size;
}

// Leaves the run's start position alone: TextMemo::Store sets from before it calls this.
void TextStyle::GetRunRecord(TextRunRecord& run) const
{
	run.pen = static_cast<Int16>(pen.GetIndex());
	run.styleBits = styleBits;
	run.font = static_cast<Int16>(font.GetIndex());
	run.extraBits = extraBits;
	run.size = size;
}

}  // namespace morvanix
