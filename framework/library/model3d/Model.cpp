#include "framework/library/model3d/Model.h"

#include "framework/geometry/shapes/Cube.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/model3d/ModelProxy.h"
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

Int32 Model::GetElementCount() const
{
	const GSModeler::Model* host = GetHostModel();
	return host != nullptr ? host->GetElementCount() : 0;
}

Element3D* Model::GetElement3D(Int32 index)
{
	if (GetHostModel() == nullptr)
		return nullptr;
	return new Element3D(Element3DRove(ElementRove(), GetProxy().AsOwner(), static_cast<UInt32>(index)));
}

ModelProxy& Model::GetProxy()
{
	if (proxy == nullptr)
		proxy.reset(new ModelProxy(this));
	return *proxy;
}

std::unique_ptr<Cube> Model::GetBounds() const
{
	HostBox3D box;
	if (!Modeler::GetModelBox(&box))
		return nullptr;
	return std::unique_ptr<Cube>(new Cube(box));
}

}  // namespace morvanix
