/*
 * Gives each module event two package stores of its own: the constructors take the pointers handed
 * in, copies clone them and the destructor deletes them. The destination record is merely pointed
 * at, so a copy names the same record and neither event frees it.
 */
#include "framework/core/events/ModuleEvent.h"

#include <memory>

#include "framework/core/packages/PackageStore.h"

namespace morvanix {

namespace {

PackageStore* CopyOf(const PackageStore* store)
{
	return store != nullptr ? new PackageStore(*store) : nullptr;
}

}  // namespace

ModuleEvent::ModuleEvent(PackageStore* current, PackageStore* incoming, UInt32 mergeMode,
						 ModuleDataRecord* destination, void* argument)
	: HostEvent(Code, MergeParameter, argument), current(current), incoming(incoming), mergeMode(mergeMode),
	  destination(destination), value(0)
{
}

ModuleEvent::ModuleEvent(UInt32 hostParameter, PackageStore* current, PackageStore* incoming, UInt32 mergeMode,
						 Int16 value, void* argument)
	: HostEvent(Code, hostParameter, argument), current(current), incoming(incoming), mergeMode(mergeMode),
	  destination(nullptr), value(value)
{
}

ModuleEvent::ModuleEvent(const ModuleEvent& other)
	: HostEvent(other), current(nullptr), incoming(nullptr), mergeMode(other.mergeMode),
	  destination(other.destination), value(other.value)
{
	// The guard frees the first clone if the second one throws, since the destructor does not run
	// for an event whose constructor failed.
	std::unique_ptr<PackageStore> currentCopy(CopyOf(other.current));
	incoming = CopyOf(other.incoming);
	current = currentCopy.release();
}

ModuleEvent& ModuleEvent::operator=(const ModuleEvent& other)
{
	if (this != &other) {
		// Both clones exist before anything is deleted, so a throw while cloning leaves this event
		// as it was.
		std::unique_ptr<PackageStore> currentCopy(CopyOf(other.current));
		std::unique_ptr<PackageStore> incomingCopy(CopyOf(other.incoming));
		HostEvent::operator=(other);
		delete current;
		delete incoming;
		current = currentCopy.release();
		incoming = incomingCopy.release();
		mergeMode = other.mergeMode;
		destination = other.destination;
		value = other.value;
	}
	return *this;
}

ModuleEvent::~ModuleEvent()
{
	delete current;
	delete incoming;
}

}  // namespace morvanix
