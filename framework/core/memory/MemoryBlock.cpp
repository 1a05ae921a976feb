#include "framework/core/memory/MemoryBlock.h"

#include "framework/core/memory/BadAllocation.h"
#include "framework/core/memory/Memory.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

MemoryBlock::MemoryBlock(GSSize size)
{
	if (size >= 1)
		handle_ = MemAllocHandle(size);
}

MemoryBlock::MemoryBlock(const void* bytes, GSSize size)
{
	if (bytes == nullptr || size < 1)
		return;
	handle_ = MemAllocHandle(size);
	MemCopy(*handle_, bytes, size);
}

MemoryBlock::MemoryBlock(const MemoryBlock& other)
{
	if (other.Size() > 0)
		handle_ = MemDuplicateHandle(other.handle_);
}

MemoryBlock& MemoryBlock::operator=(const MemoryBlock& other)
{
	if (this == &other)
		return *this;
	// The copy is made before the own handle goes, so a failed copy leaves this block as it was.
	GSHandle copy = other.Size() > 0 ? MemDuplicateHandle(other.handle_) : nullptr;
	MemFreeHandle(handle_);
	handle_ = copy;
	return *this;
}

MemoryBlock::~MemoryBlock()
{
	MemFreeHandle(handle_);
}

MemoryBlock* MemoryBlock::Clone() const
{
	return new MemoryBlock(*this);
}

void MemoryBlock::Attach(GSHandle handle)
{
	if (handle == handle_)
		return;
	MemFreeHandle(handle_);
	handle_ = handle;
}

void MemoryBlock::Adopt(GSHandle handle)
{
	Attach(handle);
}

GSHandle MemoryBlock::Release()
{
	GSHandle handle = handle_;
	handle_ = nullptr;
	return handle;
}

void MemoryBlock::Resize(GSSize size)
{
	MemResizeHandleByCopy(handle_, size);
}

GSSize MemoryBlock::Size() const
{
	return MemHandleSize(handle_);
}

void MemoryBlock::Append(const void* bytes, GSSize size)
{
	if (size < 1)
		return;
	if (bytes == nullptr)
		throw BadAllocation();
	const char* from = static_cast<const char*>(bytes);
	if (handle_ == nullptr) {
		GSHandle made = nullptr;
		if (BMPtrToHandle(from, &made, size) != NoError)
			throw BadAllocation();
		handle_ = made;
		return;
	}
	// Grows in place where the manager can; a failure leaves the handle as it was.
	if (BMPtrAndHandle(from, handle_, size) != NoError)
		throw BadAllocation();
}

}  // namespace morvanix
