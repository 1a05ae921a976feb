// A test add-on over the stand-in host in a fresh machine folder: its product names its store
// files, it counts its hooks, and it notes which data folder is asked for, in order.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/files/Directory.h"
#include "framework/core/host/Host.h"
#include "framework/core/events/ProjectEvent.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/session/SimHostFixture.h"

namespace addontest {

class StoreAddon : public morvanix::Addon {
public:
	StoreAddon() = default;
	explicit StoreAddon(const morvanix::ModuleId& module) : Addon(module) {}

	morvanix::ProductDescription GetProduct() const override { return {morvanix::String(product.c_str())}; }
	morvanix::String GetVersionText() const override { return morvanix::String("2.05"); }
	UInt32 QueryWord(UInt32) const override { return 0; }
	void PackagesLoaded() override { ++loads; }
	void ModuleDataMerged() override { ++merges; }
	void ReportError() override { ++errors; }
	morvanix::Directory* GetDataFolder() const override
	{
		folders.push_back("user");
		return Addon::GetDataFolder();
	}
	morvanix::Directory* GetSharedDataFolder() const override
	{
		folders.push_back("shared");
		return Addon::GetSharedDataFolder();
	}

	std::string product = "Test Product";
	int loads = 0;
	int merges = 0;
	int errors = 0;
	mutable std::vector<std::string> folders;
};

// The file of a store as the machine keeps it.
inline std::string ReadFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return "<missing>";
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << text;
}

// The stand-in host installed, a fresh machine folder, the host object emptied before and after,
// the framework's once-per-load handlers reset.
class AddonFixture : public sim::SimHostTest {
protected:
	AddonFixture()
	{
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		morvanix::Addon::ResetOnceGuards();
	}
	~AddonFixture() override
	{
		morvanix::Addon::SetGlobal(nullptr);
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}

	// The Linux path of a store file: kind 1 under the user's roaming folder, 2 under ProgramData.
	std::string StorePath(int kind, const std::string& name = "com.duvuzuzivurez.TestProduct.xml") const
	{
		const std::string folder = kind == 1 ? "Users/" + IO::MachineFolder::GetUserName() + "/AppData/Roaming"
											 : std::string("ProgramData");
		return machine_.DriveC(folder + "/Morvanix/" + name);
	}
	void MakeStoreFolder(int kind) const
	{
		const std::string path = kind == 1 ? "C:\\Users\\" + IO::MachineFolder::GetUserName() +
												 "\\AppData\\Roaming\\Morvanix\\"
										   : std::string("C:\\ProgramData\\Morvanix\\");
		morvanix::Directory(morvanix::String(path.c_str()), true);
	}
	void Notify(morvanix::Addon& addon, UInt32 code)
	{
		morvanix::ProjectEvent event(code);
		addon.Publish(event);
	}

	IO::TemporaryMachineFolder machine_;
};

}  // namespace addontest
