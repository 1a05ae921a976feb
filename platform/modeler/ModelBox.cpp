/*
 * Passes a request for the model's box to the source function installed last, and answers false
 * when the target or the source is null.
 */
#include "platform/modeler/ModelBox.h"

namespace Modeler {

namespace {
ModelBoxSource modelBoxSource = nullptr;
}

bool GetModelBox(HostBox3D* box)
{
	return box != nullptr && modelBoxSource != nullptr && modelBoxSource(box);
}

void SetModelBoxSource(ModelBoxSource source)
{
	modelBoxSource = source;
}

}  // namespace Modeler
