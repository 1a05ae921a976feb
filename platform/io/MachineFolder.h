// The machine folder: the Linux folder that holds this process's Windows machine, and the
// mapping of Windows paths onto it, the way a compatibility layer maps drives:
//   C:\ (and every other drive letter X: except Z:) is <machine>/drive_x/
//   Z:\ is the Linux root, so every Linux path is reachable.
// The host program (or a test fixture) chooses the folder once at start; until then a default
// below the user's home is used.
#pragma once

#include <string>

namespace IO {

class MachineFolder {
public:
	// Linux path of the machine folder, without a trailing '/'.
	static const std::string& Get();
	// Makes linuxFolder (absolute or relative to the working folder) the machine folder; it is
	// created when missing. Answers false, changing nothing, when it cannot be made a folder.
	static bool Set(const std::string& linuxFolder);
	// $XDG_DATA_HOME/zelrove/machine, else $HOME/.local/share/zelrove/machine, else
	// /tmp/zelrove-machine.
	static std::string DefaultPath();

	// The Windows user whose profile holds the per-user special folders ("user" unless set).
	static const std::string& GetUserName();
	static void SetUserName(const std::string& name);

	// Normalises a Windows path text: '/' and '\' both separate, repeated separators collapse,
	// "." components vanish and ".." removes the component before it (never the drive), the
	// drive letter becomes upper case, and no trailing separator remains except after a drive
	// root ("C:\"). A path starting with one separator lies on drive C:. Answers false for texts
	// that name no absolute local path (relative, UNC, empty, or a drive letter without a root).
	static bool NormalizeWindowsPath(const std::string& text, std::string* normalized);

	// Linux path of a normalised Windows path; false when the text is no absolute local path.
	static bool ToLinuxPath(const std::string& windowsPath, std::string* linuxPath);
	// Windows path of an absolute Linux path: below <machine>/drive_x/ it is on drive X:,
	// anything else is on Z:. The machine's own drive folders are preferred over Z:.
	static bool ToWindowsPath(const std::string& linuxPath, std::string* windowsPath);

	// Creates a Linux folder and every missing parent; true when it exists as a folder afterwards.
	static bool MakeLinuxFolders(const std::string& linuxFolder);
	// Creates the Windows folder (and its parents) inside the machine; true when it exists.
	static bool MakeWindowsFolders(const std::string& windowsFolder);
};

// A fresh, empty machine folder for one test: created under the system's temporary folder,
// made the machine folder, and on destruction the previous machine folder and user come back
// and the temporary one is removed with all it holds.
class TemporaryMachineFolder {
public:
	TemporaryMachineFolder();
	~TemporaryMachineFolder();
	TemporaryMachineFolder(const TemporaryMachineFolder&) = delete;
	TemporaryMachineFolder& operator=(const TemporaryMachineFolder&) = delete;

	const std::string& LinuxPath() const { return path; }
	// <machine>/drive_c/ + relative path with '/' separators, for test set-up.
	std::string DriveC(const std::string& relative = std::string()) const;

private:
	std::string path;
	std::string previous;
	std::string previousUser;
};

// Removes a Linux file or folder tree without following symbolic links; true when it is gone.
bool RemoveLinuxTree(const std::string& linuxPath);

} // namespace IO
