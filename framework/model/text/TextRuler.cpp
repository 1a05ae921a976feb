/*
 * Carries a paragraph's justification, six values and tab stops between the host's paragraph
 * record and an object with its own tab list. TextMemo builds one from each record when loading
 * and calls ToHostParagraph when storing. Each constructor allocates the list, so the other
 * methods use it without a null check.
 */
#include "framework/model/text/TextRuler.h"

#include <cstring>

#include "platform/api/TextRecords.h"
#include "framework/core/memory/Memory.h"

namespace morvanix {

TextRuler::TextRuler() : Attribute(AttributeRove(), TypeCode), tabs(new TabList)
{
	std::memset(&header, 0, sizeof header);
}

TextRuler::TextRuler(const TextParagraphRecord& paragraph)
	: Attribute(AttributeRove(), TypeCode),
	  justification(paragraph.justification),
	  value1(paragraph.value1),
	  value2(paragraph.value2),
	  value3(paragraph.value3),
	  value4(paragraph.value4),
	  value5(paragraph.value5),
	  value6(paragraph.value6),
	  tabs(new TabList)
{
	std::memset(&header, 0, sizeof header);
	if (paragraph.tabs == nullptr)
		return;
	// The count comes from the block's allocated size: 120 bytes at 40 each make 3 tabs.
	const GSSize count = MemPtrSize(reinterpret_cast<GSConstPtr>(paragraph.tabs)) /
						 static_cast<GSSize>(sizeof(TextTabRecord));
	try {
		for (GSSize i = 0; i < count; ++i)
			tabs->Append(new Tab(paragraph.tabs[i].kind, paragraph.tabs[i].position));
	} catch (...) {
		// The destructor does not run when a constructor throws, so the list is freed here.
		delete tabs;
		throw;
	}
}

TextRuler::TextRuler(const TextRuler& other)
	: Attribute(other),
	  justification(other.justification),
	  value1(other.value1),
	  value2(other.value2),
	  value3(other.value3),
	  value4(other.value4),
	  value5(other.value5),
	  value6(other.value6),
	  header(other.header),
	  tabs(other.tabs->Clone())
{
}

TextRuler& TextRuler::operator=(const TextRuler& other)
{
	if (this != &other) {
		// Cloned before the old list is deleted, so a failed allocation leaves this ruler
		// unchanged.
		TabList* copy = other.tabs->Clone();
		delete tabs;
		tabs = copy;
		Attribute::operator=(other);
		header = other.header;
		justification = other.justification;
		value1 = other.value1;
		value2 = other.value2;
		value3 = other.value3;
		value4 = other.value4;
		value5 = other.value5;
		value6 = other.value6;
	}
	return *this;
}

TextRuler::~TextRuler()
{
	delete tabs;
}

TextRuler* TextRuler::Clone() const
{
	return new TextRuler(*this);
}

// The tabs pointer is overwritten without being freed, so the paragraph must not own a block on
// entry. TextMemo::Store passes a zeroed record and sets from, range and runs itself.
void TextRuler::ToHostParagraph(TextParagraphRecord& paragraph) const
{
	paragraph.justification = justification;
	paragraph.value1 = value1;
	paragraph.value2 = value2;
	paragraph.value3 = value3;
	paragraph.value4 = value4;
	paragraph.value5 = value5;
	paragraph.value6 = value6;
	paragraph.tabs = nullptr;
	if (tabs->IsEmpty())
		return;
	const GSSize bytes = static_cast<GSSize>(tabs->GetCount()) * static_cast<GSSize>(sizeof(TextTabRecord));
	auto* block = reinterpret_cast<TextTabRecord*>(MemAllocPtr(bytes));
	for (UInt32 i = 0; i < tabs->GetCount(); ++i) {
		block[i].kind = (*tabs)[i]->kind;
		block[i].position = (*tabs)[i]->position;
	}
	paragraph.tabs = block;
}

}  // namespace morvanix
