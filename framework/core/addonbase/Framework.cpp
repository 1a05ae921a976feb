/*
 * Sets up and tears down the framework's static registries. The memory manager starts first and
 * stops last, so it is running whenever a registry is made or released.
 */
#include "framework/core/addonbase/Framework.h"

#include "framework/elements/ifc/IFCData.h"
#include "framework/library/parts/Library.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/attributes/Specification.h"
#include "framework/ui/events/InterfacePanel.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

Int32 InitFramework()
{
	BMInit(nullptr, 64);
	InterfacePanel::InitRegistry();
	Library::RegisterCreators();
	Specification::RegisterCreators();
	Drawing::RegisterCoreCreators();
	return 0;
}

Int32 ExitFramework()
{
	Drawing::ReleaseCreators();
	Specification::ReleaseCreators();
	Library::ReleaseCreators();
	InterfacePanel::ReleaseRegistry();
	// Has no counterpart in InitFramework, but still comes before BMExit.
	IFCData::ClearCaches();
	BMExit();
	return 0;
}

}  // namespace morvanix
