/*
 * Gives worksheets a fixed type name, independent of any project data.
 */
#include "framework/model/drawings/Worksheet.h"

namespace morvanix {

String Worksheet::GetTypeName() const
{
	return String("Worksheet");
}

}  // namespace morvanix
