// Helpers for tests of the XML reader: reading a document given as bytes, a unit that records
// what the reader sends it, and a keyed collection.
#pragma once

#include "tests/core/xml/XMLTestRecords.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLUnitProxy.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace xmlreadtest {

using morvanix::Shipping;
using morvanix::String;

inline bool ReadDocument(const std::string& bytes, morvanix::XMLShipping* root)
{
	morvanix::DataBufferIn in(bytes.data(), static_cast<Int32>(bytes.size()), 0);
	morvanix::XMLReader reader(&in);
	return reader.Read(root);
}

// A unit that keeps every call the reader makes.
class RecordingUnit : public morvanix::XMLUnit {
public:
	explicit RecordingUnit(const char* tag, bool accept = true) : tag(tag), accept(accept) {}

	const char* GetTag() const override { return tag; }
	void Clear() override { ++clears; }
	bool SetText(const String& text) override
	{
		texts.push_back(text.CStr());
		return accept;
	}
	bool EndRead() override
	{
		++endReads;
		return true;
	}
	bool GetText(String& out) const override
	{
		out = texts.empty() ? "" : texts.back().c_str();
		return true;
	}

	// A member of a record, presented through a proxy as records do.
	std::function<Shipping*()> Maker()
	{
		return [this]() -> Shipping* { return new morvanix::XMLUnitProxy(this); };
	}

	std::vector<std::string> texts;
	int clears = 0;
	int endReads = 0;

private:
	const char* tag;
	bool accept;
};

// A map of entries <entry key="k"><v>value</v></entry>, stored under their keys once read; a
// repeated key is refused.
class EntryMap : public morvanix::XMLMap {
public:
	struct Entry {
		String key;
		String value;
		xmltest::Record record{"entry"};
		Entry() { record.Add(&key, "key", true).Add(&value, "v"); }
	};

	const char* GetTag() const override { return "map"; }
	UInt32 GetCount() const override { return 0; }
	Shipping* GetChild(UInt32, bool) override { return nullptr; }
	Shipping* CreateElement(const String& name, const String&) override
	{
		if (!(name == "entry"))
			return nullptr;
		pending.reset(new Entry());
		return new morvanix::XMLAssemblyProxy(&pending->record);
	}
	bool Insert(Shipping*) override
	{
		++inserts;
		if (pending == nullptr || stored.count(pending->key.CStr()) != 0)
			return false;
		stored[pending->key.CStr()] = pending->value.CStr();
		pending.reset();
		return true;
	}

	std::map<std::string, std::string> stored;
	int inserts = 0;

private:
	std::unique_ptr<Entry> pending;
};

} // namespace xmlreadtest
