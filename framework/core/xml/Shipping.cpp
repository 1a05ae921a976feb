/*
 * Supplies the defaults that concrete nodes inherit: enabled, content with the end of a read and,
 * for containers, indifferent to text.
 */
#include "framework/core/xml/Shipping.h"

namespace morvanix {

Shipping::Shipping() : enabled(true) {}

Shipping::~Shipping() = default;

bool Shipping::SetEnabled(bool value)
{
	enabled = value;
	return enabled;
}

void Shipping::Reset()
{
	// Clear is virtual, so this empties the concrete node's value; the enabled flag keeps its
	// setting.
	Clear();
}

bool Shipping::EndRead()
{
	return true;
}

bool Shipping::IsEnabled() const
{
	return enabled;
}

void ShippingContainer::Clear() {}

bool ShippingContainer::SetText(const String&)
{
	return true;
}

bool ShippingContainer::AllowsAttributes() const
{
	return true;
}

bool ShippingContainer::AtEnd() const
{
	return false;
}

bool ShippingAssembly::IsSequence() const
{
	return false;
}

bool ShippingArray::IsSequence() const
{
	return true;
}

Shipping* ShippingArray::NewItem()
{
	return nullptr;
}

} // namespace morvanix
