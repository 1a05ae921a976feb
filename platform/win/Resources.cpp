/*
 * Keeps one table of byte blobs for a single module, keyed by type text and 16-bit id. Finding,
 * loading and locking pass the same Resource pointer along under different handle types, and
 * nothing is copied on the way. Replacing or removing an entry only retires it, so such pointers
 * last until the table is cleared.
 */
#include "platform/win/Resources.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

struct HINSTANCE__ {};

namespace {

struct Resource {
	std::string bytes;
};

struct ResourceTable {
	// Only its address matters: it is the module handle that lookups compare against.
	HINSTANCE__ module;
	std::map<std::pair<std::string, Int32>, std::unique_ptr<Resource>> resources;
	// Replaced resources stay until Clear, so a pointer handed out earlier stays valid.
	std::vector<std::unique_ptr<Resource>> retired;
};

ResourceTable& Table()
{
	static ResourceTable table;
	return table;
}

Resource* FromHandle(HRSRC resource)
{
	return reinterpret_cast<Resource*>(resource);
}

}  // namespace

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
	ResourceTable& table = Table();
	// An integer id arrives as a pointer value of at most 0xFFFF; anything larger is a real text
	// pointer and finds nothing.
	const auto id = reinterpret_cast<std::uintptr_t>(name);
	if (module != &table.module || type == nullptr || id > 0xFFFF)
		return nullptr;
	auto found = table.resources.find({std::string(type), static_cast<Int32>(id)});
	return found == table.resources.end() ? nullptr : reinterpret_cast<HRSRC>(found->second.get());
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
	if (module != &Table().module || resource == nullptr)
		return 0;
	return static_cast<DWORD>(FromHandle(resource)->bytes.size());
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
	if (module != &Table().module || resource == nullptr)
		return nullptr;
	return resource;
}

void* LockResource(HGLOBAL data)
{
	if (data == nullptr)
		return nullptr;
	return &reinterpret_cast<Resource*>(data)->bytes[0];
}

namespace zelwin {

HMODULE AddonModule()
{
	return &Table().module;
}

void AddonResources::Add(const std::string& type, Int32 id, const std::string& bytes)
{
	// Ids are cut to 16 bits as in MAKEINTRESOURCEA, so -1 is stored and found as 65535. A new key
	// yields a null slot, with nothing to retire.
	auto& slot = Table().resources[{type, static_cast<Int32>(static_cast<UInt16>(id))}];
	if (slot != nullptr)
		Table().retired.push_back(std::move(slot));
	slot.reset(new Resource{bytes});
}

void AddonResources::Remove(const std::string& type, Int32 id)
{
	ResourceTable& table = Table();
	auto found = table.resources.find({type, static_cast<Int32>(static_cast<UInt16>(id))});
	if (found != table.resources.end()) {
		table.retired.push_back(std::move(found->second));
		table.resources.erase(found);
	}
}

void AddonResources::Clear()
{
	Table().resources.clear();
	Table().retired.clear();
}

}  // namespace zelwin
