/*
 * Writes a closed outline into a memo store beside a level handle that starts empty, and puts that
 * handle in place before the base class stores the polygon.
 */
#include "framework/elements/roofs/PolygonLevelMemo.h"

#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"

namespace morvanix {

bool PolygonLevelMemo::Store(MemoStore& store)
{
	GSHandle* levels = store.Address(ElementMemoStore::VertexDoublesAddress);
	GSHandle fresh = MemAllocHandle(0);
	MemFreeHandle(*levels);
	*levels = fresh;
	return PolygonMemo::Store(store);
}

void PolygonLevelMemo::SetPolygon(CadPolygon* polygon)
{
	if (polygon != nullptr)
		polygon->SetClosed(true);
	PolygonMemo::SetPolygon(polygon);
}

}  // namespace morvanix
