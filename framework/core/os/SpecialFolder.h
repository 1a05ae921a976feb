// The operating system's and the host's special folders, each as a new Directory owned by the
// caller, or null when the folder cannot be had. None creates the folder itself.
#pragma once

namespace morvanix {

class Directory;

// The user's application-data folder.
Directory* GetSpecialFolder();
// The machine-wide application-data folder.
Directory* GetSharedSpecialFolder();
// Special locations of the host file system: 16 (the user's desktop), 3 (the temporary folder)
// and 5 (the user's documents).
Directory* GetSpecialLocation();
Directory* GetSpecialLocation3();
Directory* GetSpecialLocation5();
// The host's own folders of kinds 5 (its user data) and 6 (its temporary folder).
Directory* GetHostFolder5();
Directory* GetHostFolder6();

} // namespace morvanix
