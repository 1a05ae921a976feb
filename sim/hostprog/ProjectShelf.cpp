#include "sim/hostprog/ProjectShelf.h"

namespace hostprog {

std::string ProjectShelf::PathOf(const std::string& name)
{
	return "C:\\Projects\\" + name + ".pln";
}

void ProjectShelf::Open(const std::string& name, sim::HostStore& store)
{
	auto found = saved.find(name);
	store.Services().moduleData = found != saved.end() ? found->second : ModuleData();
	store.Preferences().projectOpen = true;
	store.Preferences().projectPath = PathOf(name);
	openName = name;
	open = true;
}

void ProjectShelf::Save(const sim::HostStore& store)
{
	if (open)
		saved[openName] = store.Services().moduleData;
}

void ProjectShelf::Close(sim::HostStore& store)
{
	store.Services().moduleData.clear();
	store.Preferences().projectOpen = false;
	store.Preferences().projectPath.clear();
	openName.clear();
	open = false;
}

}  // namespace hostprog
