#include "framework/library/model3d/Model.h"

#include "framework/geometry/shapes/Cube.h"
#include "platform/modeler/ModelBox.h"

namespace morvanix {

String Model::GetTypeName() const
{
	return String("3D Window");
}

std::unique_ptr<Cube> Model::GetBounds() const
{
	HostBox3D box;
	if (!Modeler::GetModelBox(&box))
		return nullptr;
	return std::unique_ptr<Cube>(new Cube(box));
}

}  // namespace morvanix
