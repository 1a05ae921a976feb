#include "framework/core/xml/XMLReader.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/xml/XMLArrayProxy.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLDeclaration.h"
#include "framework/core/xml/XMLMapProxy.h"
#include "framework/core/xml/XMLShipping.h"
#include "platform/gsroot/CH.h"

#include <memory>

namespace morvanix {

namespace {

// An element that no node claims: a sequence that creates nothing and takes any text, so that the
// element and all its content are read and dropped.
class SkippedElement : public XMLArray {
public:
	SkippedElement(const String& name, const String& prefix) : name(name), prefix(prefix) {}

	const char* GetTag() const override { return name.CStr(); }
	const char* GetPrefix() const override { return prefix.CStr(); }
	UInt32 GetCount() const override { return 0; }
	Shipping* GetChild(UInt32, bool) override { return nullptr; }
	Shipping* CreateElement(const String&, const String&) override { return nullptr; }

private:
	String name;
	String prefix;
};

const char* TextOf(const char* text)
{
	return text != nullptr ? text : "";
}

// The object given to Read, presented as the document's root element.
Shipping* ProxyOf(XMLMap* map, XMLArray* sequence, XMLAssembly* record)
{
	if (map != nullptr)
		return new XMLMapProxy(map);
	if (sequence != nullptr)
		return new XMLArrayProxy(sequence);
	if (record != nullptr)
		return new XMLAssemblyProxy(record);
	return nullptr;
}

bool IsWhite(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Equal texts; the tag is terminated, text holds no zero byte. Names are short: no library call.
bool SameText(const std::string& text, const char* tag)
{
	const size_t size = text.size();
	for (size_t i = 0; i < size; ++i) {
		if (tag[i] != text[i])
			return false;
	}
	return tag[size] == 0;
}

// text holds no zero byte; the String keeps its block and knows its length.
void AssignText(String& out, const std::string& text)
{
	out.Clear();
	out.AppendBytes(text.data(), static_cast<GSSize>(text.size()));
}

bool IsDeclarationName(const std::string& name)
{
	return name.size() == 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l';
}

} // namespace

XMLReader::XMLReader(DataBufferIn* in) : buffer(nullptr), ownsBuffer(false), tokenizer(nullptr)
{
	SetInput(in);
}

XMLReader::~XMLReader()
{
	ReleaseInput();
}

void XMLReader::ReleaseInput()
{
	if (ownsBuffer)
		delete buffer;
	buffer = nullptr;
	ownsBuffer = false;
}

void XMLReader::SetInput(DataBufferIn* in)
{
	DataBufferIn* own = in == nullptr ? new DataBufferIn() : nullptr;
	ReleaseInput();
	buffer = in != nullptr ? in : own;
	ownsBuffer = own != nullptr;
	buffer->SetEncoding(CHUTF8Code);
	tokenizer.SetInput(buffer);
}

// The node that a container makes for a child element or attribute of that name; null when none.
Shipping* XMLReader::CreateChildOf(const Faces& parent, const String& childName, const String& childPrefix)
{
	if (parent.container == nullptr)
		return nullptr;
	if (parent.container->IsSequence())
		return parent.sequence != nullptr ? parent.sequence->CreateElement(childName, childPrefix) : nullptr;
	if (parent.record == nullptr || parent.container->GetCount() == 0)
		return nullptr;
	return parent.record->CreateChild(childName, childPrefix);
}

bool XMLReader::Read(XMLShipping* root)
{
	const Faces faces = faceCache.Of(root);
	return faces.node != nullptr && ParseNode(faces, 0);
}

bool XMLReader::ParseNode(const Faces& faces, UInt32 depth)
{
	Shipping* node = faces.node;
	// Text split by comments, sections and instructions is one text: its pieces are gathered in
	// joined and handed to the node as one before the next element, or the node's end. A unit
	// claims no element, so the text around an element inside it is one text too.
	const bool claimsNothing = faces.container == nullptr;
	bool gathering = false;
	for (;;) {
		if (!tokenizer.ReadText(text))
			return false;
		const XMLTokenizer::Token token = tokenizer.NextToken(body, prefix);
		const bool unclaimed =
			claimsNothing && (token == XMLTokenizer::StartTag || token == XMLTokenizer::EmptyElement);
		if (token == XMLTokenizer::ProcessingInstruction || token == XMLTokenizer::Comment ||
			token == XMLTokenizer::CData || unclaimed) {
			if (!gathering)
				joined = text;
			else
				joined += text;
			gathering = true;
			if (token == XMLTokenizer::ProcessingInstruction && !ReadProcessingInstruction())
				return false;
			if (token == XMLTokenizer::CData)
				AppendCData(joined);
			if (unclaimed) {
				// The skipped element's walk uses the same scratch.
				const String gathered = joined;
				if (!ReadElement(faces, token == XMLTokenizer::StartTag, depth))
					return false;
				joined = gathered;
			}
			continue;
		}
		if (gathering) {
			joined += text;
			gathering = false;
			if (!joined.IsEmpty() && !node->SetText(joined))
				return false;
		} else if (!text.IsEmpty() && !node->SetText(text)) {
			return false;
		}
		switch (token) {
		case XMLTokenizer::StartTag:
		case XMLTokenizer::EmptyElement:
			if (!ReadElement(faces, token == XMLTokenizer::StartTag, depth))
				return false;
			break;
		case XMLTokenizer::EndTag:
			// At the top no element is open: an end tag there closes nothing.
			return depth > 0 && IsEndOf(faces.xml) && node->EndRead();
		case XMLTokenizer::EndOfInput:
			return depth == 0;
		case XMLTokenizer::Error:
		default:
			return false;
		}
	}
}

bool XMLReader::ReadElement(const Faces& parent, bool hasContent, UInt32 depth)
{
	if (!attributes.Split(body))
		return false;
	if (tokenizer.TagHasAmpersand() &&
		(!XMLTokenizer::ResolveEntities(body) || !XMLTokenizer::ResolveEntities(prefix)))
		return false;
	AssignText(name, body);
	AssignText(namePrefix, prefix);

	Shipping* child = CreateChildOf(parent, name, namePrefix);
	bool isSelf = false;
	if (child == nullptr && depth == 0 && parent.container != nullptr) {
		// The document's root element, matched to the object given to Read.
		const char* ownPrefix = TextOf(parent.xml->GetPrefix());
		if ((*ownPrefix == 0 || SameText(prefix, ownPrefix)) && SameText(body, TextOf(parent.xml->GetTag()))) {
			child = ProxyOf(parent.map, parent.sequence, parent.record);
			isSelf = child != nullptr;
		}
	}
	if (child == nullptr) {
		if (!hasContent)
			return AttributesResolve();
		child = new SkippedElement(name, namePrefix);
	}
	std::unique_ptr<Shipping> owned(child);
	const Faces faces = FacesOf(child);
	if (faces.xml == nullptr)
		return false;
	// Only containers are cleared: a unit keeps its value unless the element gives it a text.
	if (faces.container != nullptr)
		faces.container->Clear();
	if (!attributes.IsEmpty() && !ReadAttributes(faces))
		return false;
	if (hasContent) {
		if (depth + 1 > MaxDepth || !ParseNode(faces, depth + 1))
			return false;
	} else if (!child->EndRead()) {
		return false;
	}
	// A map stores what it made; the root object is not an element of itself.
	return parent.map == nullptr || isSelf || parent.map->Insert(child);
}

bool XMLReader::ReadAttributes(const Faces& target)
{
	// Each attribute is read as the element <name>value</name> would be, with the target as its
	// parent: a member that claims the name receives the value (converted and resolved like element
	// text) and its end; a unit has no members, so its attributes are dropped.
	const Int32 characterSet = tokenizer.GetCharacterSet();
	for (size_t i = 0; i < attributes.Count(); ++i) {
		const XMLAttributeDocument::Attribute& attribute = attributes.At(i);
		const bool valueResolves = XMLTokenizer::ConvertAndResolve(attribute.value.data(), attribute.value.size(),
																	characterSet, true, text);
		attributeName = attribute.name;
		attributePrefix = attribute.prefix;
		if (!valueResolves || !XMLTokenizer::ResolveEntities(attributeName) ||
			!XMLTokenizer::ResolveEntities(attributePrefix))
			return false;
		if (target.container == nullptr)
			continue;
		AssignText(name, attributeName);
		AssignText(namePrefix, attributePrefix);
		std::unique_ptr<Shipping> child(CreateChildOf(target, name, namePrefix));
		if (child == nullptr)
			continue;
		const Faces childFaces = FacesOf(child.get());
		XMLShipping* xmlChild = childFaces.xml;
		if (xmlChild == nullptr)
			return false;
		if (childFaces.container != nullptr)
			childFaces.container->Clear();
		if (!text.IsEmpty() && !child->SetText(text))
			return false;
		// The checks of its end tag.
		const char* childPrefix = TextOf(xmlChild->GetPrefix());
		if ((*childPrefix != 0 && !SameText(attributePrefix, childPrefix)) ||
			!SameText(attributeName, TextOf(xmlChild->GetTag())))
			return false;
		if (!child->EndRead())
			return false;
		if (target.map != nullptr && !target.map->Insert(child.get()))
			return false;
	}
	return true;
}

bool XMLReader::AttributesResolve()
{
	// An element nobody reads must still be well formed.
	for (size_t i = 0; i < attributes.Count(); ++i) {
		const XMLAttributeDocument::Attribute& attribute = attributes.At(i);
		for (const std::string* part : {&attribute.prefix, &attribute.name, &attribute.value}) {
			attributeName = *part;
			if (!XMLTokenizer::ResolveEntities(attributeName))
				return false;
		}
	}
	return true;
}

bool XMLReader::ReadProcessingInstruction()
{
	while (!body.empty() && body.back() == '?')
		body.pop_back();
	size_t nameStart = 0;
	while (nameStart < body.size() && IsWhite(body[nameStart]))
		++nameStart;
	size_t nameEnd = nameStart;
	while (nameEnd < body.size() && !IsWhite(body[nameEnd]))
		++nameEnd;
	// Other instructions are not ours, whatever their data: skipped.
	if (!IsDeclarationName(body.substr(nameStart, nameEnd - nameStart)))
		return true;
	if (!attributes.Split(body) || !XMLTokenizer::ResolveEntities(body))
		return false;
	if (attributes.IsEmpty())
		return true;
	// Cleared, so that a declaration naming no encoding is told from one naming UTF-8.
	XMLDeclaration declaration;
	declaration.Clear();
	if (!ReadAttributes(FacesOf(&declaration)))
		return false;
	declaration.EndRead();
	// A declaration that names no encoding leaves a decoded document as it is, and is UTF-8 else.
	if (declaration.GetEncoding().IsEmpty())
		return tokenizer.IsDecoded() || tokenizer.SwitchCharacterSet(CHUTF8Code);
	return tokenizer.SwitchCharacterSet(declaration.GetCharacterSet(), declaration.GetEncoding().CStr());
}

void XMLReader::AppendCData(String& out)
{
	// The content, without the "]]" that ends the body, as it is: converted, with no reference
	// resolved.
	body.resize(body.size() - 2);
	XMLTokenizer::ConvertToHost(body.data(), body.size(), tokenizer.GetCharacterSet(), text);
	XMLTokenizer::ReplaceUnwritable(text);
	out += text;
}

bool XMLReader::IsEndOf(XMLShipping* node)
{
	if (tokenizer.TagHasAmpersand() && !XMLTokenizer::ResolveEntities(body))
		return false;
	const char* ownPrefix = TextOf(node->GetPrefix());
	if (*ownPrefix != 0 && !SameText(prefix, ownPrefix))
		return false;
	return SameText(body, TextOf(node->GetTag()));
}

} // namespace morvanix
