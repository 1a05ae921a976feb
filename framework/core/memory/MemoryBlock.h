// One relocatable host handle with its owner.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

// Created with `new` (Clone) through the host's memory manager.
class MemoryBlock : public GS::HostAllocated {
public:
	// A handle of size bytes; no handle for a size below 1.
	explicit MemoryBlock(GSSize size = 0);
	// A handle holding a copy of size bytes; no handle for null bytes or a size below 1.
	MemoryBlock(const void* bytes, GSSize size);
	// A copy of the other's handle when it has content, else no handle.
	MemoryBlock(const MemoryBlock& other);
	MemoryBlock& operator=(const MemoryBlock& other);
	virtual ~MemoryBlock();
	virtual MemoryBlock* Clone() const;

	// Free the own handle and take the given one (the one already held changes nothing).
	void Attach(GSHandle handle);
	void Adopt(GSHandle handle);
	// Gives the handle to the caller and forgets it.
	GSHandle Release();
	// The handle (null when there is none); the block keeps it.
	GSHandle GetHandle() const { return handle_; }

	void Resize(GSSize size);
	GSSize Size() const;
	// Grows the handle by size bytes holding a copy of bytes (a handle is made when there is none).
	void Append(const void* bytes, GSSize size);

private:
	GSHandle handle_ = nullptr;
};

}  // namespace morvanix
