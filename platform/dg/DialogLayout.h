// A dialog layout as the add-on's resource module carries it (typed resource 'DLGH', the dialog's
// id): title, position, client size, whether the user may resize it, and its items, numbered from
// 1 in order. The bytes are little-endian; every text is UTF-8 with a 16-bit length.
//
//   UInt16 version (1), Int16 id, UInt16 flags (bit 0: resizable), Int16 left, top, width, height,
//   text title, UInt16 item count, then per item:
//   UInt16 kind, Int16 left, top, width, height, text, text tool tip, Int32 extra value.
#pragma once

#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace DG {

enum class ItemKind : UInt16 {
	Button = 1,
	StaticText = 2,
	EditText = 3,
	CheckBox = 4,
	TreeView = 5,
};

struct LayoutItem {
	ItemKind kind = ItemKind::StaticText;
	Int16 left = 0;
	Int16 top = 0;
	Int16 width = 0;
	Int16 height = 0;
	std::string text;
	std::string toolTip;
	Int32 extra = 0;
};

struct DialogLayout {
	static constexpr UInt16 Version = 1;
	static constexpr UInt16 MaxItems = 1024;

	Int16 id = 0;
	bool resizable = false;
	Int16 left = 0;
	Int16 top = 0;
	Int16 width = 0;
	Int16 height = 0;
	std::string title;
	std::vector<LayoutItem> items;  // item n is items[n - 1]

	std::string Encode() const;
	// False (and a reason in error) for bytes that are cut, of another version, carry an unknown
	// item kind, more than MaxItems items or bytes after the last item.
	bool Decode(const unsigned char* bytes, std::size_t size, std::string& error);
};

// The kind's word in layout files and transcripts ("button", "static-text", "edit-text",
// "check-box", "tree-view"); false for an unknown word.
const char* ItemKindName(ItemKind kind);
bool ItemKindFromName(const std::string& name, ItemKind& kind);

}  // namespace DG
