/*
 * Succeeds without touching the store; a false from Store would make ComponentElem::StoreMemo
 * return null.
 */
#include "framework/elements/GableMemo.h"

namespace morvanix {

bool GableMemo::Store(MemoStore&)
{
	return true;
}

void GableMemo::Load(MemoStore&)
{
	SetLoaded(true);
}

}  // namespace morvanix
