#include "sim/hostprog/ProjectShelf.h"

#include <fstream>
#include <sstream>

#include "platform/io/MachineFolder.h"
#include "sim/host/project/ProjectFile.h"

namespace hostprog {

namespace {

bool ReadWhole(const std::string& path, std::string& text)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	std::ostringstream bytes;
	bytes << in.rdbuf();
	text = bytes.str();
	return true;
}

}  // namespace

std::string ProjectShelf::PathOf(const std::string& name)
{
	return "C:\\Projects\\" + name + ".zrp";
}

bool ProjectShelf::Open(const std::string& name, sim::HostStore& store, std::string& from, std::string& error)
{
	std::string machinePath;
	std::string text;
	from.clear();
	bool found = false;
	if (IO::MachineFolder::ToLinuxPath(PathOf(name), &machinePath) && ReadWhole(machinePath, text)) {
		from = PathOf(name);
		found = true;
	} else if (!projectsFolder.empty() && name.find('/') == std::string::npos &&
			   ReadWhole(projectsFolder + "/" + name + ".zrp", text)) {
		from = name + ".zrp of the projects folder";
		found = true;
	}
	bool read = true;
	if (found)
		read = sim::ReadProjectFile(text, store, error);
	else
		sim::ClearProject(store);
	store.Preferences().projectOpen = true;
	store.Preferences().projectPath = PathOf(name);
	openName = name;
	open = true;
	return read;
}

bool ProjectShelf::Save(const sim::HostStore& store, std::string& error)
{
	if (!open)
		return true;
	std::string machinePath;
	if (!IO::MachineFolder::MakeWindowsFolders("C:\\Projects\\") ||
		!IO::MachineFolder::ToLinuxPath(PathOf(openName), &machinePath)) {
		error = "cannot make C:\\Projects\\";
		return false;
	}
	std::ofstream out(machinePath, std::ios::binary | std::ios::trunc);
	out << sim::WriteProjectFile(store);
	out.close();
	if (!out) {
		error = "cannot write " + PathOf(openName);
		return false;
	}
	return true;
}

void ProjectShelf::Close(sim::HostStore& store)
{
	sim::ClearProject(store);
	store.Preferences().projectOpen = false;
	store.Preferences().projectPath.clear();
	openName.clear();
	open = false;
}

}  // namespace hostprog
