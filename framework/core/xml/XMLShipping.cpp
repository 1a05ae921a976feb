/*
 * Defaults for XML nodes: no namespace prefix, and units that start as non-attributes.
 */
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {

XMLShipping::~XMLShipping() = default;

const char* XMLShipping::GetPrefix() const
{
	return "";
}

// The prefix given is dropped, so GetPrefix here stays empty.
void XMLShipping::SetPrefix(const char*) {}

XMLUnit::XMLUnit() : attribute(false) {}

bool XMLUnit::IsAttribute() const
{
	return attribute;
}

bool XMLUnit::SetAttribute(bool value)
{
	attribute = value;
	return attribute;
}

} // namespace morvanix
