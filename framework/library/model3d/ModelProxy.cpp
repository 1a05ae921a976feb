/*
 * Finds the neighbour of a linked element by its body number, after making the model's database
 * current, and returns it as a new element.
 */
#include "framework/library/model3d/ModelProxy.h"

#include "framework/library/model3d/Element3D.h"
#include "framework/library/model3d/Model.h"
#include "framework/model/drawings/Project.h"

namespace morvanix {

Element3D* ModelProxy::Step(const Element3DRove& link, bool forward) const
{
	Project* project = model != nullptr ? model->GetProject() : nullptr;
	if (project == nullptr || !project->SetCurrentDatabase(model))
		return nullptr;
	const Int64 index = link.GetBodyNumber();
	if (!forward && index < 1)
		return nullptr;
	// With 3 elements, forward from 2 gives 3 and ends below; backward from 0 has already ended
	// above.
	const Int64 next = forward ? index + 1 : index - 1;
	if (next >= model->GetElementCount())
		return nullptr;
	return new Element3D(Element3DRove(ElementRove(), AsOwner(), static_cast<UInt32>(next)));
}

}  // namespace morvanix
