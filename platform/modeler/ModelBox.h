// The host modeler's answer for the bounding box of the project's 3D model. The modeler's own model
// object comes later; until then the stand-in host hands in the source of the box.
#pragma once

#include "platform/api/GeometryRecords.h"

namespace Modeler {

// Fills box (xMin, yMin, xMax, yMax, zMin, zMax) and answers true; false, box untouched, when there
// is no 3D model.
bool GetModelBox(HostBox3D* box);

// Where GetModelBox asks: the stand-in host installs its 3D model here; none means no model.
typedef bool (*ModelBoxSource)(HostBox3D* box);
void SetModelBoxSource(ModelBoxSource source);

}  // namespace Modeler
