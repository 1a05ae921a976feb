// An allocator for the short-lived working lists of the polygon operations: their blocks come from
// the host's memory manager, so running out of memory there raises GS::OutOfMemoryException (like
// every other allocation of the framework) and the manager's test switches reach them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

template <class T>
class HostScratchAllocator {
public:
	using value_type = T;

	HostScratchAllocator() noexcept = default;
	template <class U>
	HostScratchAllocator(const HostScratchAllocator<U>&) noexcept
	{
	}

	T* allocate(std::size_t n)
	{
		// A byte count the manager's signed size cannot hold is as unobtainable as any other.
		if (n > static_cast<std::size_t>(INT64_MAX) / sizeof(T))
			throw GS::OutOfMemoryException();
		GSPtr block = BMAllocatePtr(static_cast<GSSize>(n * sizeof(T)), 0, 0);
		if (block == nullptr)
			throw GS::OutOfMemoryException();
		return static_cast<T*>(static_cast<void*>(block));
	}

	void deallocate(T* items, std::size_t) noexcept
	{
		GSPtr block = static_cast<GSPtr>(static_cast<void*>(items));
		BMKillPtr(&block);
	}

	template <class U>
	bool operator==(const HostScratchAllocator<U>&) const noexcept
	{
		return true;
	}
	template <class U>
	bool operator!=(const HostScratchAllocator<U>&) const noexcept
	{
		return false;
	}
};

template <class T>
using ScratchVector = std::vector<T, HostScratchAllocator<T>>;

}  // namespace morvanix
