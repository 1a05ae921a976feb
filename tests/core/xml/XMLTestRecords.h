// Small serialisable records for tests of the XML model, writer and reader: a record whose
// members are listed at run time, a sequence of records, and units that misbehave.
#pragma once

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLArrayProxy.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLShipping.h"
#include "framework/core/xml/XMLTypeProxy.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace xmltest {

using morvanix::Shipping;
using morvanix::String;

// A record whose members are proxies made on demand, in the order they were added.
class Record : public morvanix::XMLAssembly {
public:
	explicit Record(const char* tag, bool allowsAttributes = true) : tag(tag), allowsAttributes(allowsAttributes) {}

	template <typename T>
	Record& Add(T* value, const char* memberTag, bool attribute = false, bool enabled = true,
				const char* prefix = nullptr)
	{
		return AddNode(memberTag, [=]() -> Shipping* {
			auto* proxy = new morvanix::XMLTypeProxy<T>(value, memberTag, attribute, prefix);
			proxy->SetEnabled(enabled);
			return proxy;
		});
	}

	Record& AddRecord(Record* record, const char* tagOverride = nullptr, const char* prefix = nullptr)
	{
		return AddNode(tagOverride != nullptr ? tagOverride : record->GetTag(),
					   [=]() -> Shipping* { return new morvanix::XMLAssemblyProxy(record, tagOverride, prefix); });
	}

	Record& AddNode(const char* memberTag, std::function<Shipping*()> make)
	{
		members.push_back({memberTag, std::move(make)});
		return *this;
	}

	const char* GetTag() const override { return tag; }
	bool AllowsAttributes() const override { return allowsAttributes; }
	UInt32 GetCount() const override { return static_cast<UInt32>(members.size()); }
	Shipping* GetChild(UInt32 index, bool) override
	{
		return index < members.size() ? members[index].make() : nullptr;
	}
	Shipping* CreateChild(const String& name, const String&) override
	{
		for (const Member& member : members) {
			if (name == member.tag)
				return member.make();
		}
		return nullptr;
	}

	bool EndRead() override
	{
		++endReads;
		return acceptEnd;
	}

	int endReads = 0;
	bool acceptEnd = true;

private:
	struct Member {
		const char* tag;
		std::function<Shipping*()> make;
	};

	const char* tag;
	bool allowsAttributes;
	std::vector<Member> members;
};

// A sequence of records, each written under the item tag; elements read are appended.
class List : public morvanix::XMLArray {
public:
	List(const char* tag, const char* itemTag) : tag(tag), itemTag(itemTag) {}

	const char* GetTag() const override { return tag; }
	UInt32 GetCount() const override { return static_cast<UInt32>(items.size()); }
	bool AtEnd() const override { return stopAfter >= 0 && asked++ >= stopAfter; }
	Shipping* GetChild(UInt32 index, bool) override
	{
		return index < items.size() ? new morvanix::XMLAssemblyProxy(items[index].get(), itemTag) : nullptr;
	}
	Shipping* CreateElement(const String& name, const String&) override
	{
		if (!(name == itemTag) || makeItem == nullptr)
			return nullptr;
		items.emplace_back(makeItem());
		return new morvanix::XMLAssemblyProxy(items.back().get(), itemTag);
	}

	std::vector<std::unique_ptr<Record>> items;
	std::function<Record*()> makeItem;
	int stopAfter = -1;  // AtEnd answers true once this many children were asked for

private:
	const char* tag;
	const char* itemTag;
	mutable int asked = 0;
};

// A unit that has no value to write.
class NoValueUnit : public morvanix::XMLUnit {
public:
	const char* GetTag() const override { return "none"; }
	void Clear() override {}
	bool SetText(const String&) override { return true; }
	bool GetText(String&) const override { return false; }
};

// A node that is a unit in shape but has no XML name: the writer cannot place it.
class NamelessUnit : public morvanix::ShippingUnit {
public:
	void Clear() override {}
	bool SetText(const String&) override { return true; }
	bool GetText(String& out) const override
	{
		out = "x";
		return true;
	}
};

// An XML name with no shape.
class ShapelessNode : public morvanix::XMLShipping {
public:
	const char* GetTag() const override { return "shapeless"; }
};

} // namespace xmltest
