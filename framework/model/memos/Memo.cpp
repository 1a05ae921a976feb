#include "framework/model/memos/Memo.h"

#include <memory>

#include "framework/model/memos/MemoStore.h"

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
	// A part that fails part-way may have handed a store back already.
	try {
		LoadFrom(mask, temporary);
	} catch (...) {
		delete temporary;
		throw;
	}
	delete temporary;
	return loaded && HasData();
}

}  // namespace morvanix
