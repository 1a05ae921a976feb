// The add-on library as the host loads it: dlopen, the two exported entry-protocol functions and
// the resource table, and a dlclose that proves the library really left the process.
#pragma once

#include <string>

#include "platform/api/AddonEntryTable.h"
#include "platform/api/ResourceTable.h"

namespace hostprog {

class AddonLibrary {
public:
	AddonLibrary() = default;
	~AddonLibrary();
	AddonLibrary(const AddonLibrary&) = delete;
	AddonLibrary& operator=(const AddonLibrary&) = delete;

	enum class OpenResult { Opened, CannotOpen, MissingExport };
	// Loads the library and finds both exports; anything short of that leaves nothing loaded.
	OpenResult Open(const std::string& path, std::string& error);
	bool IsOpen() const { return handle != nullptr; }

	GetExportedFuncAddrsProc GetExportedFuncAddrs() const { return getExported; }
	SetImportedFuncAddrsProc SetImportedFuncAddrs() const { return setImported; }
	// The exported resource table; null when the library has none.
	const ResourceTable* Resources() const { return resources; }

	// dlclose, then a look with RTLD_NOLOAD: false (with error) when the library is still there.
	bool Close(std::string& error);

private:
	std::string path;
	void* handle = nullptr;
	GetExportedFuncAddrsProc getExported = nullptr;
	SetImportedFuncAddrsProc setImported = nullptr;
	const ResourceTable* resources = nullptr;
};

}  // namespace hostprog
