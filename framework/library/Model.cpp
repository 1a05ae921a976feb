/*
 * Supplies the type name of the 3D model database.
 */
#include "framework/library/Model.h"

namespace morvanix {

String Model::GetTypeName() const
{
	return String("Model");
}

}  // namespace morvanix
