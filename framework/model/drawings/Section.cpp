/*
 * Gives sections a fixed type name, independent of any project data.
 */
#include "framework/model/drawings/Section.h"

namespace morvanix {

String Section::GetTypeName() const
{
	return String("Section");
}

}  // namespace morvanix
