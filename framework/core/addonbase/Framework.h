// What must exist before any add-on code runs: the host memory manager and the static registries
// of panels and controls, library-part creators, attribute creators and element creators.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Starts the memory manager, then makes the registries in the order above. Always 0.
Int32 InitFramework();
// The mirror of InitFramework: releases the registries in reverse order, then stops the memory
// manager. Always 0.
Int32 ExitFramework();

}  // namespace morvanix
