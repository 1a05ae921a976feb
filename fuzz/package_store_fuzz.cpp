// Arbitrary bytes as the text of a project store holding two packages, each a text and a flag (one
// with its text as an attribute). A load that succeeds is saved and loaded again into a second
// store and must come back equal; a load that fails leaves every package at its defaults.
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/packages/Package.h"
#include "framework/core/packages/PackageStore.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "platform/gsroot/GSTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class FlagPackage : public morvanix::Package {
public:
	FlagPackage(UInt32 id, const char* tag, bool textIsAttribute) : id(id), tag(tag), textIsAttribute(textIsAttribute) {}

	morvanix::Package* Clone() const override { return new FlagPackage(*this); }
	UInt32 GetPackageID() const override { return id; }
	const char* GetTag() const override { return tag; }
	void Clear() override
	{
		text.Clear();
		flag = false;
	}
	UInt32 GetCount() const override { return 2; }
	morvanix::Shipping* GetChild(UInt32 index, bool) override
	{
		if (index == 0)
			return new morvanix::XMLTypeProxy<morvanix::String>(&text, "text", textIsAttribute);
		if (index == 1)
			return new morvanix::XMLTypeProxy<bool>(&flag, "flag");
		return nullptr;
	}
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String&) override
	{
		if (std::strcmp(name.CStr(), "text") == 0)
			return GetChild(0, false);
		if (std::strcmp(name.CStr(), "flag") == 0)
			return GetChild(1, false);
		return nullptr;
	}

	bool operator==(const FlagPackage& other) const { return text == other.text && flag == other.flag; }
	bool IsDefault() const { return text.IsEmpty() && !flag; }

	UInt32 id;
	const char* tag;
	bool textIsAttribute;
	morvanix::String text;
	bool flag = false;
};

const UInt32 NoteId = FourCharCode("NOTE");
const UInt32 MarkId = FourCharCode("MARK");

void Fill(morvanix::PackageStore& store)
{
	store.Register(new FlagPackage(NoteId, "note", false), false);
	store.Register(new FlagPackage(MarkId, "mark", true), false);
}

FlagPackage& Get(const morvanix::PackageStore& store, UInt32 id)
{
	return *static_cast<FlagPackage*>(store.Find(id, false));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (1u << 20))
		return 0;
	morvanix::PackageStore store(morvanix::PackageStore::FrameworkTag);
	Fill(store);
	// Values a failed load must not leave behind.
	for (UInt32 id : {NoteId, MarkId}) {
		Get(store, id).text = "before";
		Get(store, id).flag = true;
	}
	const morvanix::MemoryBlock in(data, static_cast<GSSize>(size));
	if (!store.Load(in, false)) {
		if (!Get(store, NoteId).IsDefault() || !Get(store, MarkId).IsDefault())
			std::abort();
		return 0;
	}
	morvanix::MemoryBlock saved;
	if (!store.Save(saved))
		std::abort();
	morvanix::PackageStore again(morvanix::PackageStore::FrameworkTag);
	Fill(again);
	if (!again.Load(saved, false))
		std::abort();
	for (UInt32 id : {NoteId, MarkId}) {
		if (!(Get(again, id) == Get(store, id)))
			std::abort();
	}
	return 0;
}
