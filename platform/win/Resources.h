// A module's typed resources, as the Windows resource calls give them: found by type text and
// integer id, sized, loaded and locked. The add-on's module holds its own resources (type text, id,
// bytes); AddonResources lets the loader (and tests) put them there.
#pragma once

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

typedef HINSTANCE HMODULE;
struct HRSRC__;
typedef HRSRC__* HRSRC;
typedef void* HGLOBAL;

// An integer resource id in the place of a name.
inline LPCSTR MAKEINTRESOURCEA(Int32 id)
{
	return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<UInt16>(id)));
}

// Null when the module has no resource of that type and id (or name is not an integer id).
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's bytes; valid while the module is loaded.
void* LockResource(HGLOBAL data);

namespace zelwin {

// The add-on module's handle, as its entry point received it.
HMODULE AddonModule();

// The add-on module's resources. Adding replaces a resource of the same type and id; the bytes
// of an earlier resource stay valid until Clear.
class AddonResources {
public:
	static void Add(const std::string& type, Int32 id, const std::string& bytes);
	static void Remove(const std::string& type, Int32 id);
	static void Clear();
};

}  // namespace zelwin
