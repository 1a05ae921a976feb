/*
 * Searches a message's members in index order, so the first of several with the same tag wins.
 */
#include "addon/MemberByTag.h"

#include <cstring>

#include "framework/core/xml/XMLShipping.h"

namespace zellink {

morvanix::Shipping* MemberByTag(morvanix::ShippingContainer& message, const morvanix::String& name)
{
	for (UInt32 i = 0; i < message.GetCount(); ++i) {
		morvanix::Shipping* member = message.GetChild(i, false);
		// Null for a null child or another kind of Shipping.
		const auto* named = dynamic_cast<const morvanix::XMLShipping*>(member);
		if (named != nullptr && std::strcmp(named->GetTag(), name.CStr()) == 0)
			return member;
		delete member;
	}
	return nullptr;
}

}  // namespace zellink
