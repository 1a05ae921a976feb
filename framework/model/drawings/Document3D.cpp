/*
 * Names the 3D document and hands its element walk to the shared proxy-stepping helpers.
 */
#include "framework/model/drawings/Document3D.h"

#include "framework/model/drawings/ProxyStepping.h"

namespace morvanix {

String Document3D::GetTypeName() const
{
	return String("3D Document");
}

bool Document3D::NextKindType(ElementRove& link)
{
	return NextProxyType(link);
}

// The filter is ignored: the step depends on the link and this drawing.
void Document3D::MakeStepRove(ElementRove& out, const ElementRove& link, const Filter&)
{
	ProxyStepRove(*this, out, link);
}

}  // namespace morvanix
