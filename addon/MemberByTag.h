#pragma once

#include "framework/core/xml/Shipping.h"
#include "framework/core/text/String.h"

namespace zellink {

// The member of an exchange message whose tag is name, made fresh for the reader (the caller owns
// it), or null when no member has that tag. The messages' members are the element proxies their
// GetChild hands out, so they are made and dropped in turn until one matches.
morvanix::Shipping* MemberByTag(morvanix::ShippingContainer& message, const morvanix::String& name);

}  // namespace zellink
