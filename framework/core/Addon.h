// The base of the one add-on object: a publisher that every tool, menu, palette and dialog
// subscribes to, through which every event enters the system, and the keeper of the add-on's
// preference packages. The add-on global holds the one object from CheckEnvironment to FreeData.
//
// This is the part the host callbacks need: the global, the callback entry, the host-event hooks
// around publishing, the registration and installation phases with the framework's own module
// and project subscribers, and the project (kind 0) packages.
#pragma once

#include <vector>

#include "framework/core/Publisher.h"

namespace morvanix {

class Event;
class HostEvent;
class Package;
class PackageStore;

class Addon : public Publisher {
public:
	// Package kinds.
	static constexpr Int32 ProjectKind = 0;
	static constexpr Int32 UserKind = 1;
	static constexpr Int32 SharedKind = 2;

	// The add-on global: null before CheckEnvironment and after FreeData.
	static Addon* GetGlobal();
	static void SetGlobal(Addon* addon);

	Addon();
	~Addon() override;
	Addon(const Addon&) = delete;
	Addon& operator=(const Addon&) = delete;

	// The entry flag, the extra registration when wanted, the framework's module and project
	// subscribers (once per load), then every subscriber once.
	bool RegisterInterface() override;
	// The entry flag, the module-data merge and project notification handlers (once per load),
	// then every subscriber once; false when a subscriber fails.
	bool Initialize() override;
	// A host event goes to the subscribers unless BeforeHostEvent took it, then to AfterHostEvent,
	// and answers false whoever took it. Any other event answers whether a subscriber took it.
	bool Publish(Event& event) override;

	// Clears the host object's per-callback state; the project drops its cached parts.
	virtual void ResetHostState();
	// After every load or merge of packages.
	virtual void PackagesLoaded();
	// After the callback entry caught an exception.
	virtual void ReportError();
	virtual bool WantsExtraRegistration() const;
	// Kind 0: the package joins the project packages and the project's store (with its event).
	virtual void RegisterPackage(const Package& package, Int32 kind);
	// Kind 0: a copy (emptyCopies: a default-valued copy) of each project package the current
	// project holds is registered in store, in registration order.
	virtual void CollectPackages(PackageStore& store, Int32 kind, bool emptyCopies);
	// Loads or rebuilds stores before a host event is published; true keeps it from the
	// subscribers.
	virtual bool BeforeHostEvent(HostEvent& event);
	// Saves stores and merges module data after a host event was published.
	virtual bool AfterHostEvent(HostEvent& event);

	// Every host callback enters here: the entry flag, the reset of the host state, then Publish;
	// an exception is caught and reported through ReportError, never rethrown.
	void EnterCallback(Event& event);

	// The framework's module and project handlers are registered and installed once per load of
	// the add-on; a host that loads it again in the same process (the tests) starts a load here.
	static void ResetOnceGuards();

	// The ids of the project packages in registration order.
	const std::vector<UInt32>& GetProjectPackageIds() const { return projectPackageIds; }

protected:
	std::vector<UInt32> projectPackageIds;
};

}  // namespace morvanix
