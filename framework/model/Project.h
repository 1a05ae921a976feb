// The open host project: the floor plan, the 3D model, the library, the attribute database and
// the project's package store, and the drawings of the other kinds by database id. Made by the
// host object on its first GetProject and kept; ReleaseCachedParts at every callback entry drops
// what was asked of the host, so each callback sees fresh host data.
#pragma once

#include <map>

#include <boost/shared_ptr.hpp>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Drawing;
class Library;
class Model;
class Navigator;
class Package;
class PackageStore;
class Specification;

class Project : public GS::HostAllocated {
public:
	// The package store's tag.
	static const char StoreTag[];

	// Every part is made here; allocation failure throws GS::OutOfMemoryException.
	Project();
	virtual ~Project();
	Project(const Project&) = delete;
	Project& operator=(const Project&) = delete;

	// Resets library, model, plan and specification, deletes the navigator and the drawings of the
	// other kinds, forgets the current database and window. The package store stays.
	void ReleaseCachedParts();

	Drawing* GetPlan() const { return plan_; }
	// The 3D model database (type 4).
	Model* GetModel() const { return model_; }
	Library* GetLibrary() const { return library_; }
	Specification* GetSpecification() const { return specification_; }
	PackageStore* GetPackageStore() const { return packageStore_; }
	Navigator* GetNavigator();

	// The host's current database ('GDAT') and the database of its current window ('GWIN'), asked
	// each time and remembered; null on a host failure or a type without a drawing (6, 7, 8).
	Drawing* GetCurrentDatabase();
	Drawing* GetCurrentWindow();
	// The remembered answers, without asking the host.
	Drawing* GetCachedCurrentDatabase() const { return currentDatabase_; }
	Drawing* GetCachedCurrentWindow() const { return currentWindow_; }
	// Makes the drawing the host's current database ('CDAT') unless it already is; on success the
	// current window is forgotten. False for null or a host failure.
	bool SetCurrentDatabase(Drawing* drawing);
	// Switches the host window to the drawing ('CHWD'); on success it is the current window.
	bool ShowDatabaseWindow(Drawing* drawing);
	// The drawing of a database type and id: the plan (1), the model (4), one drawing per id for
	// 2, 3, 5 and 9-13 (made on first use, dropped by ReleaseCachedParts); null for other types.
	Drawing* GetDatabase(Int32 type, Int16 index, Int32 id);

	// The package store's packages (Find without filter, Add keeps a clone, Register takes it).
	Package* GetPackage(UInt32 id);
	void AddPackage(const Package& package, bool notify);
	void RegisterPackage(Package* package, bool notify);

private:
	struct DrawingKey {
		Int32 type;
		Int16 index;
		Int32 id;
		bool operator<(const DrawingKey& other) const;
	};

	Drawing* MapDatabase(Int32 type, Int16 index, Int32 id);
	Drawing* AskDatabase(UInt32 selector);
	void DeleteDrawings();

	Library* library_ = nullptr;
	Model* model_ = nullptr;
	Drawing* plan_ = nullptr;
	Navigator* navigator_ = nullptr;
	Specification* specification_ = nullptr;
	Drawing* currentDatabase_ = nullptr;
	Drawing* currentWindow_ = nullptr;
	PackageStore* packageStore_ = nullptr;
	std::map<DrawingKey, Drawing*> drawings_;  // owned
};

// Nothing in the system fills it: one shared pointer and one word.
class Navigator : public GS::HostAllocated {
public:
	Navigator() = default;
	UInt32 GetWord() const { return word_; }

private:
	boost::shared_ptr<void> shared_;
	UInt32 word_ = 0;
};

}  // namespace morvanix
