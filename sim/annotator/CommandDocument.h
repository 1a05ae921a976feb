// The command file as the annotator sees it: parsed with libexpat into a small element tree.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace annotator {

struct Element {
	std::string name;
	std::map<std::string, std::string> attributes;
	std::string text;  // the character data directly inside, joined
	std::vector<std::unique_ptr<Element>> children;

	// The first child of that name, or null.
	const Element* Child(const std::string& childName) const;
	// The text of the first child of that name, or "".
	std::string ChildText(const std::string& childName) const;
	std::string Attribute(const std::string& attributeName) const;
};

// Parses the whole document; null with error set when expat refuses it.
std::unique_ptr<Element> ParseDocument(const std::string& bytes, std::string& error);

}  // namespace annotator
