/*
 * Keeps string lists by module and list number, and looks up single items without creating missing
 * entries.
 */
#include "sim/host/project/HostStore.h"

namespace sim {

void HostStore::SetStringList(GSResModule module, Int32 listId, std::vector<std::string> texts)
{
	stringLists_[module][listId] = std::move(texts);
}

const std::string* HostStore::FindString(GSResModule module, Int32 listId, Int32 item) const
{
	auto lists = stringLists_.find(module);
	if (lists == stringLists_.end())
		return nullptr;
	auto list = lists->second.find(listId);
	// Items count from 1; item 0 would pass the size test and index before the first text.
	if (list == lists->second.end() || item < 1 || static_cast<std::size_t>(item) > list->second.size())
		return nullptr;
	return &list->second[static_cast<std::size_t>(item) - 1];
}

}  // namespace sim
