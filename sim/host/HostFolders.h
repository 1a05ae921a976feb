// The stand-in host's answer to 'GSPF' (platform/api/SpecialFolderRecord.h): the host's own
// folders in the machine folder, created when first asked for.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace sim {

// Kinds HostFolderUserData, HostFolderTemporary and HostFolderApplication; HostErrBadParameters for a null argument or
// another kind, HostErrMissing when the folder cannot be made.
GSErrCode HostSpecialFolder(void* record, void* second);

}  // namespace sim
