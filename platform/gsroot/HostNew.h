// Class-level allocation through the host's memory manager.
//
// A class derived from GS::HostAllocated is created by `new` in a pointer block of the manager:
// it counts as a live pointer and honours the manager's failure switches (BMTest), throwing
// GS::OutOfMemoryException. (A global operator new cannot be replaced under AddressSanitizer.)
#pragma once

#include <cstddef>
#include <new>

namespace GS {

class HostAllocated {
public:
	static void* operator new(std::size_t size);
	static void* operator new[](std::size_t size);
	static void operator delete(void* object) noexcept;
	static void operator delete[](void* object) noexcept;
	// Placement forms stay usable in derived classes.
	static void* operator new(std::size_t, void* place) noexcept { return place; }
	static void operator delete(void*, void*) noexcept {}

protected:
	HostAllocated() = default;
	~HostAllocated() = default;
};

}  // namespace GS
