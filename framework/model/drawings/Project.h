// The open host project: the floor plan, the 3D model, the library, the attribute database and
// the project's package store, and the drawings of the other kinds by database id. Made by the
// host object on its first GetProject and kept; ReleaseCachedParts at every callback entry drops
// what was asked of the host, so each callback sees fresh host data.
#pragma once

#include <boost/shared_ptr.hpp>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"
// The plan is handed out as itself; its callers need the whole class.
#include "framework/model/drawings/Plan.h"

namespace morvanix {

class City;
class DataFile;
class Detail;
class ElementRove;
class DetailList;
class Document3D;
class Document3DList;
class Drawing;
class Elevation;
class ElevationList;
class InteriorElevation;
class InteriorElevationList;
class Layout;
class LayoutList;
class Library;
class Plan;
class Section;
class SectionList;
class String;
class Worksheet;
class WorksheetList;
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

	Plan* GetPlan() const { return plan_; }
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
	// The drawing of a database type and id: the plan (1), the model (4), the kind's drawing of the
	// id for 2, 3, 5, 9 (a master layout), 10-13; null for other types. No host call.
	Drawing* GetDatabase(Int32 type, Int16 index, Int32 id);

	// The drawings of each kind, listed by the host once per callback and kept in id order. By
	// position: null outside the list. By id: made (and listed) when the host did not list it.
	Int32 GetDetailCount();
	Detail* GetDetail(Int32 position);
	Detail* GetDetail(Int16 index, Int32 id);
	Int32 GetDocument3DCount();
	Document3D* GetDocument3D(Int32 position);
	Document3D* GetDocument3D(Int16 index, Int32 id);
	Int32 GetElevationCount();
	Elevation* GetElevation(Int32 position);
	Elevation* GetElevation(Int16 index, Int32 id);
	Int32 GetInteriorElevationCount();
	InteriorElevation* GetInteriorElevation(Int32 position);
	InteriorElevation* GetInteriorElevation(Int16 index, Int32 id);
	// Layouts and master layouts together.
	Int32 GetLayoutCount();
	Layout* GetLayout(Int32 position);
	Layout* GetLayout(Int16 index, Int32 id);
	Int32 GetSectionCount();
	Section* GetSection(Int32 position);
	Section* GetSection(Int16 index, Int32 id);
	Int32 GetWorksheetCount();
	Worksheet* GetWorksheet(Int32 position);
	Worksheet* GetWorksheet(Int16 index, Int32 id);

	// A new layout ('NDAT') on the master (none: null), its second text written when not empty;
	// null on a host failure.
	Layout* NewLayout(const String& name, Drawing* master, const String& secondText);
	// Deletes the layout ('DDAT'). Only its own entry leaves the list; the object lives until the
	// next ReleaseCachedParts, as callers may still hold it in this callback.
	bool DeleteLayout(Int16 index, Int32 id);

	// The project file ('PROJ') opened for reading (3, 0); null for an untitled project or a
	// host failure.
	DataFile* GetProjectFile();
	// The project's place ('GPLA') as a city: the attribute database's city at those coordinates,
	// else a new unstored one named with the project notes' text. Null on a host failure.
	City* GetLocationCity();
	// Whether the tool of the rove's type may place an element on its default layer: one that is
	// missing, hidden, locked or outside the workspace is refused. Unless quiet, the user may
	// choose another layer ('SETD'), show or unlock the layer, or cancel.
	bool CheckToolLayer(const ElementRove& tool, bool quiet);

	// The package store's packages (Find without filter, Add keeps a clone, Register takes it).
	// GetPackage hands out the store's own package, not a copy: the next AddPackage or
	// RegisterPackage of that id, and the next project open (which loads the store anew), delete
	// it. Use it at once; keep a Clone to hold it longer.
	Package* GetPackage(UInt32 id);
	void AddPackage(const Package& package, bool notify);
	void RegisterPackage(Package* package, bool notify);

private:
	Drawing* MapDatabase(Int32 type, Int16 index, Int32 id);
	Drawing* AskDatabase(UInt32 selector);
	void DeleteLists();
	DetailList& Details();
	Document3DList& Documents3D();
	ElevationList& Elevations();
	InteriorElevationList& InteriorElevations();
	LayoutList& Layouts();
	SectionList& Sections();
	WorksheetList& Worksheets();

	Library* library_ = nullptr;
	Model* model_ = nullptr;
	Plan* plan_ = nullptr;
	DetailList* details_ = nullptr;
	Document3DList* documents3D_ = nullptr;
	ElevationList* elevations_ = nullptr;
	InteriorElevationList* interiorElevations_ = nullptr;
	LayoutList* layouts_ = nullptr;
	Navigator* navigator_ = nullptr;
	SectionList* sections_ = nullptr;
	WorksheetList* worksheets_ = nullptr;
	Specification* specification_ = nullptr;
	Drawing* currentDatabase_ = nullptr;
	Drawing* currentWindow_ = nullptr;
	PackageStore* packageStore_ = nullptr;
	// Layouts deleted in this callback, kept until the next ReleaseCachedParts.
	LayoutList* deletedLayouts_ = nullptr;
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
