/*
 * Passes content calls on to a target sequence but answers for the tag and prefix itself when it
 * has its own. The target is not owned: it must outlive the proxy, and whatever is cleared or read
 * through the proxy changes the target.
 */
#include "framework/core/XMLArrayProxy.h"

namespace morvanix {

XMLArrayProxy::XMLArrayProxy(XMLArray* target, const char* tag, const char* prefix)
	: target(target), tag(tag), prefix(prefix)
{
}

void XMLArrayProxy::Clear()
{
	target->Clear();
}

bool XMLArrayProxy::EndRead()
{
	return target->EndRead();
}

bool XMLArrayProxy::SetText(const String& text)
{
	return target->SetText(text);
}

UInt32 XMLArrayProxy::GetCount() const
{
	return target->GetCount();
}

bool XMLArrayProxy::IsSequence() const
{
	return true;
}

bool XMLArrayProxy::AllowsAttributes() const
{
	return true;
}

bool XMLArrayProxy::AtEnd() const
{
	return false;
}

Shipping* XMLArrayProxy::GetChild(UInt32 index, bool attributePass)
{
	return target->GetChild(index, attributePass);
}

Shipping* XMLArrayProxy::CreateElement(const String& name, const String& elementPrefix)
{
	return target->CreateElement(name, elementPrefix);
}

const char* XMLArrayProxy::GetTag() const
{
	// Only null falls back to the target; an empty tag counts as the proxy's own.
	return tag != nullptr ? tag : target->GetTag();
}

const char* XMLArrayProxy::GetPrefix() const
{
	return prefix != nullptr ? prefix : target->GetPrefix();
}

void XMLArrayProxy::SetPrefix(const char* newPrefix)
{
	// The pointer is kept, not the text, so the characters must outlive their use here.
	prefix = newPrefix;
}

} // namespace morvanix
