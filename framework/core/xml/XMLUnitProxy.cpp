/*
 * Stands in for another XML unit by handing each call, with its arguments and its answer
 * unchanged, to the one target given at construction.
 */
#include "framework/core/xml/XMLUnitProxy.h"

namespace morvanix {

// Only the pointer is stored, and the methods use it unchecked: the target must not be null and
// must outlive the calls made here.
XMLUnitProxy::XMLUnitProxy(XMLUnit* target) : target(target) {}

bool XMLUnitProxy::SetEnabled(bool enabled)
{
	return target->SetEnabled(enabled);
}

void XMLUnitProxy::Clear()
{
	target->Clear();
}

bool XMLUnitProxy::EndRead()
{
	return target->EndRead();
}

bool XMLUnitProxy::IsEnabled() const
{
	return target->IsEnabled();
}

bool XMLUnitProxy::SetText(const String& text)
{
	return target->SetText(text);
}

const char* XMLUnitProxy::GetTag() const
{
	return target->GetTag();
}

const char* XMLUnitProxy::GetPrefix() const
{
	return target->GetPrefix();
}

void XMLUnitProxy::SetPrefix(const char* prefix)
{
	// Passes on the pointer itself, not a copy of the text.
	target->SetPrefix(prefix);
}

bool XMLUnitProxy::GetText(String& out) const
{
	return target->GetText(out);
}

bool XMLUnitProxy::IsAttribute() const
{
	return target->IsAttribute();
}

bool XMLUnitProxy::SetAttribute(bool attribute)
{
	return target->SetAttribute(attribute);
}

} // namespace morvanix
