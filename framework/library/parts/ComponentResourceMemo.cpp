#include "framework/library/parts/ComponentResourceMemo.h"

#include <new>

#include "framework/library/parts/Library.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"

namespace morvanix {

ComponentResourceMemo::SectionList::SectionList(const SectionList& other)
{
	try {
		for (const auto& entry : other.entries_) {
			GSHandle copy = nullptr;
			if (entry.second != nullptr && BMHandleToHandle(entry.second, &copy) != NoError)
				throw GS::OutOfMemoryException();
			entries_[entry.first] = copy;
		}
	} catch (...) {
		for (auto& entry : entries_)
			BMKillHandle(&entry.second);
		throw;
	}
}

ComponentResourceMemo::SectionList::~SectionList()
{
	for (auto& entry : entries_)
		BMKillHandle(&entry.second);
}

void ComponentResourceMemo::EnsureSections()
{
	// An empty list is asked again: a new part gets sections only from SetSection. One the caller
	// emptied by removing what was read is not: the read would bring back what it removed.
	if (sections_.Entries().empty() && !settled_ && removed_.empty())
		LoadSections();
}

void ComponentResourceMemo::SettleSections()
{
	EnsureSections();
	settled_ = true;
}

bool ComponentResourceMemo::HasSection(UInt32 code)
{
	EnsureSections();
	return sections_.Entries().count(code) != 0;
}

Int32 ComponentResourceMemo::GetSectionCount()
{
	EnsureSections();
	return static_cast<Int32>(sections_.Entries().size());
}

GSHandle ComponentResourceMemo::NewParameterHandle(bool)
{
	return nullptr;
}

GSHandle ComponentResourceMemo::GetSectionAt(Int32 position, UInt32& code)
{
	EnsureSections();
	if (position < 0 || static_cast<std::size_t>(position) >= sections_.Entries().size())
		return nullptr;
	auto entry = sections_.Entries().begin();
	std::advance(entry, position);
	code = entry->first;
	// The entry keeps no handle of its own: parameters that cannot be made give none.
	if (code == ParameterSection && KeepsParameters())
		return NewParameterHandle(true);
	return entry->second;
}

GSHandle ComponentResourceMemo::FindSection(UInt32 code)
{
	EnsureSections();
	if (code == ParameterSection && KeepsParameters())
		return NewParameterHandle(false);
	const auto found = sections_.Entries().find(code);
	return found != sections_.Entries().end() ? found->second : nullptr;
}

void ComponentResourceMemo::SetSection(UInt32 code, GSHandle handle)
{
	try {
		EnsureSections();
	} catch (...) {
		BMKillHandle(&handle);
		throw;
	}
	Store(code, handle);
}

void ComponentResourceMemo::Store(UInt32 code, GSHandle handle)
{
	std::map<UInt32, GSHandle>& entries = sections_.Entries();
	if (code == ParameterSection && KeepsParameters()) {
		// The parameters live in the owner; the entry only marks that the part has them.
		BMKillHandle(&handle);
		LoadParameters();
		GSHandle& kept = entries[code];
		BMKillHandle(&kept);
		return;
	}
	const auto found = entries.find(code);
	if (found != entries.end()) {
		if (handle == nullptr && found->second != nullptr)
			removed_.insert(code);
		else if (handle != nullptr)
			removed_.erase(code);
		BMKillHandle(&found->second);
		if (handle == nullptr)
			entries.erase(found);
		else
			found->second = handle;
		return;
	}
	if (handle == nullptr)
		return;
	removed_.erase(code);
	try {
		entries[code] = handle;
	} catch (...) {
		BMKillHandle(&handle);
		throw;
	}
}

bool ComponentResourceMemo::LoadSections()
{
	const Int32 index = GetIndex();
	if (index == 0)
		return false;
	Int32 count = 0;
	GSHandle headers = nullptr;
	GSErrCode error = HostApi::GetLibPartSections(index, &count, &headers);
	if (error != NoError) {
		BMKillHandle(&headers);
		readError_ = error;
		return false;
	}
	// Only the headers the handle holds are read; a count past them (or below zero) keeps what was
	// read but answers false.
	const GSSize room = headers != nullptr ? BMGetHandleSize(headers) / static_cast<GSSize>(sizeof(HostSectionHeader)) : 0;
	const Int32 usable = count < 0 ? 0 : (static_cast<GSSize>(count) < room ? count : static_cast<Int32>(room));
	const bool whole = count >= 0 && static_cast<GSSize>(count) <= room;
	try {
		for (Int32 i = 0; i < usable && error == NoError; ++i) {
			const HostSectionHeader header = reinterpret_cast<const HostSectionHeader*>(*headers)[i];
			GSHandle content = nullptr;
			error = HostApi::GetLibPartSection(index, &header, &content);
			if (error == NoError) {
				Store(header.code, content);
			} else if (error == HostErrMissingSection) {
				BMKillHandle(&content);
				// Listed without content: kept as an entry with none.
				if (header.code == ParameterSection && KeepsParameters())
					Store(header.code, nullptr);
				else
					sections_.Entries().emplace(header.code, nullptr);
				error = NoError;
			} else {
				BMKillHandle(&content);
			}
		}
	} catch (...) {
		BMKillHandle(&headers);
		throw;
	}
	BMKillHandle(&headers);
	readError_ = error != NoError ? error : (whole ? NoError : Library::PartNotReadError);
	return error == NoError && whole;
}

}  // namespace morvanix
