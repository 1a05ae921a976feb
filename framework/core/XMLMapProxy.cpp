/*
 * Passes content calls and insertions on to a target map, while a tag or prefix of its own hides
 * the target's. Elements made by CreateElement join the map only through Insert, once they have
 * been read.
 */
#include "framework/core/XMLMapProxy.h"

namespace morvanix {

XMLMapProxy::XMLMapProxy(XMLMap* target, const char* tag, const char* prefix)
	: target(target), tag(tag), prefix(prefix)
{
}

void XMLMapProxy::Clear()
{
	target->Clear();
}

bool XMLMapProxy::EndRead()
{
	return target->EndRead();
}

bool XMLMapProxy::SetText(const String& text)
{
	return target->SetText(text);
}

UInt32 XMLMapProxy::GetCount() const
{
	return target->GetCount();
}

bool XMLMapProxy::IsSequence() const
{
	// True makes the reader create children through CreateElement, as for a plain array.
	return true;
}

bool XMLMapProxy::AllowsAttributes() const
{
	return true;
}

bool XMLMapProxy::AtEnd() const
{
	return false;
}

Shipping* XMLMapProxy::GetChild(UInt32 index, bool attributePass)
{
	return target->GetChild(index, attributePass);
}

Shipping* XMLMapProxy::CreateElement(const String& name, const String& elementPrefix)
{
	return target->CreateElement(name, elementPrefix);
}

bool XMLMapProxy::Insert(Shipping* element)
{
	// The reader calls this after the element's EndRead and deletes the element afterwards, so the
	// target must not rely on keeping that pointer.
	return target->Insert(element);
}

const char* XMLMapProxy::GetTag() const
{
	return tag != nullptr ? tag : target->GetTag();
}

const char* XMLMapProxy::GetPrefix() const
{
	return prefix != nullptr ? prefix : target->GetPrefix();
}

void XMLMapProxy::SetPrefix(const char* newPrefix)
{
	prefix = newPrefix;
}

} // namespace morvanix
