// The framework's owning map: values held by pointer under keys kept in ascending order.
//
// The map owns every value it holds: replacing, erasing, clearing or destroying deletes the value
// through its (virtual) destructor, and copying clones each one through its virtual Clone.
#pragma once

#include <map>
#include <utility>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

template <class Key, class T>
class Map : public GS::HostAllocated {
	using Entries = std::map<Key, T*>;

public:
	using ConstIterator = typename Entries::const_iterator;
	using const_iterator = ConstIterator;

	Map() = default;
	Map(const Map& other)
	{
		try {
			for (const auto& entry : other.entries)
				Set(entry.first, entry.second != nullptr ? static_cast<T*>(entry.second->Clone()) : nullptr);
		} catch (...) {
			Clear();
			throw;
		}
	}
	Map& operator=(const Map& other)
	{
		if (this != &other) {
			Map copy(other);
			entries.swap(copy.entries);
		}
		return *this;
	}
	virtual ~Map() { Clear(); }

	virtual Map* Clone() const { return new Map(*this); }

	UInt32 GetCount() const { return static_cast<UInt32>(entries.size()); }
	bool IsEmpty() const { return entries.empty(); }

	// The map takes the value; one held under the same key is deleted. When the entry cannot be
	// made the value is deleted before the exception leaves.
	void Set(const Key& key, T* value)
	{
		auto found = entries.find(key);
		if (found != entries.end()) {
			if (found->second != value)
				delete found->second;
			found->second = value;
			return;
		}
		try {
			entries.emplace(key, value);
		} catch (...) {
			delete value;
			throw;
		}
	}
	// The value under the key; null when there is none.
	T* Find(const Key& key) const
	{
		auto found = entries.find(key);
		return found != entries.end() ? found->second : nullptr;
	}
	// Deletes the value under the key; false when there is none.
	bool Erase(const Key& key)
	{
		auto found = entries.find(key);
		if (found == entries.end())
			return false;
		T* value = found->second;
		entries.erase(found);
		delete value;
		return true;
	}
	void Clear()
	{
		// Emptied first, so that a value's destructor never sees itself in the map.
		Entries old;
		old.swap(entries);
		for (auto& entry : old)
			delete entry.second;
	}

	ConstIterator begin() const { return entries.begin(); }
	ConstIterator end() const { return entries.end(); }

private:
	Entries entries;
};

}  // namespace morvanix
