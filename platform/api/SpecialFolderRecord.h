// Environment call 'GSPF': one of the host's own folders.
// record: const Int32* (the folder kind); second: IO::Location*, set to the folder on success.
#pragma once

#include "platform/gsroot/GSTypes.h"

// The host's per-user data folder (C:\Users\<user>\AppData\Roaming\ArchiCAD 16).
constexpr Int32 HostFolderUserData = 5;
// The host's temporary folder (C:\Users\<user>\AppData\Local\Temp\ArchiCAD 16).
constexpr Int32 HostFolderTemporary = 6;
// The host's application folder (C:\Program Files\GRAPHISOFT\ArchiCAD 16); its "Add-Ons"
// sub-folder holds the add-ons.
constexpr Int32 HostFolderApplication = 7;
