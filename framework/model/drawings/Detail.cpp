/*
 * Supplies the fixed type name that a detail drawing reports.
 */
#include "framework/model/drawings/Detail.h"

namespace morvanix {

String Detail::GetTypeName() const
{
	return String("Detail");
}

}  // namespace morvanix
