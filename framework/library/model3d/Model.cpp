#include "framework/library/model3d/Model.h"

#include "framework/geometry/shapes/Cube.h"
#include "platform/modeler/Model.h"
#include "platform/modeler/ModelBox.h"

namespace morvanix {

Model::Model(Project* project) : Drawing(project, 0, 0)
{
}

Model::~Model() = default;

void Model::Reset()
{
	Drawing::Reset();
	hostModel.reset();
}

String Model::GetTypeName() const
{
	return String("3D Window");
}

const GSModeler::Model* Model::GetHostModel() const
{
	if (hostModel == nullptr) {
		std::unique_ptr<GSModeler::Model> made(new GSModeler::Model);
		if (!Modeler::GetModel(*made))
			return nullptr;
		hostModel = std::move(made);
	}
	return hostModel.get();
}

std::unique_ptr<Cube> Model::GetBounds() const
{
	HostBox3D box;
	if (!Modeler::GetModelBox(&box))
		return nullptr;
	return std::unique_ptr<Cube>(new Cube(box));
}

}  // namespace morvanix
