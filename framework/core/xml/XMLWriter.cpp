#include "framework/core/xml/XMLWriter.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLShipping.h"
#include "platform/gsroot/CH.h"

#include <cstring>
#include <memory>
#include <vector>

namespace morvanix {

namespace {

const char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
const char NewLine = '\n';
const char IndentUnit = '\t';
// U+FFFD in UTF-8.
const char Replacement[] = "\xEF\xBF\xBD";

// The five entities, ordered by name.
struct Entity {
	const char* name;
	char character;
};
const Entity Entities[] = {{"amp", '&'}, {"apos", '\''}, {"gt", '>'}, {"lt", '<'}, {"quot", '"'}};

// The reference that stands for each byte, or null: built once from the entity table, so escaping
// is one forward pass. Element text and attribute values each have their own table.
struct EscapeTable {
	std::string references[256];
	bool special[256] = {};

	explicit EscapeTable(bool attribute)
	{
		for (const Entity& entity : Entities)
			Set(static_cast<unsigned char>(entity.character), std::string("&") + entity.name + ";");
		// XML 1.0 has no place for the C0 controls but tab, line feed and carriage return, not even
		// as references: a reader refuses the whole document. They go as the replacement character.
		for (unsigned char byte = 1; byte < 0x20; ++byte) {
			if (byte != '\t' && byte != '\n' && byte != '\r')
				Set(byte, Replacement);
		}
		// A reader turns a raw carriage return (with the line feed after it) into a line feed, and
		// in an attribute value a raw tab or line end into a space: as references they stay.
		Set('\r', "&#13;");
		if (attribute) {
			Set('\t', "&#9;");
			Set('\n', "&#10;");
			// Older readers refuse a "?", "!--" or "![CDATA[" anywhere inside a tag, quoted or not,
			// so a value carries "?" and "!" as references: a stored value holding them reads back
			// anywhere.
			Set('?', "&#63;");
			Set('!', "&#33;");
		}
		// The lead byte of U+FFFE and U+FFFF, which are no XML characters either (checked in place).
		special[0xEF] = true;
	}

	void Set(unsigned char byte, const std::string& reference)
	{
		references[byte] = reference;
		special[byte] = true;
	}
};

const EscapeTable& Escapes(bool attribute)
{
	static const EscapeTable text(false);
	static const EscapeTable value(true);
	return attribute ? value : text;
}

void AppendEscaped(const char* text, size_t bytes, std::string& out, bool inAttribute = false)
{
	const EscapeTable& table = Escapes(inAttribute);
	size_t runStart = 0;
	for (size_t i = 0; i < bytes; ++i) {
		const unsigned char byte = static_cast<unsigned char>(text[i]);
		if (!table.special[byte])
			continue;
		if (byte == 0xEF) {
			// U+FFFE and U+FFFF (EF BF BE, EF BF BF); every other character starting EF stays.
			if (i + 2 < bytes && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
				(static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
				out.append(text + runStart, i - runStart);
				out.append(Replacement);
				i += 2;
				runStart = i + 1;
			}
		} else {
			out.append(text + runStart, i - runStart);
			out.append(table.references[byte]);
			runStart = i + 1;
		}
	}
	out.append(text + runStart, bytes - runStart);
}

bool IsSevenBit(const char* text, size_t bytes)
{
	for (size_t i = 0; i < bytes; ++i) {
		if (static_cast<unsigned char>(text[i]) >= 0x80)
			return false;
	}
	return true;
}

// Narrow text in the host's character set 2, through UTF-16, into UTF-8 (99). A length of 0 or
// less at either step gives the empty text.
void ConvertToUTF8(const char* text, size_t bytes, std::string& out)
{
	out.clear();
	const Int32 sourceBytes = static_cast<Int32>(bytes);
	const Int32 units = CHANSI2Unicode(text, sourceBytes, nullptr, 0, CHSystemCode);
	if (units <= 0)
		return;
	std::vector<UniChar> wide(static_cast<size_t>(units));
	const Int32 wideUnits = CHANSI2Unicode(text, sourceBytes, wide.data(), units, CHSystemCode);
	if (wideUnits <= 0)
		return;
	const Int32 length = CHUnicode2ANSI(wide.data(), wideUnits, nullptr, 0, CHUTF8Code, true);
	if (length <= 0)
		return;
	out.resize(static_cast<size_t>(length));
	const Int32 written = CHUnicode2ANSI(wide.data(), wideUnits, &out[0], length, CHUTF8Code, true);
	out.resize(written > 0 ? static_cast<size_t>(written) : 0);
}

} // namespace

XMLWriter::XMLWriter(DataBufferOut* out)
	: buffer(nullptr), depth(0), openTagPending(false), indent(true), newLine(true), ownsBuffer(false)
{
	SetOutput(out);
}

XMLWriter::~XMLWriter()
{
	ReleaseOutput();
}

void XMLWriter::ReleaseOutput()
{
	if (ownsBuffer)
		delete buffer;
	buffer = nullptr;
	ownsBuffer = false;
}

void XMLWriter::SetOutput(DataBufferOut* out)
{
	DataBufferOut* own = out == nullptr ? new DataBufferOut() : nullptr;
	ReleaseOutput();
	buffer = out != nullptr ? out : own;
	ownsBuffer = own != nullptr;
	depth = 0;
	openTagPending = false;
}

bool XMLWriter::Write(XMLShipping* root, bool declaration, bool indentFlag, bool newLines, bool prefixes)
{
	newLine = newLines;
	indent = indentFlag && newLines;
	pending.clear();
	if (declaration) {
		// The declaration and the line end are 7-bit text, which the conversion leaves as it is.
		pending.append(Declaration, sizeof Declaration - 1);
		if (newLine)
			pending += NewLine;
	}
	const bool written = WriteNode(root, prefixes);
	const bool passed = Pass(true);
	buffer->Flush();
	return written && passed && buffer->IsGood();
}

bool XMLWriter::Pass(bool always)
{
	constexpr size_t Block = 65536;
	if (!pending.empty() && (always || pending.size() >= Block)) {
		buffer->Write(pending.data(), static_cast<Int32>(pending.size()));
		pending.clear();
	}
	return buffer->IsGood();
}

bool XMLWriter::WriteNode(XMLShipping* node, bool prefixes)
{
	const XMLFaces nodeFaces = faces.Of(node);
	if (nodeFaces.node == nullptr)
		return false;
	const char* prefix = prefixes ? node->GetPrefix() : "";

	if (ShippingContainer* container = nodeFaces.container) {
		const char* tag = node->GetTag();
		nameText.assign(tag != nullptr ? tag : "");
		// A container without a name writes no tags, so its attributes have nowhere to go: one that
		// has any fails the write rather than lose them.
		bool failed = false;
		const size_t nameLength = nameText.size();
		bool allAttributes = WriteAttributes(container, nameText, prefixes, failed);
		if (failed || (nameLength == 0 && !nameText.empty()))
			return false;
		allAttributes = allAttributes && nameLength != 0;
		if (!WriteTag(nameText, prefix, allAttributes ? EmptyElementTag : OpeningTag))
			return false;
		if (allAttributes)
			return true;

		const UInt32 count = container->GetCount();
		for (UInt32 i = 0; i < count; ++i) {
			if (container->AtEnd())
				break;
			std::unique_ptr<Shipping> child(container->GetChild(i, false));
			if (child == nullptr || !child->IsEnabled())
				continue;
			const XMLFaces childFaces = faces.Of(child.get());
			if (childFaces.xmlUnit != nullptr && childFaces.xmlUnit->IsAttribute())
				continue;
			if (childFaces.xml == nullptr || !WriteNode(childFaces.xml, prefixes))
				return false;
		}
		const char* closingTag = node->GetTag();
		nameText.assign(closingTag != nullptr ? closingTag : "");
		return WriteTag(nameText, prefixes ? node->GetPrefix() : "", ClosingTag);
	}

	const char* tag = node->GetTag();
	nameText.assign(tag != nullptr ? tag : "");
	if (!WriteTag(nameText, prefix, OpeningTag))
		return false;
	if (ShippingUnit* unit = nodeFaces.unit) {
		unitText.Clear();
		if (!unit->GetText(unitText))
			return false;
		const char* bytes = unitText.CStr();
		WriteElementText(bytes, std::strlen(bytes));
	}
	nameText.assign(tag != nullptr ? tag : "");
	return WriteTag(nameText, prefix, ClosingTag);
}

bool XMLWriter::WriteAttributes(ShippingContainer* container, std::string& text, bool prefixes, bool& failed)
{
	failed = false;
	if (!container->AllowsAttributes())
		return false;
	bool allAttributes = true;
	const UInt32 count = container->GetCount();
	for (UInt32 i = 0; i < count; ++i) {
		std::unique_ptr<Shipping> child(container->GetChild(i, true));
		if (child == nullptr) {
			allAttributes = false;
			continue;
		}
		if (!child->IsEnabled())
			continue;
		XMLUnit* unit = faces.Of(child.get()).xmlUnit;
		if (unit == nullptr || !unit->IsAttribute()) {
			allAttributes = false;
			continue;
		}
		text += ' ';
		const char* prefix = unit->GetPrefix();
		if (prefixes && prefix != nullptr && *prefix != '\0') {
			text += prefix;
			text += ':';
		}
		const char* tag = unit->GetTag();
		text += tag != nullptr ? tag : "";
		text += "=\"";
		// A unit that has no text for its value fails the write, as it does as an element: an
		// empty value in its place would read back as another value, or be refused.
		unitText.Clear();
		if (!unit->GetText(unitText)) {
			failed = true;
			return false;
		}
		const char* bytes = unitText.CStr();
		AppendText(bytes, std::strlen(bytes), text, true);
		text += '"';
	}
	return allAttributes;
}

bool XMLWriter::WriteTag(const std::string& name, const char* prefix, TagKind kind)
{
	if (name.empty())
		return true;
	if (kind == ClosingTag && depth > 0)
		--depth;

	if (openTagPending && newLine && kind != ClosingTag)
		pending += NewLine;
	if (indent && (kind != ClosingTag || !openTagPending))
		pending.append(depth, IndentUnit);
	pending += '<';
	if (kind == ClosingTag)
		pending += '/';
	if (prefix != nullptr && *prefix != '\0') {
		pending += prefix;
		pending += ':';
	}
	pending += name;
	if (kind == OpeningTag) {
		pending += '>';
		++depth;
		openTagPending = true;
	} else {
		if (kind == EmptyElementTag)
			pending += '/';
		pending += '>';
		openTagPending = false;
		if (newLine)
			pending += NewLine;
	}
	return Pass(false);
}

void XMLWriter::WriteElementText(const char* text, size_t bytes)
{
	if (bytes != 0)
		AppendText(text, bytes, pending, false);
}

void XMLWriter::AppendText(const char* text, size_t bytes, std::string& out, bool attribute)
{
	if (IsSevenBit(text, bytes)) {
		AppendEscaped(text, bytes, out, attribute);
	} else {
		// Escaping touches 7-bit bytes only, which the conversion keeps, so the order of the two
		// steps does not change the result. Bytes that are no character come out as U+FFFD, in an
		// attribute value as in element text.
		ConvertToUTF8(text, bytes, converted);
		AppendEscaped(converted.data(), converted.size(), out, attribute);
	}
}

} // namespace morvanix
