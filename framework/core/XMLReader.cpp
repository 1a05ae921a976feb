#include "framework/core/XMLReader.h"

#include "framework/core/DataBufferIn.h"
#include "framework/core/XMLArrayProxy.h"
#include "framework/core/XMLAssemblyProxy.h"
#include "framework/core/XMLDeclaration.h"
#include "framework/core/XMLMapProxy.h"
#include "framework/core/XMLShipping.h"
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

// The node that a container makes for a child element or attribute of that name; null when none.
Shipping* CreateChildOf(ShippingContainer* container, const String& name, const String& prefix)
{
	if (container->IsSequence()) {
		XMLArray* sequence = dynamic_cast<XMLArray*>(container);
		return sequence != nullptr ? sequence->CreateElement(name, prefix) : nullptr;
	}
	if (container->GetCount() == 0)
		return nullptr;
	XMLAssembly* record = dynamic_cast<XMLAssembly*>(container);
	return record != nullptr ? record->CreateChild(name, prefix) : nullptr;
}

// The object given to Read, presented as the document's root element.
Shipping* ProxyOf(ShippingContainer* container)
{
	if (XMLMap* map = dynamic_cast<XMLMap*>(container))
		return new XMLMapProxy(map);
	if (XMLArray* sequence = dynamic_cast<XMLArray*>(container))
		return new XMLArrayProxy(sequence);
	if (XMLAssembly* record = dynamic_cast<XMLAssembly*>(container))
		return new XMLAssemblyProxy(record);
	return nullptr;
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

bool XMLReader::Read(XMLShipping* root)
{
	return ParseNode(root, 0);
}

bool XMLReader::ParseNode(XMLShipping* xmlNode, UInt32 depth)
{
	Shipping* node = dynamic_cast<Shipping*>(xmlNode);
	if (node == nullptr)
		return false;
	ShippingContainer* container = dynamic_cast<ShippingContainer*>(node);
	for (;;) {
		if (!tokenizer.ReadText(text))
			return false;
		if (!text.IsEmpty() && !node->SetText(text))
			return false;
		const XMLTokenizer::Token token = tokenizer.NextToken(body, prefix);
		switch (token) {
		case XMLTokenizer::ProcessingInstruction:
			if (!ReadProcessingInstruction())
				return false;
			break;
		case XMLTokenizer::Comment:
			break;
		case XMLTokenizer::CData:
			if (!ReadCData(node))
				return false;
			break;
		case XMLTokenizer::StartTag:
		case XMLTokenizer::EmptyElement:
			if (!ReadElement(node, container, xmlNode, token == XMLTokenizer::StartTag, depth))
				return false;
			break;
		case XMLTokenizer::EndTag:
			// At the top no element is open: an end tag there closes nothing.
			return depth > 0 && IsEndOf(xmlNode) && node->EndRead();
		case XMLTokenizer::EndOfInput:
			return depth == 0;
		case XMLTokenizer::Error:
		default:
			return false;
		}
	}
}

bool XMLReader::ReadElement(Shipping* node, ShippingContainer* container, XMLShipping* xmlNode, bool hasContent,
							UInt32 depth)
{
	if (!attributes.Split(body) || !XMLTokenizer::ResolveEntities(body) || !XMLTokenizer::ResolveEntities(prefix))
		return false;
	name.Assign(body.c_str());
	namePrefix.Assign(prefix.c_str());

	Shipping* child = container != nullptr ? CreateChildOf(container, name, namePrefix) : nullptr;
	bool isSelf = false;
	if (child == nullptr && depth == 0 && container != nullptr) {
		// The document's root element, matched to the object given to Read.
		const char* ownPrefix = TextOf(xmlNode->GetPrefix());
		if ((*ownPrefix == 0 || prefix == ownPrefix) && body == TextOf(xmlNode->GetTag())) {
			child = ProxyOf(container);
			isSelf = child != nullptr;
		}
	}
	if (child == nullptr) {
		if (!hasContent)
			return AttributesResolve();
		child = new SkippedElement(name, namePrefix);
	}
	std::unique_ptr<Shipping> owned(child);
	XMLShipping* xmlChild = dynamic_cast<XMLShipping*>(child);
	if (xmlChild == nullptr)
		return false;
	// Only containers are cleared: a unit keeps its value unless the element gives it a text.
	if (ShippingContainer* childContainer = dynamic_cast<ShippingContainer*>(child))
		childContainer->Clear();
	if (!attributes.IsEmpty() && !ReadAttributes(child))
		return false;
	if (hasContent) {
		if (depth + 1 > MaxDepth || !ParseNode(xmlChild, depth + 1))
			return false;
	} else if (!child->EndRead()) {
		return false;
	}
	// A map stores what it made; the root object is not an element of itself.
	XMLMap* map = dynamic_cast<XMLMap*>(node);
	return map == nullptr || isSelf || map->Insert(child);
}

bool XMLReader::ReadAttributes(Shipping* target)
{
	// Each attribute is read as the element <name>value</name> would be, with the target as its
	// parent: a member that claims the name receives the value (converted and resolved like element
	// text) and its end; a unit has no members, so its attributes are dropped.
	ShippingContainer* container = dynamic_cast<ShippingContainer*>(target);
	XMLMap* map = dynamic_cast<XMLMap*>(target);
	const Int32 characterSet = tokenizer.GetCharacterSet();
	for (size_t i = 0; i < attributes.Count(); ++i) {
		const XMLAttributeDocument::Attribute& attribute = attributes.At(i);
		XMLTokenizer::ConvertToHost(attribute.value.data(), attribute.value.size(), characterSet, text);
		attributeName = attribute.name;
		attributePrefix = attribute.prefix;
		if (!XMLTokenizer::ResolveEntities(text) || !XMLTokenizer::ResolveEntities(attributeName) ||
			!XMLTokenizer::ResolveEntities(attributePrefix))
			return false;
		if (container == nullptr)
			continue;
		name.Assign(attributeName.c_str());
		namePrefix.Assign(attributePrefix.c_str());
		std::unique_ptr<Shipping> child(CreateChildOf(container, name, namePrefix));
		if (child == nullptr)
			continue;
		XMLShipping* xmlChild = dynamic_cast<XMLShipping*>(child.get());
		if (xmlChild == nullptr)
			return false;
		if (ShippingContainer* childContainer = dynamic_cast<ShippingContainer*>(child.get()))
			childContainer->Clear();
		if (!text.IsEmpty() && !child->SetText(text))
			return false;
		// The checks of its end tag.
		const char* childPrefix = TextOf(xmlChild->GetPrefix());
		if ((*childPrefix != 0 && attributePrefix != childPrefix) || attributeName != TextOf(xmlChild->GetTag()))
			return false;
		if (!child->EndRead())
			return false;
		if (map != nullptr && !map->Insert(child.get()))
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
	if (!attributes.Split(body) || !XMLTokenizer::ResolveEntities(body))
		return false;
	if (!IsDeclarationName(body) || attributes.IsEmpty())
		return true;  // other instructions are not ours
	XMLDeclaration declaration;
	if (!ReadAttributes(&declaration))
		return false;
	declaration.EndRead();
	const Int32 characterSet = declaration.GetCharacterSet();
	// The tokenizer reads 8-bit text: a document that calls itself UTF-16 is not one it can read.
	if (characterSet == CHUTF16Code)
		return false;
	buffer->SetEncoding(characterSet);
	return true;
}

bool XMLReader::ReadCData(Shipping* node)
{
	// The content, without the "]]" that ends the body, goes to the node as it is: converted, with
	// no reference resolved.
	body.resize(body.size() - 2);
	XMLTokenizer::ConvertToHost(body.data(), body.size(), tokenizer.GetCharacterSet(), text);
	return text.IsEmpty() || node->SetText(text);
}

bool XMLReader::IsEndOf(XMLShipping* node)
{
	if (!XMLTokenizer::ResolveEntities(body))
		return false;
	const char* ownPrefix = TextOf(node->GetPrefix());
	if (*ownPrefix != 0 && prefix != ownPrefix)
		return false;
	return body == TextOf(node->GetTag());
}

} // namespace morvanix
