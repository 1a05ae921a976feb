/*
 * Builds the add-on's parts, keeps them in one owning list and subscribes them to the add-on; the
 * rest answers questions about its name, version and data folder. The list stays empty until
 * CreateTools runs, and the order of the Append calls there is the order of subscription and, at
 * the end, of deletion.
 */
#include "addon/ZelRoveAddon.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "addon/AboutDialog.h"
#include "addon/AddonFactory.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "addon/Communicator.h"
#include "addon/DisplayClause.h"
#include "addon/FindAnnotation.h"
#include "addon/PlaceAnnotation.h"
#include "addon/PlaceLabel.h"
#include "addon/ResourceIds.h"
#include "addon/RestoreIgnored.h"
#include "addon/ReviewAnnotation.h"
#include "addon/SelectSpecification.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/files/Directory.h"
#include "framework/core/host/Host.h"
#include "framework/core/events/Subscriber.h"
#include "framework/core/os/SpecialFolder.h"
#include "framework/elements/ElementFactories.h"
#include "platform/gsroot/GSException.h"

namespace zellink {

namespace {

const char AddonName[] = "Zel Rove";
constexpr Int32 ExchangeTexts = ResourceIds::ExchangeTexts;
constexpr Int32 ExchangeFolderItem = 4;

}  // namespace

ZelRoveAddon::ToolList::~ToolList()
{
	for (morvanix::Subscriber* entry : entries)
		delete entry;
}

void ZelRoveAddon::ToolList::Append(std::unique_ptr<morvanix::Subscriber> part)
{
	// The pointer is pushed while the smart pointer still owns it, so a failed growth of the
	// vector deletes the part as the exception leaves. Releasing first would leak it.
	try {
		entries.push_back(part.get());
	} catch (const std::bad_alloc&) {
		throw GS::OutOfMemoryException();
	}
	part.release();
}

ZelRoveAddon::ZelRoveAddon() = default;

ZelRoveAddon::~ZelRoveAddon() = default;

void ZelRoveAddon::ReportError()
{
	try {
		ReportInternalError();
	} catch (...) {
	}
}

morvanix::ProductDescription ZelRoveAddon::GetProduct() const
{
	return morvanix::ProductDescription{morvanix::String(AddonName)};
}

morvanix::String ZelRoveAddon::GetVersionText() const
{
	const double major = std::floor(Version);
	// Rounds rather than truncates, since 1.12 has no exact binary form: the difference times 100
	// comes out near 12, adding 0.5 gives about 12.5, and floor yields 12. A product a hair under
	// 12 would otherwise print as 11.
	const double minor = std::floor((Version - major) * 100 + 0.5);
	char text[32];
	std::snprintf(text, sizeof text, "%d.%02d", static_cast<int>(major), static_cast<int>(minor));
	return morvanix::String(text);
}

UInt32 ZelRoveAddon::QueryWord(UInt32) const
{
	return 0;
}

morvanix::Directory* ZelRoveAddon::GetDataFolder() const
{
	using morvanix::Directory;
	std::unique_ptr<Directory> appData(morvanix::GetSpecialFolder());
	if (!appData)
		return nullptr;
	const morvanix::String name = morvanix::theHost.LoadString(ExchangeTexts, ExchangeFolderItem);
	// An empty name gives null before any folder is looked up or made.
	if (name.Length() == 0)
		return nullptr;
	std::unique_ptr<Directory> folder(new Directory(*appData, name, false));
	// A folder already there is returned as it is; only when this lookup fails is a new one made.
	// Either way release hands the object to the caller, who then owns it.
	if (folder->IsValid())
		return folder.release();
	folder.reset(Directory::NewSubDirectory(*appData, name));
	if (!folder || !folder->IsValid())
		return nullptr;
	return folder.release();
}

morvanix::String ZelRoveAddon::GetName() const
{
	return morvanix::String(AddonName);
}

void ZelRoveAddon::CreateTools()
{
	morvanix::RegisterElementFactories();
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new AnnotationMenu));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new AboutDialog));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new Communicator));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new DisplayClause));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new DisplayGuidance));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new DisplayManufacturer));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new FindAnnotation));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new PlaceAnnotation));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new PlaceLabel));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new RestoreIgnored));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new ReviewAnnotation));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new SelectSpecification));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(new UpdateAnnotation));
	toolList.Append(std::unique_ptr<morvanix::Subscriber>(AnnotationPalette::Create()));
	{
		const ZelRovePrefs defaults;
		RegisterPackage(defaults, ProjectKind);
	}
	// Subscribing waits until the list is complete, so an exception while a part is being made
	// leaves none of them subscribed.
	for (std::size_t i = 0; i < toolList.GetCount(); ++i)
		Subscribe(toolList[i]);
}

}  // namespace zellink
