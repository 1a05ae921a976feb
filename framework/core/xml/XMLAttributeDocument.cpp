/*
 * Takes apart the inside of a start tag: Split cuts the text down to the element name and stores
 * each attribute's prefix, name and value. Next hands out the slots they go into, with count
 * marking how many are in use. Values are stored as they stand, with no entity decoded.
 */
#include "framework/core/xml/XMLAttributeDocument.h"

#include <cstring>

namespace morvanix {

namespace {

bool IsWhite(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes below 0x40, which no trail byte of a double-byte set takes, so that a byte search finds
// only whole characters.
bool IsFitName(const char* name, size_t length)
{
	if (length == 0)
		return false;
	for (size_t i = 0; i < length; ++i) {
		const char c = name[i];
		if (IsWhite(c) || c == '<' || c == '/' || c == '"' || c == '\'')
			return false;
	}
	return true;
}

} // namespace

// A slot left from earlier use comes back with its old strings, so the caller must set all three
// fields.
XMLAttributeDocument::Attribute& XMLAttributeDocument::Next()
{
	if (count == entries.size())
		entries.emplace_back();
	return entries[count++];
}

// On false, body has lost only its leading white space, and attributes taken before the failure
// stay stored.
bool XMLAttributeDocument::Split(std::string& body)
{
	Clear();
	size_t start = 0;
	while (start < body.size() && IsWhite(body[start]))
		++start;
	if (start > 0)
		body.erase(0, start);

	size_t nameEnd = 0;
	while (nameEnd < body.size() && !IsWhite(body[nameEnd]))
		++nameEnd;

	// One forward pass: each attribute starts where the previous one's closing mark ended.
	const size_t size = body.size();
	// Taken after the erase above; body must not change until the loop is done, or this pointer
	// would dangle.
	const char* text = body.data();
	size_t at = nameEnd;
	for (;;) {
		while (at < size && IsWhite(text[at]))
			++at;
		if (at >= size)
			break;
		const char* equals = static_cast<const char*>(std::memchr(text + at, '=', size - at));
		if (equals == nullptr)
			return false;
		const size_t nameFirst = at;
		size_t nameLast = static_cast<size_t>(equals - text);
		while (nameLast > nameFirst && IsWhite(text[nameLast - 1]))
			--nameLast;
		// Everything up to the equals sign counts as the name, so in a b="1" the name is "a b" and
		// is refused for its inner space.
		if (!IsFitName(text + nameFirst, nameLast - nameFirst))
			return false;

		size_t open = static_cast<size_t>(equals - text) + 1;
		while (open < size && IsWhite(text[open]))
			++open;
		if (open >= size || (text[open] != '"' && text[open] != '\''))
			return false;
		// The mark that opened the value must close it, so "it's" is one whole value.
		const char* close = static_cast<const char*>(std::memchr(text + open + 1, text[open], size - open - 1));
		if (close == nullptr)
			return false;
		const size_t valueFirst = open + 1;
		const size_t valueLength = static_cast<size_t>(close - text) - valueFirst;
		if (std::memchr(text + valueFirst, '<', valueLength) != nullptr)
			return false;

		Attribute& attribute = Next();
		// The first colon divides the name: a:b:c gives prefix a and name b:c.
		const char* colon = static_cast<const char*>(std::memchr(text + nameFirst, ':', nameLast - nameFirst));
		if (colon != nullptr) {
			attribute.prefix.assign(text + nameFirst, static_cast<size_t>(colon - text) - nameFirst);
			attribute.name.assign(colon + 1, nameLast - static_cast<size_t>(colon + 1 - text));
		} else {
			attribute.prefix.clear();
			attribute.name.assign(text + nameFirst, nameLast - nameFirst);
		}
		attribute.value.assign(text + valueFirst, valueLength);
		at = static_cast<size_t>(close - text) + 1;
	}
	if (nameEnd < size)
		body.resize(nameEnd);
	return true;
}

} // namespace morvanix
