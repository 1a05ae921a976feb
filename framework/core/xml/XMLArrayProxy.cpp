/*
 * Forwards element creation to the wrapped sequence and inherits the rest of its forwarding from
 * XMLContainerProxy.
 */
#include "framework/core/xml/XMLArrayProxy.h"

namespace morvanix {

// The pointers are kept as given, so target must outlive the proxy.
XMLArrayProxy::XMLArrayProxy(XMLArray* target, const char* tag, const char* prefix) : XMLContainerProxy(target, tag, prefix)
{
}

bool XMLArrayProxy::IsSequence() const
{
	return true;
}

Shipping* XMLArrayProxy::CreateElement(const String& name, const String& elementPrefix)
{
	return target->CreateElement(name, elementPrefix);
}

} // namespace morvanix
