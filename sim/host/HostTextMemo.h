// The stand-in host's text memo fields: the content (byte 48) is plain bytes like every other
// field, the paragraphs (byte 72) are records that point at blocks of tab and run records. An
// element keeps the records with their pointers cleared and each record's blocks beside them, as
// given; every hand-out makes new blocks, and disposing of a memo frees them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace sim {

struct HostElement;

// The tab and run blocks of one paragraph record; none for a null pointer.
struct HostParagraphBlocks {
	std::optional<std::string> tabs;
	std::optional<std::string> runs;
};

// The memo mask bits of the text's parts: the content (with it, its paragraphs) and the paragraphs.
constexpr UInt32 HostTextContentMask = 0x80;
constexpr UInt32 HostParagraphMask = 0x100;

// True when the field is the paragraphs field.
bool IsParagraphField(UInt32 field);
// True when a memo mask selects the field as one of the text's parts.
bool TextMaskSelects(UInt32 mask, UInt32 field);
// Keeps the paragraph records of the handle (pointers cleared) and a copy of each live block.
void KeepParagraphs(HostElement& element, GSHandle handle);
// Forgets the element's paragraph blocks.
void DropParagraphs(HostElement& element);
// Gives each record of a handle made from the kept records new blocks of the kept bytes; false
// (and the blocks made freed) when the memory manager fails.
bool GiveParagraphs(const HostElement& element, GSHandle handle);
// Frees the blocks of the records of a paragraphs handle (not the handle).
void FreeParagraphBlocks(GSHandle handle);

}  // namespace sim
