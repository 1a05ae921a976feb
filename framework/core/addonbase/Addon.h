// The base of the one add-on object: a publisher that every tool, menu, palette and dialog
// subscribes to, through which every event enters the system, and the keeper of the add-on's
// preference packages in three stores: the project store (kind 0, saved in the project as the
// add-on's module data), the user store (kind 1) and the shared store (kind 2), each a file
// "Morvanix\com.duvuzuzivurez.<product>.xml" in the user's or the machine's data folder.
// The add-on global holds the one object from CheckEnvironment to FreeData.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/core/host/PlatformSignature.h"
#include "framework/core/events/Publisher.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/HostNew.h"

struct EnvironmentRecord;

namespace morvanix {

class AddonGroup;
class DataFile;
class Directory;
class Event;
class HostEvent;
class ModuleEvent;
class Package;
class PackageStore;
class SupervisorRove;
struct ModuleId;

// What an add-on tells of its product; the name names its file stores.
struct ProductDescription {
	String name;
};

// Made through the host's memory manager: a failed allocation throws GS::OutOfMemoryException.
class Addon : public Publisher, public GS::HostAllocated {
public:
	// Package kinds.
	static constexpr Int32 ProjectKind = 0;
	static constexpr Int32 UserKind = 1;
	static constexpr Int32 SharedKind = 2;

	// The maker's sub-folder of a data folder that holds the file stores, and the file names.
	static const char StoreFolderName[];  // "Morvanix"
	static const char StoreFilePrefix[];  // "com.duvuzuzivurez."
	// The add-on's module data record is stored under the empty name.
	static const char ModuleDataName[];

	// The add-on global: null before CheckEnvironment and after FreeData.
	static Addon* GetGlobal();
	static void SetGlobal(Addon* addon);

	// A group of its own with this add-on as its first member, and the 'GSUP' command subscribed,
	// through which other add-ons join that group.
	Addon();
	// Joins the group of the add-on of that module id (through its 'GSUP' command); when the host
	// call fails, a group of its own. No 'GSUP' command of its own.
	explicit Addon(const ModuleId& module);
	// Stores, the supervisor, the own group (its other members lose it) or the place in another's.
	~Addon() override;
	Addon(const Addon&) = delete;
	Addon& operator=(const Addon&) = delete;

	// The entry flag, the extra registration when wanted, the framework's module and project
	// subscribers (once per load), then every subscriber once.
	bool RegisterInterface() override;
	// The entry flag, the module-data merge and project notification handlers (once per load),
	// every subscriber once (false when one fails), then the file stores: shared, then user, and
	// the project packages from the open project's store, when it has one.
	bool Initialize() override;
	// Before the add-on is unloaded (FreeData), once Initialize ran: with a project open, its
	// project packages are written into the project's store as a save would; with file packages,
	// the user, then the shared store is saved unless the quit saved it (or told why it could not)
	// and no file package was registered since. A reload reads what the user chose in this run.
	void Unloading();
	// A host event goes to the subscribers unless BeforeHostEvent took it, then to AfterHostEvent,
	// and answers false whoever took it. Any other event answers whether a subscriber took it,
	// else whether another member of the group did.
	bool Publish(Event& event) override;

	using Publisher::CheckEnvironment;
	// With a record whose first word is 0: the name (at byte 128) and the description (at 384)
	// go into it and every subscriber's CheckEnvironment runs once; answers GetAddonKind when they
	// all agree, else 0.
	virtual Int32 CheckEnvironment(const String& name, const String& description, EnvironmentRecord* record);
	// Clears the host object's per-callback state; the project drops its cached parts.
	virtual void ResetHostState();
	// After every load or merge of packages.
	virtual void PackagesLoaded();
	// After the callback entry caught an exception.
	virtual void ReportError();
	virtual ProductDescription GetProduct() const = 0;
	virtual String GetVersionText() const = 0;
	// Host "ArchiCAD", version 16.
	virtual PlatformSignature GetPlatformSignature() const;
	// Two queries with no meaning in this system beyond these answers.
	virtual UInt32 QueryWord(UInt32 word) const = 0;
	virtual bool AcceptsHostKind(UInt32 kind) const;
	// True when first is not 0.
	virtual bool QueryWords(UInt32 first, UInt32 second) const;
	// 2: the kind an add-on reports to the host.
	virtual Int32 GetAddonKind() const;
	virtual bool WantsExtraRegistration() const;
	// The user's (shared: the machine's) application-data folder as a new Directory the caller
	// owns; null when there is none.
	virtual Directory* GetDataFolder() const;
	virtual Directory* GetSharedDataFolder() const;
	// Kind 0: the package joins the project packages, the group's store and the project's store
	// (with its event); after Initialize, with the values the open project stores for it, if any.
	// Kinds 1 and 2: a copy of it joins the file packages under that kind; a package first
	// registered after Initialize takes the values its store file holds for it, if any (a package
	// registered again replaces the one held).
	virtual void RegisterPackage(const Package& package, Int32 kind);
	// Writes the packages of a kind to their place: the project (0) or the file (1, 2).
	virtual void SavePackages(Int32 kind);
	// Registers in store a copy (emptyCopies: a default-valued copy) of each package of the kind:
	// for kind 0 as the current project holds them, in registration order; for the file kinds as
	// the file packages hold them, in id order.
	virtual void CollectPackages(PackageStore& store, Int32 kind, bool emptyCopies);
	// As the publisher's; a DatabaseSubscriber subscribed once the start-up phases ran is installed
	// with the host at once (its Initialize, as the phases would have done), so that it hears the
	// element notifications: without that the host would deliver them to no one.
	void Subscribe(Subscriber* subscriber) override;
	// Project notification 4 or 65536 loads the project store; 64 makes a new group of this
	// add-on alone. Every notification that changes the open project (new, open, close, quit)
	// first drops the project's cached parts and starts a new session (EditGenerations). Always
	// false: the event is then published.
	virtual bool BeforeHostEvent(HostEvent& event);
	// Project notification 8 or 32768 saves the project store; 64 the user, then the shared
	// store, once Initialize read them; a module-data merge merges. Always false.
	virtual bool AfterHostEvent(HostEvent& event);
	// Merges the incoming store into the current one, hands the result to the project and writes
	// it into the event's destination record.
	virtual void MergeModuleData(ModuleEvent& event);
	virtual void ModuleDataMerged();

	// Every host callback enters here: the entry flag, the reset of the host state, then Publish;
	// an exception is caught and reported through ReportError, never rethrown.
	void EnterCallback(Event& event);

	// The file of a file store (kinds 1, 2) in the "Morvanix" sub-folder of its data folder (made
	// when create is set), not opened; null when there is no such folder or file.
	DataFile* OpenStoreFile(Int32 kind, bool create) const;
	// The file name of the file stores: the prefix, the product name without blanks, tabs,
	// carriage returns and line feeds, ".xml".
	String GetStoreFileName() const;

	// The group this add-on belongs to (a new one of its own when its group was deleted).
	AddonGroup& GetGroup();
	bool OwnsGroup() const { return ownsGroup; }

	// The framework's module and project handlers are registered and installed once per load of
	// the add-on; a host that loads it again in the same process (the tests) starts a load here.
	static void ResetOnceGuards();

	// The ids of the project packages in registration order.
	const std::vector<UInt32>& GetProjectPackageIds() const { return projectPackageIds; }
	// The file packages (null before the first is registered) and their kinds by id.
	const PackageStore* GetApplicationStore() const { return applicationStore.get(); }
	const std::map<UInt32, Int32>& GetPackageKinds() const { return packageKinds; }

protected:
	// Reads the project's module data record into store; false when the text did not read.
	bool LoadProjectStore(PackageStore& store);
	// Reads the record into store only when the host has one (a project is open and stores this
	// add-on's packages); false, store untouched, when it has none.
	bool LoadStoredProjectStore(PackageStore& store);
	// Stores the packages of store as the project's module data record, unless there are none.
	bool SaveProjectStore(const PackageStore& store);
	// Reads the file of a kind into store: true when there is no file (or folder) or it read well.
	bool LoadFileStore(PackageStore& store, Int32 kind);
	// Writes store (as its filter shows it) as the file of a kind, or deletes that file. The old
	// file is replaced only by a complete new one, written to a temporary file of this save's own
	// and flushed to the disk before it takes the old one's place; temporaries that earlier saves
	// left long ago are removed. A file that failed to read is kept beside under the first free
	// name of "<name>.xml.bad", "<name>.xml.bad.2", ...; with none free the save fails. A file the
	// user may not read, or may read but not write, is left as it is and the save fails. A store file that is a link
	// is saved through it (the file it leads to is replaced, the link stays). A failed save of
	// values is told to the user in a warning.
	bool SaveFileStore(PackageStore& store, Int32 kind, bool deleteFile);

private:
	friend class AddonGroup;

	// Called by a group being deleted: this add-on no longer belongs to it.
	void GroupDeleted(AddonGroup* deleted);
	void LeaveGroup();
	void LoadFileStores();
	void LoadProjectPackages();
	// The packages take what the open project stores, when it stores a record; else they stay.
	void LoadOpenProjectPackages();
	// "Morvanix" in the data folder of the kind; null when not there (or not made).
	Directory* OpenStoreFolder(Int32 kind, bool create) const;
	// Sets the store file name in folder aside (see SaveFileStore).
	bool KeepBadFile(const Directory& folder, const String& name, Int32 kind);
	// The save of SaveFileStore, untold.
	bool SaveStoreFile(PackageStore& store, Int32 kind, bool deleteFile);
	// Temporary files of the store name in folder that a save left long ago (not own).
	static void RemoveStaleTemporaries(const Directory& folder, const String& name, const DataFile& own);
	// Tells the user, in a warning, that the preferences of the store file of a kind were not saved
	// (and why, when the file may not be written).
	void ReportStoreNotSaved(Int32 kind);
	// A new empty file beside the store file name ("<name>.<random>.tmp"), made by this call alone;
	// null when none can be made.
	static DataFile* CreateTemporaryFile(const Directory& folder, const String& name);

	bool ownsGroup;
	AddonGroup* group;
	std::unique_ptr<SupervisorRove> supervisor;
	std::vector<UInt32> projectPackageIds;
	std::unique_ptr<PackageStore> applicationStore;
	std::map<UInt32, Int32> packageKinds;
	// A file store of that kind failed to read; its next save keeps the file aside.
	bool badStoreFile[3] = {false, false, false};
	// Initialize ran: the file packages took what their files hold, a project may be open, and a
	// project package registered now reads its store.
	bool initialized = false;
	// The quit saved the file store of that kind (or told the user why it could not) and no file
	// package was registered since: an unload leaves the file as it is (another instance may have
	// saved it since, and a save that failed is not told twice).
	bool fileStoreSettled[3] = {false, false, false};
	// Why the last save of a file store of that kind left the file as it was.
	enum StoreRefusal { NoRefusal, UnreadableStore, UnwritableStore };
	StoreRefusal storeRefusal[3] = {NoRefusal, NoRefusal, NoRefusal};
	// The file the last save of that kind wrote, when the store file is a link to it.
	String storeShownPath[3];
};

}  // namespace morvanix
