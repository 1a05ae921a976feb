#include "framework/model/drawings/ProxyStepping.h"

#include "framework/model/drawings/Drawing.h"

namespace morvanix {

bool NextProxyType(ElementRove& link)
{
	if (link.GetTypeID().typeID == ElementRove::ProxyType)
		return false;
	link.SetTypeID(element_id(ElementRove::ProxyType, 0));
	link.SetNeigID(0);
	link.SetIndex(1);
	return true;
}

void ProxyStepRove(const Drawing& drawing, ElementRove& out, const ElementRove& link)
{
	out = link;
	if (link.GetSecondDrawing() != &drawing || link.GetOwnerType().typeID == 0 || link.GetOwnerIndex() == 0)
		return;
	out.SetTypeID(link.GetOwnerType());
	out.SetIndex(static_cast<Int32>(link.GetOwnerIndex()));
	out.SetDrawing(&drawing);
	// The proxy's own link is re-targeted from nothing: kept, the owner would send every later
	// step of the walk back to this same proxy, and the walk would never end.
	out.SetOwnerType(AnyTypeKey);
	out.SetOwnerIndex(0);
	out.SetOwnerGuid(GS::Guid());
	out.SetOwnerDatabase(DatabaseRef());
}

}  // namespace morvanix
