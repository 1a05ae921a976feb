/*
 * Receives host callbacks and passes them as events to the subscribers, and carries project
 * packages from the current project into other stores. EnterCallback marks the entry, resets the
 * host state and calls Publish, which puts the before and after hooks around host events.
 * RegisterInterface and Initialize run the two local subscribers first, then the Publisher's own
 * phase. The guards and the global pointer are static, so all Addon objects share them; SetGlobal
 * only stores the pointer and deletes nothing.
 */
#include "framework/core/Addon.h"

#include <memory>

#include "framework/core/Event.h"
#include "framework/core/Host.h"
#include "framework/core/HostEvent.h"
#include "framework/core/ModuleEvent.h"
#include "framework/core/ModuleSubscriber.h"
#include "framework/core/Package.h"
#include "framework/core/PackageStore.h"
#include "framework/core/ProjectEvent.h"
#include "framework/core/ProjectSubscriber.h"
#include "framework/model/Project.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

Addon* addonGlobal = nullptr;

// The framework's own module and project subscribers: made for a phase call and dropped, never
// subscribed. The host handlers they install stay for the life of the loaded add-on, so each
// installs once per load however many objects run the phases. (The counters stop at 1, so no
// number of calls wraps them round to a second registration.)
class AddonModuleSub : public ModuleSubscriber {
public:
	static void ResetGuards()
	{
		registerCalls = 0;
		initializeCalls = 0;
	}

	bool RegisterInterface() override
	{
		if (registerCalls > 0)
			return true;
		// Set before the host call, so a failed registration is not tried again until ResetGuards.
		registerCalls = 1;
		return HostApi::RegisterModuleData() == NoError;
	}
	bool Initialize() override
	{
		if (initializeCalls > 0)
			return true;
		initializeCalls = 1;
		return HostApi::InstallModuleDataMergeHandler(&ModuleSubscriber::MergeHandler) == NoError;
	}
	bool Handle(ModuleEvent&) override { return false; }

private:
	static Int16 registerCalls;
	static Int16 initializeCalls;
};

Int16 AddonModuleSub::registerCalls = 0;
Int16 AddonModuleSub::initializeCalls = 0;

class AddonProjectSub : public ProjectSubscriber {
public:
	static void ResetGuard() { installed = false; }

	bool Initialize() override
	{
		if (installed)
			return true;
		installed = true;
		return HostApi::InstallProjectNotificationHandler(NotificationMask, &ProjectSubscriber::NotificationHandler) ==
			   NoError;
	}
	bool Handle(ProjectEvent&) override { return false; }

private:
	static bool installed;
};

bool AddonProjectSub::installed = false;

}  // namespace

Addon* Addon::GetGlobal()
{
	return addonGlobal;
}

void Addon::SetGlobal(Addon* addon)
{
	addonGlobal = addon;
}

void Addon::ResetOnceGuards()
{
	AddonModuleSub::ResetGuards();
	AddonProjectSub::ResetGuard();
}

Addon::Addon() = default;

Addon::~Addon() = default;

bool Addon::RegisterInterface()
{
	HostApi::SetEntryFlag(true);
	if (WantsExtraRegistration())
		HostApi::RegisterExtra();
	// The answers of these two are dropped. The result is that of the Publisher's phase, which is
	// also false when the phase has already run or no registry exists.
	AddonProjectSub().RegisterInterface();
	AddonModuleSub().RegisterInterface();
	return Publisher::RegisterInterface();
}

bool Addon::Initialize()
{
	HostApi::SetEntryFlag(true);
	AddonProjectSub().Initialize();
	AddonModuleSub().Initialize();
	return Publisher::Initialize();
}

bool Addon::Publish(Event& event)
{
	auto* hostEvent = dynamic_cast<HostEvent*>(&event);
	if (hostEvent == nullptr)
		return Publisher::Publish(event);
	// AfterHostEvent runs even when the event was held back, and whatever the subscribers
	// answered; an exception from either step skips it.
	if (!BeforeHostEvent(*hostEvent))
		Publisher::Publish(event);
	AfterHostEvent(*hostEvent);
	return false;
}

void Addon::ResetHostState()
{
	theHost.Reset();
}

void Addon::PackagesLoaded()
{
}

void Addon::ReportError()
{
}

bool Addon::WantsExtraRegistration() const
{
	return false;
}

void Addon::RegisterPackage(const Package& package, Int32 kind)
{
	if (kind != ProjectKind)
		return;
	// Only the id is kept here; CollectPackages later asks the current project for the package
	// itself.
	projectPackageIds.push_back(package.GetPackageID());
	theHost.GetProject()->AddPackage(package, true);
}

void Addon::CollectPackages(PackageStore& store, Int32 kind, bool emptyCopies)
{
	if (kind != ProjectKind)
		return;
	Project* project = theHost.GetProject();
	for (UInt32 id : projectPackageIds) {
		// An id the current project does not hold yields null and is passed over, but stays listed
		// for a project that has it.
		const Package* package = project->GetPackage(id);
		if (package != nullptr)
			store.Register(emptyCopies ? package->CopyEmpty() : package->Copy(), false);
	}
}

bool Addon::BeforeHostEvent(HostEvent&)
{
	return false;
}

bool Addon::AfterHostEvent(HostEvent&)
{
	return false;
}

void Addon::EnterCallback(Event& event)
{
	try {
		HostApi::SetEntryFlag(true);
		// Inside the try, so that an exception thrown by the reset is reported like one from a
		// subscriber.
		ResetHostState();
		Publish(event);
	} catch (...) {
		ReportError();
	}
}

}  // namespace morvanix
