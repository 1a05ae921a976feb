/*
 * Answers as a sequence and passes element creation and insertion straight on to the wrapped map,
 * handing its answers back unchanged.
 */
#include "framework/core/xml/XMLMapProxy.h"

namespace morvanix {

XMLMapProxy::XMLMapProxy(XMLMap* target, const char* tag, const char* prefix) : XMLContainerProxy(target, tag, prefix)
{
}

bool XMLMapProxy::IsSequence() const
{
	return true;
}

Shipping* XMLMapProxy::CreateElement(const String& name, const String& elementPrefix)
{
	return target->CreateElement(name, elementPrefix);
}

bool XMLMapProxy::Insert(Shipping* element)
{
	return target->Insert(element);
}

} // namespace morvanix
