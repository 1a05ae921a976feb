#include "framework/core/events/ModuleSubscriber.h"

#include <memory>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/events/ModuleEvent.h"
#include "framework/core/packages/PackageStore.h"
#include "platform/api/ModuleDataRecords.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

// A store of the project packages (default-valued with emptyCopies) read from the record's data.
std::unique_ptr<PackageStore> ReadStore(Addon& addon, const ModuleDataRecord* record, bool emptyCopies)
{
	std::unique_ptr<PackageStore> store(new PackageStore(PackageStore::FrameworkTag));
	addon.CollectPackages(*store, Addon::ProjectKind, emptyCopies);
	// The record's handle stays the host's: the store reads a copy.
	const GSHandle handle = record != nullptr ? record->dataHandle : nullptr;
	const GSSize size = handle != nullptr ? BMGetHandleSize(handle) : 0;
	const MemoryBlock data(size > 0 ? *handle : nullptr, size);
	store->Load(data, false);
	return store;
}

}  // namespace

void ModuleSubscriber::GetEventSpecs(EventSpecList& specs) const
{
	specs.push_back(EventSpec(HostEvent::Class, ModuleEvent::Code));
}

bool ModuleSubscriber::Dispatch(Event& event)
{
	auto* module = dynamic_cast<ModuleEvent*>(&event);
	return module != nullptr && Handle(*module);
}

GSErrCode ModuleSubscriber::MergeHandler(Int32 mergeMode, const char*, const ModuleDataRecord* current,
										 const ModuleDataRecord* incoming, ModuleDataRecord* destination)
{
	Addon* addon = Addon::GetGlobal();
	if (addon == nullptr)
		return NoError;
	try {
		std::unique_ptr<PackageStore> currentStore = ReadStore(*addon, current, false);
		std::unique_ptr<PackageStore> incomingStore = ReadStore(*addon, incoming, true);
		ModuleEvent event(currentStore.release(), incomingStore.release(), static_cast<UInt32>(mergeMode),
						  destination);
		addon->EnterCallback(event);
	} catch (...) {
		// Building the stores happens before the callback entry's own catch; the host still gets 0.
		addon->ReportError();
	}
	return NoError;
}

}  // namespace morvanix
