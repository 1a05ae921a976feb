// The host program's project files: "open NAME" reads the machine's C:\Projects\NAME.zrp, else
// NAME.zrp in the projects folder (--projects), else starts an empty project; "save" writes the
// store's project to C:\Projects\NAME.zrp (sim/host/project/ProjectFile.h gives the form).
#pragma once

#include <string>
#include <vector>

#include "sim/host/project/HostStore.h"

namespace hostprog {

class ProjectShelf {
public:
	// Linux folder of the projects a name may open when the machine has none of that name.
	explicit ProjectShelf(std::string projectsFolder = std::string()) : projectsFolder(std::move(projectsFolder)) {}

	bool IsOpen() const { return open; }
	const std::string& OpenName() const { return openName; }

	// The project file's Windows path, as the host reports it while the project is open.
	static std::string PathOf(const std::string& name);

	// NAME becomes the open project, read into the store: a new empty one only when there is no
	// such file. False with error (the file and the reason) when a file is there but cannot be read
	// (not the user's to read, a read error), cannot be a saved project (empty, blank and comment
	// lines alone, or a last line cut short: every save writes statements and ends its lines) or
	// does not parse: nothing is open then and the store is empty. from tells which file was read
	// ("" for none).
	bool Open(const std::string& name, sim::HostStore& store, std::string& from, std::string& error);
	// Writes the store's project to the machine's file of the open project, through
	// IO::FileReplacement (platform/io/FileReplacement.h): the text goes to a temporary of this
	// save's own beside the file, "NAME.zrp.<8 hex digits>.saving", made exclusively and locked
	// while the save lives, and only that temporary is renamed over the file. Two sessions saving
	// one project each put one whole project in place (the last rename wins) and never touch the
	// other's temporary; a temporary is removed by another save only once no process holds its
	// lock (its save was killed), never by age. The new file keeps the old one's owner and mode.
	// Before the rename the save is verified: the temporary's bytes are read back, must be the
	// text written, and must read into a fresh store that writes the same text again
	// (sim/host/project/ProjectReadBack.h); otherwise the save is refused naming the first line
	// that differs, and the old file stays. False with error (and the old file as it was) when it
	// cannot be written or verified, or when the old file is not the user's to write or is
	// read-only. A project file that is a link is saved through it: the new file is made beside
	// the file the link leads to and takes its place, the link stays; the error then names that
	// file. A link in a sticky folder everyone may write is followed only when it is the user's
	// own or the folder owner's (the kernel's protected_symlinks rule), else the save is refused.
	// Stale temporaries go before the new text is written, so that they never take its room.
	bool Save(const sim::HostStore& store, std::string& error);
	// What the last save that succeeded has to tell besides "saved": the file a link led it to
	// ("through a link to C:\..."), and a warning when the folder could not be flushed.
	const std::vector<std::string>& SaveNotes() const { return notes; }
	// No project is open; its unsaved changes are dropped.
	void Close(sim::HostStore& store);

private:
	std::string projectsFolder;
	std::string openName;
	bool open = false;
	std::vector<std::string> notes;
};

}  // namespace hostprog
