/*
 * Creation starts the framework, then the add-on object, then its tools; destruction runs the
 * other way, with the framework last.
 */
#include "addon/AddonFactory.h"

#include "addon/ResourceIds.h"
#include "addon/ZelRoveAddon.h"
#include "framework/core/addonbase/Framework.h"
#include "framework/core/host/Host.h"
#include "framework/ui/dialogs/Alert.h"

namespace zellink {

namespace {

constexpr Int32 ErrorTexts = ResourceIds::ErrorTexts;
constexpr Int32 InternalErrorItem = 1;

}  // namespace

Int32 CreateAddon()
{
	ZelRoveAddon* addon = nullptr;
	try {
		const Int32 started = morvanix::InitFramework();
		// A nonzero result goes back to the caller before an object is made or the global set.
		if (started != 0)
			return started;
		addon = new ZelRoveAddon;
	} catch (...) {
		// Whatever of the framework was started before the failure is released again.
		morvanix::ExitFramework();
		throw;
	}
	// The global is set first, so code run by CreateTools can already find the add-on through it.
	morvanix::Addon::SetGlobal(addon);
	addon->CreateTools();
	return 0;
}

GSErrCode DestroyAddon()
{
	delete morvanix::Addon::GetGlobal();
	morvanix::Addon::SetGlobal(nullptr);
	return morvanix::ExitFramework();
}

void ReportInternalError()
{
	morvanix::ErrorAlert("").Show(morvanix::theHost.LoadString(ErrorTexts, InternalErrorItem));
}

}  // namespace zellink
