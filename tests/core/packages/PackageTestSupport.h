// A small preference package for tests: a text and a number, under any id and tag, counting its
// merges.
#pragma once

#include <cstring>

#include "framework/core/packages/Package.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLTypeProxy.h"

namespace packagetest {

// Serves its two fields as children: each child is a new proxy over a pointer to the member, so it
// works on the package's own data. Lookup by name goes through lookup by index, which keeps the
// proxies the same on both routes. Public counters and flags let a test see how often it was
// merged and switch activity and export on or off.
class NotePackage : public morvanix::Package {
public:
	NotePackage(UInt32 id, const char* tag, const char* text = "", UInt32 number = 0)
		: id(id), tag(tag), text(text), number(number)
	{
	}

	morvanix::Package* Clone() const override { return new NotePackage(*this); }
	UInt32 GetPackageID() const override { return id; }
	const char* GetTag() const override { return tag; }
	void Clear() override
	{
		text.Clear();
		number = 0;
	}
	UInt32 GetCount() const override { return 2; }
	morvanix::Shipping* GetChild(UInt32 index, bool) override
	{
		if (index == 0)
			return new morvanix::XMLTypeProxy<morvanix::String>(&text, "text");
		if (index == 1)
			return new morvanix::XMLTypeProxy<UInt32>(&number, "number");
		return nullptr;
	}
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String&) override
	{
		if (name == "text")
			return GetChild(0, false);
		if (name == "number")
			return GetChild(1, false);
		return nullptr;
	}
	void Merge(const morvanix::Package* other) override
	{
		// Counted before the type check, so a null or foreign package still raises the count while
		// the number stays as it is.
		++merges;
		if (auto* note = dynamic_cast<const NotePackage*>(other))
			number += note->number;
	}
	bool IsActive() const override { return active; }
	morvanix::Package* ExportCopy() const override { return exportable ? Clone() : nullptr; }

	UInt32 id;
	// Only the pointer is kept, so the characters must outlive the package and its clones.
	const char* tag;
	morvanix::String text;
	UInt32 number;
	int merges = 0;
	bool active = true;
	bool exportable = true;
};

}  // namespace packagetest
