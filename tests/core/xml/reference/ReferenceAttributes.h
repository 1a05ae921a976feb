// The attributes of one tag, split from its body: each one is read into the element's node the way
// a child element of the same name holding the value as its text would be.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace morvanix {
}

namespace xmlref {

using namespace morvanix;

class ReferenceAttributes {
public:
	struct Attribute {
		std::string prefix;  // before a ":" in the name, if any
		std::string name;
		std::string value;   // as written: references unresolved, in the document's character set
	};

	// Splits a tag body (its name, then name="value" pairs in either quotation mark) and cuts the
	// body to the name. False for a malformed attribute: no "=", an empty name or one holding white
	// space, "<", "/" or a quotation mark, anything but white space between "=" and the opening
	// mark, no closing mark, or a "<" in the value.
	bool Split(std::string& body);

	void Clear() { count = 0; }
	bool IsEmpty() const { return count == 0; }
	size_t Count() const { return count; }
	const Attribute& At(size_t index) const { return entries[index]; }

private:
	Attribute& Next();

	// Entries are kept for reuse, so that their texts keep their room from tag to tag.
	std::vector<Attribute> entries;
	size_t count = 0;
};

} // namespace xmlref
