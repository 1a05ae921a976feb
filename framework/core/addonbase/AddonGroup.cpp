/*
 * Keeps the list of add-ons that share a store and offers an event from one to the others. The
 * list holds bare pointers, so a member must be removed before it is destroyed.
 */
#include "framework/core/addonbase/AddonGroup.h"

#include <algorithm>

#include "framework/core/addonbase/Addon.h"

namespace morvanix {

AddonGroup::AddonGroup(Addon* first) : store(PackageStore::FrameworkTag)
{
	if (first != nullptr)
		members.push_back(first);
}

AddonGroup::~AddonGroup()
{
	const std::vector<Addon*> left = members;
	for (Addon* member : left)
		member->GroupDeleted(this);
}

bool AddonGroup::HasMember(const Addon* addon) const
{
	return std::find(members.begin(), members.end(), addon) != members.end();
}

void AddonGroup::AddMember(Addon* addon)
{
	if (addon != nullptr && !HasMember(addon))
		members.push_back(addon);
}

void AddonGroup::RemoveMember(const Addon* addon)
{
	members.erase(std::remove(members.begin(), members.end(), addon), members.end());
}

bool AddonGroup::Relay(Event& event, const Addon* sender)
{
	// Ends the recursion through Publish: if A relays to B and B relays the same event again, its
	// address is found here and B gets false.
	if (std::find(relaying.begin(), relaying.end(), &event) != relaying.end())
		return false;
	struct Mark {
		std::vector<const Event*>& list;
		~Mark() { list.pop_back(); }
	};
	relaying.push_back(&event);
	// Takes the event off the list even when a member throws.
	const Mark mark{relaying};
	// A copy: a member may leave (be destroyed) while another handles the event.
	const std::vector<Addon*> receivers = members;
	bool taken = false;
	for (Addon* member : receivers) {
		if (member != sender && HasMember(member) && member->Publish(event))
			taken = true;
	}
	return taken;
}

}  // namespace morvanix
