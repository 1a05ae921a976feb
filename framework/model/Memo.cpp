/*
 * Loads memo data on demand through LoadFrom, and holds one flag for keeping parts that all memos
 * share.
 */
#include "framework/model/Memo.h"

#include <memory>

#include "framework/model/MemoStore.h"

namespace morvanix {

namespace {

bool keepParts = false;

}  // namespace

bool Memo::KeepsParts()
{
	return keepParts;
}

void Memo::SetKeepParts(bool keep)
{
	keepParts = keep;
}

bool Memo::EnsureLoaded(UInt32 mask)
{
	if (loaded && HasData())
		return true;
	MemoStore* temporary = nullptr;
	LoadFrom(mask, temporary);
	// LoadFrom may hand back a store through the reference; it is released here, and null is
	// harmless.
	delete temporary;
	return loaded && HasData();
}

}  // namespace morvanix
