/*
 * Joins two owned nodes into one element by mapping a single child index, or a child's name, onto
 * one node or the other. Counts taken at construction divide the index range, while names are
 * tried on the first node and then on the second. Containers answer for their own children, and a
 * unit is wrapped in a new XMLUnitProxy. Releasing a node nulls its pointer, and the other methods
 * then pass over it.
 */
#include "framework/core/xml/XMLPair.h"

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLUnitProxy.h"


namespace morvanix {

// The tag and prefix pointers are kept without copying, so their text must outlive the pair.
XMLPair::XMLPair(XMLShipping* first, XMLShipping* second, const char* tag, const char* prefix)
	: first(first), second(second), tag(tag), prefix(prefix), firstCount(CountOf(first)), secondCount(CountOf(second))
{
}

XMLPair::~XMLPair()
{
	delete first;
	delete second;
}

UInt32 XMLPair::CountOf(XMLShipping* node)
{
	if (node == nullptr)
		return 0;
	if (ShippingContainer* container = dynamic_cast<ShippingContainer*>(node))
		return container->GetCount();
	return 1;
}

Shipping* XMLPair::ChildOf(XMLShipping* node, UInt32 index, bool attributePass)
{
	if (ShippingContainer* container = dynamic_cast<ShippingContainer*>(node))
		return container->GetChild(index, attributePass);
	if (XMLUnit* unit = dynamic_cast<XMLUnit*>(node))
		return new XMLUnitProxy(unit);
	return nullptr;
}

Shipping* XMLPair::CreateChildOf(XMLShipping* node, const String& name, const String& elementPrefix)
{
	if (node == nullptr)
		return nullptr;
	if (XMLUnit* unit = dynamic_cast<XMLUnit*>(node)) {
		const char* unitTag = unit->GetTag();
		const char* unitPrefix = unit->GetPrefix();
		if (unitTag == nullptr || !(name == unitTag))
			return nullptr;
		// A unit without a prefix accepts any prefix on the element; one with a prefix needs the
		// same.
		if (unitPrefix != nullptr && *unitPrefix != 0 && !(elementPrefix == unitPrefix))
			return nullptr;
		return new XMLUnitProxy(unit);
	}
	if (XMLAssembly* record = dynamic_cast<XMLAssembly*>(node))
		return record->CreateChild(name, elementPrefix);
	if (XMLArray* sequence = dynamic_cast<XMLArray*>(node))
		return sequence->CreateElement(name, elementPrefix);
	return nullptr;
}

void XMLPair::Clear()
{
	for (XMLShipping* node : {first, second}) {
		// The cast gives null for a released node, which is thus skipped.
		if (Shipping* shipping = dynamic_cast<Shipping*>(node))
			shipping->Clear();
	}
}

bool XMLPair::EndRead()
{
	bool accepted = true;
	for (XMLShipping* node : {first, second}) {
		// EndRead stands before accepted so that the second node is still asked after the first
		// refuses.
		if (Shipping* shipping = dynamic_cast<Shipping*>(node))
			accepted = shipping->EndRead() && accepted;
	}
	return accepted;
}

const char* XMLPair::GetTag() const
{
	if (tag != nullptr)
		return tag;
	// With no tag of its own, the pair loses its name once the first node is released.
	if (first != nullptr)
		return first->GetTag();
	return "";
}

const char* XMLPair::GetPrefix() const
{
	return prefix != nullptr ? prefix : "";
}

void XMLPair::SetPrefix(const char* newPrefix)
{
	prefix = newPrefix;
}

UInt32 XMLPair::GetCount() const
{
	return (first != nullptr ? firstCount : 0) + (second != nullptr ? secondCount : 0);
}

Shipping* XMLPair::GetChild(UInt32 index, bool attributePass)
{
	if (first != nullptr) {
		if (index < firstCount)
			return ChildOf(first, index, attributePass);
		// With counts 3 and 2, index 4 becomes child 1 of the second node; once the first is
		// released, the second's children start at index 0.
		index -= firstCount;
	}
	if (second != nullptr && index < secondCount)
		return ChildOf(second, index, attributePass);
	return nullptr;
}

Shipping* XMLPair::CreateChild(const String& name, const String& elementPrefix)
{
	if (Shipping* child = CreateChildOf(first, name, elementPrefix))
		return child;
	return CreateChildOf(second, name, elementPrefix);
}

XMLShipping* XMLPair::GetFirst() const
{
	return first;
}

XMLShipping* XMLPair::GetSecond() const
{
	return second;
}

XMLShipping* XMLPair::ReleaseFirst()
{
	XMLShipping* node = first;
	// Keeps the destructor from deleting a node the caller now owns.
	first = nullptr;
	return node;
}

XMLShipping* XMLPair::ReleaseSecond()
{
	XMLShipping* node = second;
	second = nullptr;
	return node;
}

} // namespace morvanix
