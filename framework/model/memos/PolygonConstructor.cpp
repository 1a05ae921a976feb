/*
 * Answers count requests from the counts given at construction, without an element.
 */
#include "framework/model/memos/PolygonConstructor.h"

namespace morvanix {

void PolygonConstructor::LoadFrom(UInt32, MemoStore*&)
{
}

PolygonCounts PolygonConstructor::GetStoredCounts(MemoStore&)
{
	return ownCounts;
}

}  // namespace morvanix
