/*
 * Forwards the creation of named children to the wrapped record; the other forwarding comes from
 * XMLContainerProxy.
 */
#include "framework/core/xml/XMLAssemblyProxy.h"

namespace morvanix {

// Only pointers are kept: tag and prefix must outlive the proxy too.
XMLAssemblyProxy::XMLAssemblyProxy(XMLAssembly* target, const char* tag, const char* prefix) : XMLContainerProxy(target, tag, prefix)
{
}

bool XMLAssemblyProxy::IsSequence() const
{
	return false;
}

Shipping* XMLAssemblyProxy::CreateChild(const String& name, const String& childPrefix)
{
	return target->CreateChild(name, childPrefix);
}

} // namespace morvanix
