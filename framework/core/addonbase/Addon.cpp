#include "framework/core/addonbase/Addon.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/addonbase/AddonGroup.h"
#include "framework/core/packages/ContextFilter.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/core/files/FileWalker.h"
#include "framework/core/events/Event.h"
#include "framework/core/host/FrameworkText.h"
#include "framework/core/host/Host.h"
#include "framework/core/host/HostQueries.h"
#include "framework/core/events/DatabaseSubscriber.h"
#include "framework/core/events/HostEvent.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/events/ModuleEvent.h"
#include "framework/core/events/ModuleSubscriber.h"
#include "framework/core/packages/Package.h"
#include "framework/core/packages/PackageStore.h"
#include "framework/core/host/PlatformSign.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/events/ProjectSubscriber.h"
#include "framework/core/os/SpecialFolder.h"
#include "framework/core/addonbase/SupervisorRove.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/elements/EditGenerations.h"
#include "platform/api/EnvironmentRecord.h"
#include "platform/api/HostApi.h"
#include "platform/api/ModuleDataRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/dg/Alert.h"
#include "platform/io/File.h"
#include "platform/io/FileSystem.h"
#include "platform/io/IOErrors.h"
#include "platform/io/Location.h"
#include "platform/io/Name.h"

namespace morvanix {

namespace {

Addon* addonGlobal = nullptr;

// The framework's own module and project subscribers: made for a phase call and dropped, never
// subscribed. The host handlers they install stay for the life of the loaded add-on, so each
// installs once per load however many objects run the phases. (The counters stop at 1, so no
// number of calls wraps them round to a second registration.)
class AddonModuleSub : public ModuleSubscriber {
public:
	static void ResetGuards()
	{
		registerCalls = 0;
		initializeCalls = 0;
	}

	bool RegisterInterface() override
	{
		if (registerCalls > 0)
			return true;
		registerCalls = 1;
		return HostApi::RegisterModuleData() == NoError;
	}
	bool Initialize() override
	{
		if (initializeCalls > 0)
			return true;
		initializeCalls = 1;
		return HostApi::InstallModuleDataMergeHandler(&ModuleSubscriber::MergeHandler) == NoError;
	}
	bool Handle(ModuleEvent&) override { return false; }

private:
	static Int16 registerCalls;
	static Int16 initializeCalls;
};

Int16 AddonModuleSub::registerCalls = 0;
Int16 AddonModuleSub::initializeCalls = 0;

class AddonProjectSub : public ProjectSubscriber {
public:
	static void ResetGuard() { installed = false; }

	bool Initialize() override
	{
		if (installed)
			return true;
		installed = true;
		return HostApi::InstallProjectNotificationHandler(NotificationMask, &ProjectSubscriber::NotificationHandler) ==
			   NoError;
	}
	bool Handle(ProjectEvent&) override { return false; }

private:
	static bool installed;
};

bool AddonProjectSub::installed = false;

const EventSpec ProjectEventSpec(HostEvent::Class, ProjectEvent::Code);
const EventSpec ModuleEventSpec(HostEvent::Class, ModuleEvent::Code);

// Project notifications the stores follow.
constexpr UInt32 ProjectNew = 1;
constexpr UInt32 ProjectNewAndReset = 2;
constexpr UInt32 ProjectOpened = 4;
constexpr UInt32 ProjectSaved = 8;
constexpr UInt32 ProjectClosed = 32;
constexpr UInt32 ProjectQuit = 64;
constexpr UInt32 ProjectSavedAs = 32768;
constexpr UInt32 ProjectOpenedAgain = 65536;

bool IsFileKind(Int32 kind)
{
	return kind == Addon::UserKind || kind == Addon::SharedKind;
}

}  // namespace

const char Addon::StoreFolderName[] = "Morvanix";
const char Addon::StoreFilePrefix[] = "com.duvuzuzivurez.";
const char Addon::ModuleDataName[] = "";

Addon* Addon::GetGlobal()
{
	return addonGlobal;
}

void Addon::SetGlobal(Addon* addon)
{
	addonGlobal = addon;
}

void Addon::ResetOnceGuards()
{
	AddonModuleSub::ResetGuards();
	AddonProjectSub::ResetGuard();
}

Addon::Addon() : ownsGroup(true), group(nullptr)
{
	std::unique_ptr<AddonGroup> own(new AddonGroup(this));
	supervisor.reset(new SupervisorRove);
	Subscribe(supervisor.get());
	group = own.release();
}

Addon::Addon(const ModuleId& module) : ownsGroup(false), group(nullptr)
{
	const ModuleIdRecord record{module.developerId, module.localId};
	AddonGroup* joined = nullptr;
	if (HostApi::CallAddonCommand(&record, SupervisorRove::Command, SupervisorRove::Version, nullptr, &joined,
								  false) == NoError &&
		joined != nullptr) {
		joined->AddMember(this);
		group = joined;
	} else {
		group = new AddonGroup(this);
		ownsGroup = true;
	}
}

Addon::~Addon()
{
	applicationStore.reset();
	packageKinds.clear();
	projectPackageIds.clear();
	if (supervisor) {
		Unsubscribe(supervisor.get());
		supervisor.reset();
	}
	LeaveGroup();
}

void Addon::LeaveGroup()
{
	AddonGroup* left = group;
	const bool owned = ownsGroup;
	group = nullptr;
	ownsGroup = false;
	if (left == nullptr)
		return;
	left->RemoveMember(this);
	if (owned)
		delete left;
}

void Addon::GroupDeleted(AddonGroup* deleted)
{
	if (group == deleted) {
		group = nullptr;
		ownsGroup = false;
	}
}

AddonGroup& Addon::GetGroup()
{
	if (group == nullptr) {
		group = new AddonGroup(this);
		ownsGroup = true;
	}
	return *group;
}

bool Addon::RegisterInterface()
{
	HostApi::SetEntryFlag(true);
	if (WantsExtraRegistration())
		HostApi::RegisterExtra();
	AddonProjectSub().RegisterInterface();
	AddonModuleSub().RegisterInterface();
	return Publisher::RegisterInterface();
}

bool Addon::Initialize()
{
	HostApi::SetEntryFlag(true);
	AddonProjectSub().Initialize();
	AddonModuleSub().Initialize();
	if (!Publisher::Initialize())
		return false;
	if (applicationStore)
		LoadFileStores();
	// Loaded into an open project, the add-on missed its open notification: the project's own
	// preferences, not the registered defaults, are what its next save must write.
	if (!projectPackageIds.empty())
		LoadOpenProjectPackages();
	initialized = true;
	return true;
}

void Addon::Unloading()
{
	if (!initialized)
		return;
	if (!projectPackageIds.empty() && GetProjectInfoFlag())
		SavePackages(ProjectKind);
	// Else only the quit saves the file stores, and an add-on unloaded before it would lose what the
	// user chose in this run. A store the quit settled (saved, or told why not), unchanged since, is
	// left as it is.
	if (packageKinds.empty())
		return;
	for (Int32 kind : {UserKind, SharedKind}) {
		if (!fileStoreSettled[kind])
			SavePackages(kind);
	}
}

void Addon::LoadFileStores()
{
	fileStoreSettled[UserKind] = fileStoreSettled[SharedKind] = false;
	for (Int32 kind : {SharedKind, UserKind}) {
		PackageStore loaded(PackageStore::FrameworkTag);
		CollectPackages(loaded, kind, false);
		// A file that does not read changes nothing: the reader leaves what it read so far in the
		// packages, so none of them is taken (the registered ones are still announced as loaded).
		if (LoadFileStore(loaded, kind)) {
			for (const auto& entry : packageKinds) {
				if (entry.second != kind)
					continue;
				if (const Package* package = loaded.Find(entry.first, false))
					applicationStore->Add(*package, false);
			}
		} else {
			// Only a file that read and did not parse is bad; one the user may not read at all is
			// someone else's to mend, and stays where it is.
			std::unique_ptr<DataFile> file(OpenStoreFile(kind, false));
			UInt64 length = 0;
			badStoreFile[kind] = file && file->GetLength64(length);
		}
		PackagesLoaded();
	}
}

bool Addon::Publish(Event& event)
{
	if (auto* hostEvent = dynamic_cast<HostEvent*>(&event)) {
		if (!BeforeHostEvent(*hostEvent))
			Publisher::Publish(event);
		AfterHostEvent(*hostEvent);
		return false;
	}
	if (Publisher::Publish(event))
		return true;
	return group != nullptr && group->Relay(event, this);
}

Int32 Addon::CheckEnvironment(const String& name, const String& description, EnvironmentRecord* record)
{
	HostApi::SetEntryFlag(true);
	if (record == nullptr || record->request != 0)
		return 0;
	name.CopyTo(record->addonName, EnvironmentNameSize);
	description.CopyTo(record->addonDescription, EnvironmentDescriptionSize);
	if (!Publisher::CheckEnvironment())
		return 0;
	return GetAddonKind();
}

void Addon::ResetHostState()
{
	theHost.Reset();
}

void Addon::PackagesLoaded()
{
}

void Addon::ReportError()
{
}

PlatformSignature Addon::GetPlatformSignature() const
{
	return PlatformSignature(HostType(HostType::ArchiCAD, nullptr, true), 16, nullptr);
}

bool Addon::AcceptsHostKind(UInt32 kind) const
{
	return kind == 0 || kind == 1;
}

bool Addon::QueryWords(UInt32 first, UInt32) const
{
	return first != 0;
}

Int32 Addon::GetAddonKind() const
{
	return 2;
}

bool Addon::WantsExtraRegistration() const
{
	return false;
}

Directory* Addon::GetDataFolder() const
{
	return GetSpecialFolder();
}

Directory* Addon::GetSharedDataFolder() const
{
	return GetSharedSpecialFolder();
}

void Addon::RegisterPackage(const Package& package, Int32 kind)
{
	const UInt32 id = package.GetPackageID();
	if (kind == ProjectKind) {
		projectPackageIds.push_back(id);
		GetGroup().GetStore().Add(package, false);
		// Registered once the add-on runs, maybe with a project open: the package takes what the
		// project stores for it, as it would have at the project's open.
		PackageStore stored(PackageStore::FrameworkTag);
		stored.Register(package.Copy(), false);
		const Package* found = initialized && LoadStoredProjectStore(stored) ? stored.Find(id, false) : nullptr;
		theHost.GetProject()->AddPackage(found != nullptr ? *found : package, true);
		return;
	}
	// The store it joins changes, and the one it leaves when it was of the other kind.
	const auto known = packageKinds.find(id);
	if (known != packageKinds.end() && IsFileKind(known->second))
		fileStoreSettled[known->second] = false;
	if (IsFileKind(kind))
		fileStoreSettled[kind] = false;
	packageKinds[id] = kind;
	if (!applicationStore)
		applicationStore.reset(new PackageStore(PackageStore::FrameworkTag));
	// A package first registered once the add-on runs missed the read of its file: it takes what
	// the file holds for it, or the next save would write its defaults over the user's values.
	if (initialized && known == packageKinds.end() && IsFileKind(kind)) {
		PackageStore stored(PackageStore::FrameworkTag);
		stored.Register(package.Copy(), false);
		const Package* found = LoadFileStore(stored, kind) ? stored.Find(id, false) : nullptr;
		applicationStore->Add(found != nullptr ? *found : package, false);
		return;
	}
	applicationStore->Add(package, false);
}

void Addon::CollectPackages(PackageStore& store, Int32 kind, bool emptyCopies)
{
	if (kind == ProjectKind) {
		Project* project = theHost.GetProject();
		for (UInt32 id : projectPackageIds) {
			const Package* package = project->GetPackage(id);
			if (package != nullptr)
				store.Register(emptyCopies ? package->CopyEmpty() : package->Copy(), false);
		}
		return;
	}
	if (!applicationStore)
		return;
	for (const auto& entry : packageKinds) {
		if (entry.second != kind)
			continue;
		const Package* package = applicationStore->Find(entry.first, false);
		if (package != nullptr)
			store.Register(emptyCopies ? package->CopyEmpty() : package->Copy(), false);
	}
}

void Addon::SavePackages(Int32 kind)
{
	PackageStore collected(PackageStore::FrameworkTag);
	CollectPackages(collected, kind, false);
	if (kind == ProjectKind) {
		SaveProjectStore(collected);
		return;
	}
	if (!IsFileKind(kind))
		return;
	collected.SetFilter(new ContextFilter(packageKinds, kind));
	bool anyActive = false;
	for (const auto& entry : packageKinds) {
		if (entry.second == kind && collected.IsPackageActive(entry.first)) {
			anyActive = true;
			break;
		}
	}
	SaveFileStore(collected, kind, !anyActive);
	collected.SetFilter(nullptr);
}

void Addon::Subscribe(Subscriber* subscriber)
{
	Publisher::Subscribe(subscriber);
	auto* database = dynamic_cast<DatabaseSubscriber*>(subscriber);
	if (database != nullptr && HasInitialized())
		database->Initialize();
}

bool Addon::BeforeHostEvent(HostEvent& event)
{
	if (event.GetSpec() != ProjectEventSpec)
		return false;
	const UInt32 notification = event.GetHostParameter();
	// Another project (or none) is open: what was read of the one before names nothing of it.
	// The project's cached parts (drawing lists, storeys, selection) were read of the one before:
	// dropped before any subscriber reads them. This handler has no callback entry to reset them.
	if (notification == ProjectNew || notification == ProjectNewAndReset || notification == ProjectOpened ||
		notification == ProjectClosed || notification == ProjectQuit || notification == ProjectOpenedAgain) {
		EditGenerations::NewSession();
		theHost.ReleaseProjectParts();
	}
	if (notification == ProjectOpened || notification == ProjectOpenedAgain) {
		LoadProjectPackages();
	} else if (notification == ProjectQuit) {
		std::unique_ptr<AddonGroup> fresh(new AddonGroup(this));
		LeaveGroup();
		group = fresh.release();
		ownsGroup = true;
	}
	return false;
}

bool Addon::AfterHostEvent(HostEvent& event)
{
	if (event.GetSpec() == ProjectEventSpec) {
		const UInt32 notification = event.GetHostParameter();
		if (notification == ProjectSaved || notification == ProjectSavedAs) {
			SavePackages(ProjectKind);
		} else if (notification == ProjectQuit && initialized) {
			// Before Initialize the file packages hold their defaults, not what the files hold.
			SavePackages(UserKind);
			SavePackages(SharedKind);
			fileStoreSettled[UserKind] = fileStoreSettled[SharedKind] = true;
		}
	} else if (event.GetSpec() == ModuleEventSpec && event.GetHostParameter() == ModuleEvent::MergeParameter) {
		if (auto* module = dynamic_cast<ModuleEvent*>(&event))
			MergeModuleData(*module);
	}
	return false;
}

void Addon::LoadProjectPackages()
{
	PackageStore loaded(PackageStore::FrameworkTag);
	CollectPackages(loaded, ProjectKind, false);
	LoadProjectStore(loaded);
	Project* project = theHost.GetProject();
	for (UInt32 id : projectPackageIds) {
		if (const Package* package = loaded.Find(id, false))
			project->AddPackage(*package, false);
	}
	PackagesLoaded();
}

void Addon::LoadOpenProjectPackages()
{
	PackageStore loaded(PackageStore::FrameworkTag);
	CollectPackages(loaded, ProjectKind, false);
	if (!LoadStoredProjectStore(loaded))
		return;
	Project* project = theHost.GetProject();
	for (UInt32 id : projectPackageIds) {
		if (const Package* package = loaded.Find(id, false))
			project->AddPackage(*package, false);
	}
	PackagesLoaded();
}

void Addon::MergeModuleData(ModuleEvent& event)
{
	PackageStore* current = event.GetCurrentStore();
	PackageStore* incoming = event.GetIncomingStore();
	if (current == nullptr || incoming == nullptr)
		return;
	current->Merge(*incoming);
	Project* project = theHost.GetProject();
	for (UInt32 id : projectPackageIds) {
		if (const Package* package = current->Find(id, false))
			project->AddPackage(*package, false);
	}
	PackagesLoaded();
	ModuleDataMerged();
	CollectPackages(*current, ProjectKind, false);
	SaveProjectStore(*current);

	ModuleDataRecord* destination = event.GetDestination();
	if (destination == nullptr)
		return;
	MemoryBlock merged;
	current->Save(merged);
	GSHandle copy = nullptr;
	const GSSize size = merged.Size();
	if (size > 0)
		BMPtrToHandle(*merged.GetHandle(), &copy, size);
	else
		copy = BMAllocateHandle(0, 0, 0);
	if (copy == nullptr)
		throw GS::OutOfMemoryException();
	destination->dataHandle = copy;
}

void Addon::ModuleDataMerged()
{
}

bool Addon::LoadProjectStore(PackageStore& store)
{
	ModuleDataRecord record;
	std::memset(&record, 0, sizeof record);
	MemoryBlock text;
	if (HostApi::GetModuleData(ModuleDataName, &record) == NoError)
		text.Adopt(record.dataHandle);
	return store.Load(text, false);
}

bool Addon::LoadStoredProjectStore(PackageStore& store)
{
	ModuleDataRecord record;
	std::memset(&record, 0, sizeof record);
	if (HostApi::GetModuleData(ModuleDataName, &record) != NoError)
		return false;
	MemoryBlock text;
	text.Adopt(record.dataHandle);
	return store.Load(text, false);
}

bool Addon::SaveProjectStore(const PackageStore& store)
{
	MemoryBlock text;
	// A package that cannot be written would leave a cut record: keep the one stored before.
	if (!store.Save(text) || text.Size() == 0)
		return false;
	ModuleDataRecord record;
	std::memset(&record, 0, sizeof record);
	record.dataVersion = 1;
	record.platformSign = GetPlatformSign();
	record.dataHandle = text.GetHandle();
	return HostApi::StoreModuleData(ModuleDataName, &record) == NoError;
}

String Addon::GetStoreFileName() const
{
	const String product = GetProduct().name;
	std::string name(StoreFilePrefix);
	for (const char* c = product.CStr(); *c != 0; ++c) {
		if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
			name += *c;
	}
	name += ".xml";
	return String(name.c_str());
}

Directory* Addon::OpenStoreFolder(Int32 kind, bool create) const
{
	if (!IsFileKind(kind))
		return nullptr;
	std::unique_ptr<Directory> data(kind == UserKind ? GetDataFolder() : GetSharedDataFolder());
	if (!data)
		return nullptr;
	std::unique_ptr<Directory> folder(new Directory(*data, String(StoreFolderName), create));
	return folder->IsValid() ? folder.release() : nullptr;
}

DataFile* Addon::OpenStoreFile(Int32 kind, bool create) const
{
	std::unique_ptr<Directory> folder(OpenStoreFolder(kind, create));
	if (!folder)
		return nullptr;
	std::unique_ptr<DataFile> file(new DataFile(*folder, GetStoreFileName(), DataFile::ReadWriteMode, true));
	return file->IsValid() ? file.release() : nullptr;
}

bool Addon::LoadFileStore(PackageStore& store, Int32 kind)
{
	std::unique_ptr<DataFile> file(OpenStoreFile(kind, false));
	if (!file)
		return true;
	DataBufferIn in(file.get());
	XMLReader reader(&in);
	return reader.Read(&store);
}

namespace {

// Kept files of one store: "<name>.bad", then "<name>.bad.2" and on. Past the last one a bad file
// stays where it is and the store is not saved, so no kept copy is ever lost.
constexpr Int32 MaxKeptFiles = 1000;

bool IsTaken(const Directory& folder, const String& name)
{
	return DataFile(folder, name, DataFile::ReadWriteMode, false).IsValid() || Directory(folder, name, false).IsValid();
}

}  // namespace

bool Addon::KeepBadFile(const Directory& folder, const String& name, Int32 kind)
{
	DataFile bad(folder, name, DataFile::ReadWriteMode, false);
	if (bad.IsValid()) {
		// A rename replaces a file of the new name: only a free name keeps the earlier copies.
		String keptName;
		for (Int32 number = 1; keptName.IsEmpty() && number <= MaxKeptFiles; ++number) {
			String candidate = name + ".bad";
			if (number > 1)
				candidate += ("." + std::to_string(number)).c_str();
			if (!IsTaken(folder, candidate))
				keptName = candidate;
		}
		// Until the file is set aside, every save keeps off it.
		if (keptName.IsEmpty() || !bad.Rename(keptName))
			return false;
	}
	badStoreFile[kind] = false;
	return true;
}

bool Addon::SaveFileStore(PackageStore& store, Int32 kind, bool deleteFile)
{
	// Only a save that had values to keep is told to the user; a store left undeleted loses none.
	const bool saved = SaveStoreFile(store, kind, deleteFile);
	if (!saved && !deleteFile)
		ReportStoreNotSaved(kind);
	return saved;
}

bool Addon::SaveStoreFile(PackageStore& store, Int32 kind, bool deleteFile)
{
	storeRefusal[kind] = NoRefusal;
	storeShownPath[kind].Clear();
	std::unique_ptr<Directory> folder(OpenStoreFolder(kind, !deleteFile));
	// Without the folder there is no file to delete.
	if (!folder)
		return deleteFile;
	String name = GetStoreFileName();
	if (!deleteFile) {
		// A store file that is a link is saved through it: the new file is made beside the file it
		// leads to and takes its place, and the link stays. (Deleting removes the link alone.)
		IO::Location at = folder->GetLocation();
		IO::Location target;
		IO::Name targetName;
		if (at.AppendToLocal(name.ToName()) != NoError || IO::fileSystem.GetLinkTarget(at, &target) != NoError)
			return false;
		if (target != at) {
			if (target.GetLastLocalName(&targetName) != NoError || target.DeleteLastLocalName() != NoError)
				return false;
			folder.reset(new Directory(target, false));
			if (!folder->IsValid())
				return false;
			name = String(targetName.ToString());
			storeShownPath[kind] = folder->GetPathText() + name;
		}
	}
	{
		// A store the user may not read, or may read but not write, is kept as it is: it is
		// neither replaced (its values were never read) nor deleted, nor set aside.
		DataFile current(*folder, name, DataFile::ReadWriteMode, false);
		UInt64 length = 0;
		if (current.IsValid() && !current.GetLength64(length)) {
			storeRefusal[kind] = UnreadableStore;
			return false;
		}
		current.Close();
		if (current.IsValid() && !current.Open(IO::File::WriteMode)) {
			storeRefusal[kind] = UnwritableStore;
			return false;
		}
	}
	if (badStoreFile[kind] && !KeepBadFile(*folder, name, kind))
		return false;
	if (deleteFile) {
		DataFile old(*folder, name, DataFile::ReadWriteMode, false);
		return !old.IsValid() || old.Delete();
	}
	// The new text goes to a temporary file that takes the old file's place only when complete,
	// so a failed write never costs the stored values. The temporary file is this save's own: other
	// instances may be saving the same store at the same time, and each rename puts one whole
	// document in place (the last one wins).
	std::unique_ptr<DataFile> temporary(CreateTemporaryFile(*folder, name));
	if (!temporary)
		return false;
	RemoveStaleTemporaries(*folder, name, *temporary);
	bool written;
	{
		DataBufferOut out(*temporary);
		XMLWriter writer(&out);
		written = writer.Write(&store, true, true, true, true);
	}
	// The bytes are on the disk before the name is (the rename writes the folder through), so
	// after a power loss the store is the old one or the whole new one.
	written = written && temporary->Flush() == NoError;
	temporary->Close();
	if (written && temporary->Rename(name))
		return true;
	temporary->Delete();
	return false;
}

namespace {

// A save's temporary file lives for the moment of one save; one older than this by the folder's
// own clock was left by a save that did not end (a killed process, a power loss).
constexpr Int64 StaleTemporarySeconds = 60;

// "<store>.<8 hex digits>.tmp", as CreateTemporaryFile names them.
bool IsTemporaryOf(const std::string& candidate, const std::string& store)
{
	constexpr std::size_t Digits = 8;
	const std::string tail = ".tmp";
	if (candidate.size() != store.size() + 1 + Digits + tail.size() || candidate.compare(0, store.size(), store) != 0 ||
		candidate[store.size()] != '.' || candidate.compare(candidate.size() - tail.size(), tail.size(), tail) != 0)
		return false;
	for (std::size_t i = store.size() + 1; i < store.size() + 1 + Digits; ++i) {
		const char digit = candidate[i];
		if ((digit < '0' || digit > '9') && (digit < 'a' || digit > 'f'))
			return false;
	}
	return true;
}

// The temporary files of one store in its folder (links are left out), with when each was written.
class TemporaryFinder : public FileWalker {
public:
	explicit TemporaryFinder(const String& store) : store(store.CStr()) {}

	void OnFile(DataFile& file) override
	{
		Int64 written = 0;
		if (IsTemporaryOf(file.GetName().CStr(), store) &&
			IO::fileSystem.GetModificationTime(file.GetLocation(), &written) == NoError)
			found.emplace_back(file, written);
	}

	std::string store;
	std::vector<std::pair<DataFile, Int64>> found;
};

}  // namespace

void Addon::RemoveStaleTemporaries(const Directory& folder, const String& name, const DataFile& own)
{
	Int64 now = 0;
	if (IO::fileSystem.GetModificationTime(own.GetLocation(), &now) != NoError)
		return;
	TemporaryFinder finder(name);
	finder.Walk(folder, false, true);
	// Another instance's save under way has a fresh one, and keeps it.
	for (auto& entry : finder.found) {
		if (entry.first != own && entry.second <= now - StaleTemporarySeconds)
			entry.first.Delete();
	}
}

void Addon::ReportStoreNotSaved(Int32 kind)
{
	// The file the save was to write: the one a link leads to, where the store is a link.
	String path = storeShownPath[kind];
	if (path.IsEmpty()) {
		std::unique_ptr<Directory> data(kind == UserKind ? GetDataFolder() : GetSharedDataFolder());
		path = data ? data->GetPathText() + StoreFolderName + "\\" : String();
		path += GetStoreFileName();
	}
	const Int32 item = storeRefusal[kind] == UnreadableStore	  ? frameworktext::StoreUnreadable
					   : storeRefusal[kind] == UnwritableStore ? frameworktext::StoreReadOnly
															   : frameworktext::StoreNotSaved;
	String message = theHost.LoadString(frameworktext::List, item);
	message.ReplaceAll(String("$1"), path);
	DGAlert(DGWarningAlert, theHost.LoadString(frameworktext::List, frameworktext::Warning).ToUniString(), message.ToUniString(),
			GS::UniString(), theHost.LoadString(frameworktext::List, frameworktext::OK).ToUniString(), GS::UniString(), GS::UniString());
}

DataFile* Addon::CreateTemporaryFile(const Directory& folder, const String& name)
{
	// A random name, made exclusively: a name another save holds is passed over for the next.
	constexpr Int32 Attempts = 16;
	std::random_device random;
	for (Int32 attempt = 0; attempt < Attempts; ++attempt) {
		char suffix[16];
		std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
		GSErrCode status = NoError;
		DataFile* file = DataFile::CreateNew(folder, name + suffix, status);
		if (file != nullptr || status != IO::ErrAlreadyExists)
			return file;
	}
	return nullptr;
}

void Addon::EnterCallback(Event& event)
{
	try {
		HostApi::SetEntryFlag(true);
		ResetHostState();
		Publish(event);
	} catch (...) {
		// The report is the last word: a failure of its own must not reach the host either.
		try {
			ReportError();
		} catch (...) {
		}
	}
}

}  // namespace morvanix
