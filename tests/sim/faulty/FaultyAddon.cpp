// Add-on libraries that misbehave in one way each, for the host program's failure checks. The
// fault is chosen when the library is built (ZEL_FAULT):
//   1 CheckEnvironment throws;
//   2 Initialize leaves a host handle live;
//   3 the library keeps a unique symbol, so dlclose cannot unload it;
//   4 Initialize shows an error alert.
#include "platform/api/AddonEntryTable.h"
#include "platform/api/HostApi.h"
#include "platform/api/ResourceTable.h"
#include "platform/dg/Alert.h"
#include "platform/gsroot/BM.h"

#include <cstring>
#include <stdexcept>
#include <string>

#define ZEL_EXPORT extern "C" __attribute__((visibility("default")))

#if ZEL_FAULT == 3
// An inline function's static with external linkage and default visibility: the compiler makes
// it a unique symbol.
inline std::string& Pinned()
{
	static std::string text = "pinned";
	return text;
}
#endif

namespace {

Int32 CheckEnvironment(EnvironmentRecord* environment)
{
#if ZEL_FAULT == 1
	throw std::runtime_error("the faulty add-on's CheckEnvironment");
#endif
#if ZEL_FAULT == 3
	std::strncpy(environment->addonName, Pinned().c_str(), sizeof environment->addonName - 1);
#else
	std::strncpy(environment->addonName, "Faulty", sizeof environment->addonName - 1);
#endif
	return 2;
}

GSErrCode Initialize()
{
#if ZEL_FAULT == 2
	static GSHandle left = BMAllocateHandle(16, 0, 0);
	(void)left;
#endif
#if ZEL_FAULT == 4
	DGAlert(DGErrorAlert, GS::UniString(), GS::UniString("Faulty failed"), GS::UniString(), GS::UniString("OK"),
			GS::UniString("Retry"), GS::UniString());
#endif
	return NoError;
}

GSErrCode Zero()
{
	return NoError;
}

const char* const items[] = {"", "Faulty"};
const ResourceStringList lists[] = {{32528, 2, items}};

}  // namespace

ZEL_EXPORT const ResourceTable ZelAddonResources = {ResourceTableMagic, ResourceTableVersion, 1, lists, 0, nullptr};

ZEL_EXPORT GSErrCode GetExportedFuncAddrs(AddonEntryTable* entries)
{
	entries->checkEnvironment = &CheckEnvironment;
	entries->registerInterface = &Zero;
	entries->initialize = &Initialize;
	entries->freeData = &Zero;
	return NoError;
}

ZEL_EXPORT GSErrCode SetImportedFuncAddrs(const HostFunctionTable* table)
{
	HostApi::SetFunctionTable(table);
	return NoError;
}
