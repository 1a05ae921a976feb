// The host's 3D window: its projection ('GP3D' fills a 3D projection record, 'CP3D' replaces it)
// and the 3D model the modeler serves (elements with bodies, the box, the material attributes).
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/modeler/Model.h"

namespace sim {

class SimHost;

// Answers 'GP3D' and 'CP3D' (true, error set); false for other selectors.
bool HostModel3DEnvironment(SimHost& host, UInt32 selector, void* record, GSErrCode& error);

// The project's 3D model as the modeler hands it out.
GSModeler::ModelDataPtr HostModel3DSnapshot(SimHost& host);

}  // namespace sim
