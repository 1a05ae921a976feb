// A module-data merge ('HOST', 'MDAT', host parameter 1): the project store as the project holds
// it, the incoming one, the host's merge mode and the record the merged store is written into.
// The event owns both stores; a copy has copies of its own.
#pragma once

#include "framework/core/events/HostEvent.h"

struct ModuleDataRecord;

namespace morvanix {

class PackageStore;

class ModuleEvent : public HostEvent {
public:
	static constexpr UInt32 Code = FourCharCode("MDAT");
	static constexpr UInt32 MergeParameter = 1;

	// A merge: host parameter 1, value 0. The event takes both stores (null allowed).
	ModuleEvent(PackageStore* current, PackageStore* incoming, UInt32 mergeMode, ModuleDataRecord* destination,
				void* argument = nullptr);
	// No destination.
	ModuleEvent(UInt32 hostParameter, PackageStore* current, PackageStore* incoming, UInt32 mergeMode, Int16 value,
				void* argument = nullptr);
	ModuleEvent(const ModuleEvent& other);
	ModuleEvent& operator=(const ModuleEvent& other);
	~ModuleEvent() override;

	PackageStore* GetCurrentStore() const { return current; }
	PackageStore* GetIncomingStore() const { return incoming; }
	UInt32 GetMergeMode() const { return mergeMode; }
	ModuleDataRecord* GetDestination() const { return destination; }
	Int16 GetValue() const { return value; }

private:
	PackageStore* current;
	PackageStore* incoming;
	UInt32 mergeMode;
	ModuleDataRecord* destination;
	Int16 value;
};

}  // namespace morvanix
