#include "framework/model/Memo.h"

#include <memory>

#include "framework/model/MemoStore.h"

namespace morvanix {

bool Memo::EnsureLoaded(UInt32 mask)
{
	if (loaded && HasData())
		return true;
	MemoStore* temporary = nullptr;
	LoadFrom(mask, temporary);
	delete temporary;
	return loaded && HasData();
}

}  // namespace morvanix
