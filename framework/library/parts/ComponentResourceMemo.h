// The sections of one library part (scripts, comment, parameters, preview, picture) as host
// handles by section code, loaded from the host on first use. The owner supplies the part's index,
// record and sizes; an owner that keeps the parameters itself answers for the 'PARD' section.
#pragma once

#include <map>
#include <set>

#include "platform/gsroot/GSTypes.h"

struct HostLibPartRecord;

namespace morvanix {

class ComponentResourceMemo {
public:
	static constexpr UInt32 ParameterSection = 0x50415244u;  // 'PARD'

	// Section code to handle (may be null), ascending by code; owns every handle.
	class SectionList {
	public:
		SectionList() = default;
		// Every entry with a fresh duplicate of its handle.
		SectionList(const SectionList& other);
		SectionList& operator=(const SectionList&) = delete;
		~SectionList();

		std::map<UInt32, GSHandle>& Entries() { return entries_; }
		const std::map<UInt32, GSHandle>& Entries() const { return entries_; }

	private:
		std::map<UInt32, GSHandle> entries_;
	};

	ComponentResourceMemo() = default;
	ComponentResourceMemo(const ComponentResourceMemo& other) = default;
	ComponentResourceMemo& operator=(const ComponentResourceMemo&) = delete;
	virtual ~ComponentResourceMemo() = default;

	// The owning part's index in the host library; 0 for a part not stored.
	virtual Int32 GetIndex() const = 0;
	// Loads first while the list is empty.
	virtual Int32 GetSectionCount();
	virtual double GetA() = 0;
	virtual double GetB() = 0;
	virtual const HostLibPartRecord& GetRecord() const = 0;

	// The entry at that position in code order (null at or past the count). A 'PARD' handle made
	// from the owner's parameters is the caller's to free (null when they cannot be made into
	// one); every other stays the list's.
	GSHandle GetSectionAt(Int32 position, UInt32& code);
	GSHandle FindSection(UInt32 code);
	// Takes over the handle: replaces or removes (null) the entry; null for an absent code changes
	// nothing. 'PARD' to an owner that keeps the parameters loads them and keeps no handle.
	void SetSection(UInt32 code, GSHandle handle);
	// Reads all the part's sections; false for a new part or a host error (what was read stays).
	bool LoadSections();
	// True when the list holds an entry of that code (loads first).
	bool HasSection(UInt32 code);
	// The codes of sections with content that SetSection removed and none has replaced since: the
	// part still holds them until they are written empty.
	const std::set<UInt32>& GetRemovedSections() const { return removed_; }
	// Why the part's sections could not be read whole at the last load (the host's code, or
	// Library::PartNotReadError for a count past the headers); NoError after a whole read and
	// for a part with nothing to read.
	GSErrCode GetSectionReadError() const { return readError_; }

	// True when the entry's handle was made on request (the caller frees it).
	static bool IsMadeOnRequest(UInt32 code, bool ownerKeepsParameters)
	{
		return code == ParameterSection && ownerKeepsParameters;
	}

protected:
	// Owner hooks for 'PARD': whether the owner keeps the parameters; loading them; a new handle of
	// them (as the parameter handle, or as the section the host builds) or null.
	virtual bool KeepsParameters() const { return false; }
	virtual void LoadParameters() {}
	virtual GSHandle NewParameterHandle(bool asSection);
	// Reads the sections now unless read, then never again from the host: the owner's link is
	// about to name another part, whose sections are not this list's.
	void SettleSections();

private:
	void EnsureSections();
	// SetSection without loading first.
	void Store(UInt32 code, GSHandle handle);

	SectionList sections_;
	std::set<UInt32> removed_;
	bool settled_ = false;
	GSErrCode readError_ = NoError;
};

}  // namespace morvanix
