/*
 * Turns a dialog layout into its byte form and back. Encode appends the fields through Put16,
 * Put32 and PutText, and Decode reads them through a Reader that stops at the end of the bytes.
 * Both go through the fields in the same order, so a change to one needs the same change in the
 * other. The table Kinds links the item kinds with their words and also decides which kinds Decode
 * accepts.
 */
#include "platform/dg/DialogLayout.h"

namespace DG {

namespace {

struct Kind {
	ItemKind kind;
	const char* name;
};

const Kind Kinds[] = {
	{ItemKind::Button, "button"},		  {ItemKind::StaticText, "static-text"}, {ItemKind::EditText, "edit-text"},
	{ItemKind::CheckBox, "check-box"}, {ItemKind::TreeView, "tree-view"},
};

// Low byte first, whatever the machine's own order: 0x1234 becomes 34 12.
void Put16(std::string& out, UInt16 value)
{
	out += static_cast<char>(value & 0xFF);
	out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, UInt32 value)
{
	Put16(out, static_cast<UInt16>(value & 0xFFFF));
	Put16(out, static_cast<UInt16>(value >> 16));
}

void PutText(std::string& out, const std::string& text)
{
	// The length prefix has 16 bits, so a longer text is cut to 65535 bytes to keep prefix and
	// text in step.
	const std::size_t size = text.size() > 0xFFFF ? 0xFFFF : text.size();
	Put16(out, static_cast<UInt16>(size));
	out.append(text, 0, size);
}

// Reads fields from the front and keeps at <= size, which is why size - at cannot wrap around. A
// read that fails answers false and leaves its output as it was.
class Reader {
public:
	Reader(const unsigned char* bytes, std::size_t size) : bytes(bytes), size(size) {}

	bool U16(UInt16& value)
	{
		if (size - at < 2)
			return false;
		value = static_cast<UInt16>(bytes[at] | (bytes[at + 1] << 8));
		at += 2;
		return true;
	}
	bool I16(Int16& value)
	{
		UInt16 raw = 0;
		if (!U16(raw))
			return false;
		value = static_cast<Int16>(raw);
		return true;
	}
	bool I32(Int32& value)
	{
		UInt16 low = 0, high = 0;
		if (!U16(low) || !U16(high))
			return false;
		// Joined as unsigned, then cast: the bytes FE FF FF FF give low 0xFFFE and high 0xFFFF,
		// which is -2.
		value = static_cast<Int32>(static_cast<UInt32>(low) | (static_cast<UInt32>(high) << 16));
		return true;
	}
	bool Text(std::string& text)
	{
		UInt16 length = 0;
		if (!U16(length) || size - at < length)
			return false;
		text.assign(reinterpret_cast<const char*>(bytes + at), length);
		at += length;
		return true;
	}
	bool AtEnd() const { return at == size; }

private:
	const unsigned char* bytes;
	std::size_t size;
	std::size_t at = 0;
};

}  // namespace

const char* ItemKindName(ItemKind kind)
{
	for (const Kind& entry : Kinds) {
		if (entry.kind == kind)
			return entry.name;
	}
	return "unknown";
}

bool ItemKindFromName(const std::string& name, ItemKind& kind)
{
	for (const Kind& entry : Kinds) {
		if (name == entry.name) {
			kind = entry.kind;
			return true;
		}
	}
	return false;
}

std::string DialogLayout::Encode() const
{
	std::string out;
	Put16(out, Version);
	Put16(out, static_cast<UInt16>(id));
	Put16(out, resizable ? 1 : 0);
	Put16(out, static_cast<UInt16>(left));
	Put16(out, static_cast<UInt16>(top));
	Put16(out, static_cast<UInt16>(width));
	Put16(out, static_cast<UInt16>(height));
	PutText(out, title);
	Put16(out, static_cast<UInt16>(items.size()));
	for (const LayoutItem& item : items) {
		Put16(out, static_cast<UInt16>(item.kind));
		Put16(out, static_cast<UInt16>(item.left));
		Put16(out, static_cast<UInt16>(item.top));
		Put16(out, static_cast<UInt16>(item.width));
		Put16(out, static_cast<UInt16>(item.height));
		PutText(out, item.text);
		PutText(out, item.toolTip);
		Put32(out, static_cast<UInt32>(item.extra));
	}
	return out;
}

// After a failure the layout keeps the fields and items read so far, so use it only when the
// answer is true.
bool DialogLayout::Decode(const unsigned char* bytes, std::size_t size, std::string& error)
{
	*this = DialogLayout();
	if (bytes == nullptr && size > 0) {
		error = "no bytes";
		return false;
	}
	Reader in(bytes, size);
	UInt16 version = 0, flags = 0, count = 0;
	if (!in.U16(version) || version != Version) {
		error = "not a dialog layout of version 1";
		return false;
	}
	if (!in.I16(id) || !in.U16(flags) || !in.I16(left) || !in.I16(top) || !in.I16(width) || !in.I16(height) ||
		!in.Text(title) || !in.U16(count)) {
		error = "the layout's head is cut";
		return false;
	}
	resizable = (flags & 1) != 0;
	// 1024 items pass and 1025 do not, before any item is read.
	if (count > MaxItems) {
		error = "more than " + std::to_string(MaxItems) + " items";
		return false;
	}
	for (UInt16 i = 0; i < count; ++i) {
		LayoutItem item;
		UInt16 kind = 0;
		if (!in.U16(kind) || !in.I16(item.left) || !in.I16(item.top) || !in.I16(item.width) || !in.I16(item.height) ||
			!in.Text(item.text) || !in.Text(item.toolTip) || !in.I32(item.extra)) {
			error = "item " + std::to_string(i + 1) + " is cut";
			return false;
		}
		// ItemKind has a fixed 16-bit base, so any number read can be cast; the lookup in Kinds
		// then turns down those without a word.
		item.kind = static_cast<ItemKind>(kind);
		if (std::string(ItemKindName(item.kind)) == "unknown") {
			error = "item " + std::to_string(i + 1) + " has the unknown kind " + std::to_string(kind);
			return false;
		}
		items.push_back(std::move(item));
	}
	if (!in.AtEnd()) {
		error = "bytes after the last item";
		return false;
	}
	return true;
}

}  // namespace DG
