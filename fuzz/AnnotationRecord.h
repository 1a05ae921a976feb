// A record of the shape the add-on stores with its annotated elements: eight texts, two flags and
// one attribute; and a list of them.
#pragma once

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLShipping.h"
#include "framework/core/xml/XMLTypeProxy.h"

#include <cstring>
#include <memory>
#include <vector>

namespace zelfuzz {

// Presents a record's fields as XML children by index and by name. GetChild wraps the field at an
// index in a new proxy that points into the record, so the record must outlive its proxies.
// CreateChild finds a name in Tags and goes through GetChild, so both directions share one table.
// AnnotationList does the same for a growing list of records.
class AnnotationRecord : public morvanix::XMLAssembly {
public:
	static constexpr UInt32 TextCount = 8;

	const char* GetTag() const override { return "annotation"; }
	UInt32 GetCount() const override { return TextCount + 3; }

	static const char* const* Tags()
	{
		// The order must match GetChild: the eight texts at 0 to 7, then visible at 8, locked at 9
		// and id at 10.
		static const char* const tags[TextCount + 3] = {"guid",   "kind",   "layer",     "author",  "title",  "remark",
														"status", "reference", "visible", "locked", "id"};
		return tags;
	}

	morvanix::Shipping* GetChild(UInt32 index, bool) override
	{
		if (index < TextCount)
			return new morvanix::XMLTypeProxy<morvanix::String>(&texts[index], Tags()[index]);
		switch (index) {
		case TextCount:
			return new morvanix::XMLTypeProxy<bool>(&visible, Tags()[index]);
		case TextCount + 1:
			return new morvanix::XMLTypeProxy<bool>(&locked, Tags()[index]);
		case TextCount + 2:
			return new morvanix::XMLTypeProxy<morvanix::String>(&id, Tags()[index], true);
		default:
			return nullptr;
		}
	}

	// The first member whose tag equals the name.
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String&) override
	{
		for (UInt32 i = 0; i < GetCount(); ++i) {
			if (std::strcmp(name.CStr(), Tags()[i]) == 0)
				return GetChild(i, false);
		}
		return nullptr;
	}

	bool operator==(const AnnotationRecord& other) const
	{
		for (UInt32 i = 0; i < TextCount; ++i) {
			if (texts[i] != other.texts[i])
				return false;
		}
		return visible == other.visible && locked == other.locked && id == other.id;
	}

	morvanix::String texts[TextCount];
	bool visible = false;
	bool locked = false;
	morvanix::String id;
};

// Owns its records and hands out proxies to them, adding a new record for each element named
// "annotation".
class AnnotationList : public morvanix::XMLArray {
public:
	const char* GetTag() const override { return "annotations"; }
	UInt32 GetCount() const override { return static_cast<UInt32>(items.size()); }
	morvanix::Shipping* GetChild(UInt32 index, bool) override
	{
		return index < items.size() ? new morvanix::XMLAssemblyProxy(items[index].get()) : nullptr;
	}
	morvanix::Shipping* CreateElement(const morvanix::String& name, const morvanix::String&) override
	{
		if (!(name == "annotation"))
			return nullptr;
		// The record is allocated on its own, so its address, which the proxy holds, stays valid
		// when the vector grows.
		items.emplace_back(new AnnotationRecord());
		return new morvanix::XMLAssemblyProxy(items.back().get());
	}

	std::vector<std::unique_ptr<AnnotationRecord>> items;
};

} // namespace zelfuzz
