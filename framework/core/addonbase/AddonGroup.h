// Add-ons of the same framework that share one package store and each other's unhandled events.
// The add-on that created the group owns it; the others joined it through the 'GSUP' command.
#pragma once

#include <vector>

#include "framework/core/packages/PackageStore.h"

namespace morvanix {

class Addon;
class Event;

class AddonGroup {
public:
	// The store has the framework's tag; first is the first member (null: none yet).
	explicit AddonGroup(Addon* first = nullptr);
	// The members still in the group lose it (they make a group of their own when they need one).
	~AddonGroup();
	AddonGroup(const AddonGroup&) = delete;
	AddonGroup& operator=(const AddonGroup&) = delete;

	PackageStore& GetStore() { return store; }
	// In joining order, the creating add-on first.
	const std::vector<Addon*>& GetMembers() const { return members; }
	bool HasMember(const Addon* addon) const;
	// A member joins once, at the end.
	void AddMember(Addon* addon);
	void RemoveMember(const Addon* addon);

	// Publishes the event on every member but the sender, in member order, each once; answers
	// whether one of them took it. An event already being relayed in this group goes nowhere, so
	// a member that does not take it never sends it on (back to its sender or twice to another).
	bool Relay(Event& event, const Addon* sender);

private:
	PackageStore store;
	std::vector<Addon*> members;  // not owned
	std::vector<const Event*> relaying;
};

}  // namespace morvanix
