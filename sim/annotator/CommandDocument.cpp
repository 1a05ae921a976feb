/*
 * Turns a byte string into a tree of elements by having expat call back for start tags, end tags
 * and runs of text. The callbacks share one Builder, handed to expat as user data, whose stack of
 * open elements decides where the next child or text goes. The root owns the whole tree, so
 * pointers from the lookups last only as long as it does.
 */
#include "sim/annotator/CommandDocument.h"

#include <expat.h>

namespace annotator {

namespace {

struct Builder {
	std::unique_ptr<Element> root;
	// Non-owning path from the root to the innermost open element. The pointers survive growth of
	// a children vector because that moves only the unique_ptrs, not the elements.
	std::vector<Element*> open;
};

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes)
{
	Builder& builder = *static_cast<Builder*>(data);
	std::unique_ptr<Element> element(new Element);
	element->name = name;
	// Names and values alternate in the array and a null name ends it, hence the step of two.
	for (const XML_Char** a = attributes; a[0] != nullptr; a += 2)
		element->attributes[a[0]] = a[1];
	// Taken before the move below empties element; the stack needs the address afterwards.
	Element* raw = element.get();
	if (builder.open.empty())
		builder.root = std::move(element);
	else
		builder.open.back()->children.push_back(std::move(element));
	builder.open.push_back(raw);
}

void XMLCALL End(void* data, const XML_Char*)
{
	static_cast<Builder*>(data)->open.pop_back();
}

void XMLCALL Text(void* data, const XML_Char* text, int length)
{
	Builder& builder = *static_cast<Builder*>(data);
	// One stretch of text can arrive in several calls, so it is appended, never assigned.
	if (!builder.open.empty())
		builder.open.back()->text.append(text, static_cast<std::size_t>(length));
}

}  // namespace

const Element* Element::Child(const std::string& childName) const
{
	for (const std::unique_ptr<Element>& child : children) {
		if (child->name == childName)
			return child.get();
	}
	return nullptr;
}

std::string Element::ChildText(const std::string& childName) const
{
	const Element* child = Child(childName);
	return child != nullptr ? child->text : std::string();
}

std::string Element::Attribute(const std::string& attributeName) const
{
	auto found = attributes.find(attributeName);
	return found != attributes.end() ? found->second : std::string();
}

std::unique_ptr<Element> ParseDocument(const std::string& bytes, std::string& error)
{
	XML_Parser parser = XML_ParserCreate(nullptr);
	if (parser == nullptr) {
		error = "no parser";
		return nullptr;
	}
	Builder builder;
	XML_SetUserData(parser, &builder);
	XML_SetElementHandler(parser, &Start, &End);
	XML_SetCharacterDataHandler(parser, &Text);
	const bool parsed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
	if (!parsed) {
		error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
				std::to_string(XML_GetCurrentLineNumber(parser));
		// Drops the half-built tree, so that a failed parse returns null.
		builder.root.reset();
	}
	XML_ParserFree(parser);
	return std::move(builder.root);
}

}  // namespace annotator
