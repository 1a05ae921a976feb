/*
 * Loads one shared library and keeps its handle together with the pointers found in it. Open first
 * closes an earlier library and stores nothing until both exports are found; Close checks
 * afterwards that the library has gone.
 */
#include "sim/hostprog/AddonLibrary.h"

#include <dlfcn.h>

namespace hostprog {

namespace {

std::string LastDlError()
{
	const char* text = dlerror();
	return text != nullptr ? text : "unknown error";
}

}  // namespace

AddonLibrary::~AddonLibrary()
{
	std::string ignored;
	Close(ignored);
}

AddonLibrary::OpenResult AddonLibrary::Open(const std::string& libraryPath, std::string& error)
{
	std::string ignored;
	Close(ignored);
	// Clears an older error text, so that the one read after a failure belongs to this dlopen.
	dlerror();
	void* opened = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (opened == nullptr) {
		error = LastDlError();
		return OpenResult::CannotOpen;
	}
	// A data pointer from dlsym turned into a function pointer, as POSIX allows.
	auto getProc = reinterpret_cast<GetExportedFuncAddrsProc>(dlsym(opened, GetExportedFuncAddrsName));
	auto setProc = reinterpret_cast<SetImportedFuncAddrsProc>(dlsym(opened, SetImportedFuncAddrsName));
	if (getProc == nullptr || setProc == nullptr) {
		error = std::string("the library does not export ") +
				(getProc == nullptr ? GetExportedFuncAddrsName : SetImportedFuncAddrsName);
		dlclose(opened);
		return OpenResult::MissingExport;
	}
	path = libraryPath;
	handle = opened;
	getExported = getProc;
	setImported = setProc;
	resources = static_cast<const ResourceTable*>(dlsym(opened, ResourceTableSymbol));
	return OpenResult::Opened;
}

bool AddonLibrary::Close(std::string& error)
{
	if (handle == nullptr)
		return true;
	getExported = nullptr;
	setImported = nullptr;
	resources = nullptr;
	bool gone = true;
	if (dlclose(handle) != 0) {
		error = "dlclose: " + LastDlError();
		gone = false;
	}
	handle = nullptr;
	// RTLD_NOLOAD gives a handle only if the library is still resident, and that handle counts as
	// a new reference, so it is closed again at once.
	if (void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
		dlclose(still);
		if (gone)
			error = "the library is still loaded after dlclose";
		gone = false;
	}
	return gone;
}

}  // namespace hostprog
