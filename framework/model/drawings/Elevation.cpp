/*
 * Gives the elevation drawing its kind name and nothing more.
 */
#include "framework/model/drawings/Elevation.h"

namespace morvanix {

String Elevation::GetTypeName() const
{
	return String("Elevation");
}

}  // namespace morvanix
