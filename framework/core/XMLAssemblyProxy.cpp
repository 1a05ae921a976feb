/*
 * Passes content calls on to a target record, while a tag or prefix of its own hides the target's.
 * XMLReader wraps the root record in one and deletes only the proxy, so the values read stay in
 * the target.
 */
#include "framework/core/XMLAssemblyProxy.h"

namespace morvanix {

XMLAssemblyProxy::XMLAssemblyProxy(XMLAssembly* target, const char* tag, const char* prefix)
	: target(target), tag(tag), prefix(prefix)
{
}

void XMLAssemblyProxy::Clear()
{
	target->Clear();
}

bool XMLAssemblyProxy::EndRead()
{
	return target->EndRead();
}

bool XMLAssemblyProxy::SetText(const String& text)
{
	return target->SetText(text);
}

UInt32 XMLAssemblyProxy::GetCount() const
{
	return target->GetCount();
}

bool XMLAssemblyProxy::IsSequence() const
{
	// False sends the reader to CreateChild instead of CreateElement, and only when GetCount is
	// not 0.
	return false;
}

bool XMLAssemblyProxy::AllowsAttributes() const
{
	return true;
}

bool XMLAssemblyProxy::AtEnd() const
{
	return false;
}

Shipping* XMLAssemblyProxy::GetChild(UInt32 index, bool attributePass)
{
	return target->GetChild(index, attributePass);
}

Shipping* XMLAssemblyProxy::CreateChild(const String& name, const String& childPrefix)
{
	return target->CreateChild(name, childPrefix);
}

const char* XMLAssemblyProxy::GetTag() const
{
	return tag != nullptr ? tag : target->GetTag();
}

const char* XMLAssemblyProxy::GetPrefix() const
{
	return prefix != nullptr ? prefix : target->GetPrefix();
}

void XMLAssemblyProxy::SetPrefix(const char* newPrefix)
{
	// The target keeps its own prefix; setting null here makes GetPrefix ask it again.
	prefix = newPrefix;
}

} // namespace morvanix
