// What the framework's host entries call of the add-on: making and deleting the one add-on
// object, and the alert every caught exception ends in.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace zellink {

// Starts the framework, makes the add-on object, puts it in the add-on global and lets it build
// its parts; 0. When the object cannot be made the framework is shut down again and the
// exception passes on.
Int32 CreateAddon();
// Deletes the add-on object (when there is one), empties the global and shuts the framework
// down; 0.
GSErrCode DestroyAddon();
// The error alert with the internal-error text (string list 32524, item 1).
void ReportInternalError();

}  // namespace zellink
