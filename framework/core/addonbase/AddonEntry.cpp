/*
 * Carries the host's calls to the add-on object. CheckEnvironment makes the object and must come
 * first; the others find it through the global and do nothing while that is null, and FreeData
 * ends its life. Exceptions stop here, so none crosses into the host.
 */
#include "framework/core/addonbase/AddonEntry.h"

#include "addon/AddonFactory.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/host/Host.h"

namespace morvanix {

namespace {

constexpr Int32 AddonTexts = 32528;
constexpr Int32 NameItem = 2;
constexpr Int32 DescriptionItem = 3;

// Nothing may leave an entry, not even a failure of the alert itself.
void ReportCaught()
{
	try {
		zellink::ReportInternalError();
	} catch (...) {
	}
}

}  // namespace

Int32 AddonEntry::CheckEnvironment(EnvironmentRecord* environment)
{
	try {
		// A non-zero answer, or a global still null after creation, declines with 0 before any
		// text is loaded.
		if (zellink::CreateAddon() != 0 || Addon::GetGlobal() == nullptr)
			return 0;
		const String description = theHost.LoadString(AddonTexts, DescriptionItem);
		const String name = theHost.LoadString(AddonTexts, NameItem);
		return Addon::GetGlobal()->CheckEnvironment(name, description, environment);
	} catch (...) {
		ReportCaught();
	}
	return 0;
}

GSErrCode AddonEntry::RegisterInterface()
{
	try {
		if (Addon* addon = Addon::GetGlobal())
			addon->RegisterInterface();
	} catch (...) {
		ReportCaught();
	}
	return NoError;
}

GSErrCode AddonEntry::Initialize()
{
	try {
		if (Addon* addon = Addon::GetGlobal())
			addon->Initialize();
	} catch (...) {
		ReportCaught();
	}
	return NoError;
}

GSErrCode AddonEntry::FreeData()
{
	try {
		Addon* addon = Addon::GetGlobal();
		if (addon == nullptr)
			return NoError;
		// What the add-on fails to keep must not keep it from going.
		try {
			addon->Unloading();
		} catch (...) {
			ReportCaught();
		}
		// Reached even when Unloading threw, because the inner catch ends that exception; the host
		// gets DestroyAddon's own answer.
		return zellink::DestroyAddon();
	} catch (...) {
		ReportCaught();
	}
	return NoError;
}

}  // namespace morvanix
