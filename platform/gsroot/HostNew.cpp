/*
 * Routes class-level new and delete to pointer blocks of the host's memory manager, turning a
 * failed allocation into an exception.
 */
#include "platform/gsroot/HostNew.h"

#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"

namespace GS {

namespace {

void* Allocate(std::size_t size)
{
	GSPtr block = BMAllocatePtr(static_cast<GSSize>(size), 0, 0);
	// A new expression would run the constructor on whatever comes back, so null must not leave
	// here.
	if (block == nullptr)
		throw OutOfMemoryException();
	return block;
}

void Free(void* object) noexcept
{
	// BMKillPtr takes the address of a pointer, so it gets this local copy.
	GSPtr block = static_cast<GSPtr>(object);
	BMKillPtr(&block);
}

}  // namespace

void* HostAllocated::operator new(std::size_t size)
{
	return Allocate(size);
}

void* HostAllocated::operator new[](std::size_t size)
{
	return Allocate(size);
}

void HostAllocated::operator delete(void* object) noexcept
{
	Free(object);
}

void HostAllocated::operator delete[](void* object) noexcept
{
	Free(object);
}

}  // namespace GS
