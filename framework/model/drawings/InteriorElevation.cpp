/*
 * Makes walks over an interior elevation go by proxies: both stepping hooks of Drawing hand over
 * to the functions of ProxyStepping.
 */
#include "framework/model/drawings/InteriorElevation.h"

#include "framework/model/drawings/ProxyStepping.h"

namespace morvanix {

String InteriorElevation::GetTypeName() const
{
	return String("Interior Elevation");
}

bool InteriorElevation::NextKindType(ElementRove& link)
{
	return NextProxyType(link);
}

void InteriorElevation::MakeStepRove(ElementRove& out, const ElementRove& link, const Filter&)
{
	ProxyStepRove(*this, out, link);
}

}  // namespace morvanix
