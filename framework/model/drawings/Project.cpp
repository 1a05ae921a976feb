/*
 * Stands for the open project and hands out a single object per database, so drawings can be
 * compared by pointer. Plan, model, library and specification are made at once; the lists of the
 * other drawing kinds are built from the host's ids on first use and grow when an unlisted id is
 * asked for. For the current database or window the host names a type and id, which MapDatabase
 * turns into one of these objects. ReleaseCachedParts drops the lists and resets the lasting
 * parts. The rest checks a tool's layer and reads the project's file and place.
 */
#include "framework/model/drawings/Project.h"

#include "framework/elements/ifc/IFCData.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/core/memory/Memory.h"
#include "framework/core/packages/PackageStore.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/host/FrameworkText.h"
#include "framework/core/host/Host.h"
#include "framework/core/host/HostQueries.h"
#include "framework/core/text/String.h"
#include "framework/library/parts/Library.h"
#include "framework/library/model3d/Model.h"
#include "framework/model/attributes/DatabaseList.h"
#include "framework/model/attributes/City.h"
#include "framework/model/drawings/Detail.h"
#include "framework/model/elements/EditGenerations.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/drawings/Document3D.h"
#include "framework/model/drawings/Elevation.h"
#include "framework/model/drawings/InteriorElevation.h"
#include "framework/model/drawings/Layout.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Section.h"
#include "framework/model/drawings/Worksheet.h"
#include "framework/model/attributes/Specification.h"
#include "framework/ui/dialogs/Alert.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ProjectInfoRecord.h"
#include "platform/api/ProjectRecords.h"
#include "platform/io/Location.h"
#include "platform/api/HostApi.h"

namespace morvanix {

const char Project::StoreTag[] = "frameworkPreferenceStore";

Project::Project()
{
	// Wrappers and links made before are not of this project's framework.
	EditGenerations::NewSession();
	// Parts made so far are deleted when a later one cannot be made.
	try {
		library_ = new Library(this, 0);
		model_ = new Model(this);
		plan_ = new Plan(this);
		specification_ = new Specification(this, 0);
		// Made last, so the handler below has no package store to delete.
		packageStore_ = new PackageStore(StoreTag);
	} catch (...) {
		delete specification_;
		delete plan_;
		delete model_;
		delete library_;
		throw;
	}
}

Project::~Project()
{
	delete library_;
	delete model_;
	delete plan_;
	DeleteLists();
	delete navigator_;
	delete specification_;
	delete packageStore_;
}

// The pointers are set to null because the list accessors take null as the sign to build the list
// again.
void Project::DeleteLists()
{
	delete details_;
	details_ = nullptr;
	delete documents3D_;
	documents3D_ = nullptr;
	delete elevations_;
	elevations_ = nullptr;
	delete interiorElevations_;
	interiorElevations_ = nullptr;
	delete layouts_;
	layouts_ = nullptr;
	delete sections_;
	sections_ = nullptr;
	delete worksheets_;
	worksheets_ = nullptr;
	delete deletedLayouts_;
	deletedLayouts_ = nullptr;
}

namespace {

// The database ids the host lists under the selector, in its order; none on a failure.
std::vector<DatabaseId> ListedIds(UInt32 selector)
{
	std::vector<DatabaseId> ids;
	GSHandle handle = nullptr;
	if (HostApi::Database(selector, nullptr, &handle) == NoError && handle != nullptr) {
		// The handle holds the unit ids end to end, so its size gives their number.
		const GSSize count = MemHandleSize(handle) / static_cast<GSSize>(sizeof(DatabaseUnitId));
		ids.reserve(static_cast<std::size_t>(count));
		for (GSSize i = 0; i < count; ++i) {
			DatabaseUnitId unit;
			std::memcpy(&unit, *handle + i * static_cast<GSSize>(sizeof unit), sizeof unit);
			DatabaseId id;
			id.index = unit.index;
			id.id = unit.id;
			ids.push_back(id);
		}
	}
	MemFreeHandle(handle);
	return ids;
}

// Builds the list on the first call, with a drawing for each id the host names. The member is set
// only when the list is complete, so an exception leaves it null and the next call starts over.
template <typename List>
List& BuildList(List*& list, Project* project, UInt32 selector)
{
	if (list == nullptr) {
		std::unique_ptr<List> made(new List);
		// The drawing type is taken from what the list's Find returns, so one template serves
		// several kinds; each needs a constructor taking project, index and id.
		for (const DatabaseId& id : ListedIds(selector))
			made->Put(id, new typename std::remove_pointer<decltype(made->Find(id))>::type(project, id.index, id.id));
		list = made.release();
	}
	return *list;
}

// Returns the drawing already in the list or adds a new one, so the same id keeps giving the same
// object. The host is not asked whether the id exists, and the result is not null.
template <typename List>
auto FindOrMake(List& list, Project* project, Int16 index, Int32 id) -> decltype(list.Find(DatabaseId()))
{
	DatabaseId key;
	key.index = index;
	key.id = id;
	auto* found = list.Find(key);
	if (found == nullptr) {
		found = new typename std::remove_pointer<decltype(found)>::type(project, index, id);
		list.Put(key, found);
	}
	return found;
}

}  // namespace

DetailList& Project::Details()
{
	return BuildList(details_, this, FourCharCode("GDDI"));
}

Document3DList& Project::Documents3D()
{
	return BuildList(documents3D_, this, FourCharCode("GD3D"));
}

ElevationList& Project::Elevations()
{
	return BuildList(elevations_, this, FourCharCode("GEDI"));
}

InteriorElevationList& Project::InteriorElevations()
{
	return BuildList(interiorElevations_, this, FourCharCode("GIED"));
}

SectionList& Project::Sections()
{
	return BuildList(sections_, this, FourCharCode("GSDI"));
}

WorksheetList& Project::Worksheets()
{
	return BuildList(worksheets_, this, FourCharCode("GWDI"));
}

// Does not use BuildList, because two host lists fill this map and the constructor also needs the
// master flag.
LayoutList& Project::Layouts()
{
	if (layouts_ == nullptr) {
		// Layouts, then masters, into one map; a later id replaces an earlier one.
		std::unique_ptr<LayoutList> made(new LayoutList);
		for (const DatabaseId& id : ListedIds(FourCharCode("GLDI")))
			made->Put(id, new Layout(this, id.index, id.id, false));
		for (const DatabaseId& id : ListedIds(FourCharCode("GMDI")))
			made->Put(id, new Layout(this, id.index, id.id, true));
		layouts_ = made.release();
	}
	return *layouts_;
}

// Generates the count, the access by position and the access by id for a drawing kind. Access by
// id can add an entry and so raise the count; access by position only reads.
#define ZEL_KIND_ACCESS(Kind, Count, List)                                         \
	Int32 Project::Get##Count() { return List().GetCount(); }                     \
	Kind* Project::Get##Kind(Int32 position) { return List().GetAt(position); }   \
	Kind* Project::Get##Kind(Int16 index, Int32 id) { return FindOrMake(List(), this, index, id); }

ZEL_KIND_ACCESS(Detail, DetailCount, Details)
ZEL_KIND_ACCESS(Document3D, Document3DCount, Documents3D)
ZEL_KIND_ACCESS(Elevation, ElevationCount, Elevations)
ZEL_KIND_ACCESS(InteriorElevation, InteriorElevationCount, InteriorElevations)
ZEL_KIND_ACCESS(Section, SectionCount, Sections)
ZEL_KIND_ACCESS(Worksheet, WorksheetCount, Worksheets)

#undef ZEL_KIND_ACCESS

Int32 Project::GetLayoutCount()
{
	return Layouts().GetCount();
}

Layout* Project::GetLayout(Int32 position)
{
	return Layouts().GetAt(position);
}

// Works like FindOrMake, but an id in neither host list becomes a plain layout, not a master.
Layout* Project::GetLayout(Int16 index, Int32 id)
{
	LayoutList& list = Layouts();
	DatabaseId key;
	key.index = index;
	key.id = id;
	Layout* found = list.Find(key);
	if (found == nullptr) {
		found = new Layout(this, index, id, false);
		list.Put(key, found);
	}
	return found;
}

Layout* Project::NewLayout(const String& name, Drawing* master, const String& secondText)
{
	std::unique_ptr<DatabaseInfoRecord> record(new DatabaseInfoRecord);
	std::memset(record.get(), 0, sizeof *record);
	record->typeID = DatabaseTypeLayout;
	if (master != nullptr) {
		record->linkedUnId.index = master->GetDatabaseId().index;
		record->linkedUnId.id = master->GetDatabaseId().id;
	}
	name.CopyToUnicode(record->name, static_cast<Int32>(sizeof record->name));
	if (HostApi::Database(FourCharCode("NDAT"), record.get(), nullptr) != NoError)
		return nullptr;
	// When the list is built only now, the host may already name the new layout in it; the Put
	// below then replaces that entry.
	LayoutList& list = Layouts();
	std::unique_ptr<Layout> layout(new Layout(this, record->databaseUnId.index, record->databaseUnId.id, false));
	if (!secondText.IsEmpty())
		layout->SetSecondText(secondText);
	// The plain pointer supplies the key below: the arguments of Put may be evaluated in either
	// order, and release empties the smart pointer.
	Layout* made = layout.get();
	list.Put(made->GetDatabaseId(), layout.release());
	return made;
}

// Deletes the layout in the host first and changes the lists only when that succeeded. The object
// itself is moved to the list of deleted layouts, so pointers to it hold until DeleteLists runs.
bool Project::DeleteLayout(Int16 index, Int32 id)
{
	Layout* layout = GetLayout(index, id);
	std::unique_ptr<DatabaseInfoRecord> record(new DatabaseInfoRecord);
	std::memset(record.get(), 0, sizeof *record);
	record->typeID = layout->GetDatabaseType();
	record->databaseUnId.index = index;
	record->databaseUnId.id = id;
	if (HostApi::Database(FourCharCode("DDAT"), record.get(), nullptr) != NoError)
		return false;
	if (deletedLayouts_ == nullptr)
		deletedLayouts_ = new LayoutList;
	// A deleted layout must not remain noted as the current database or window.
	if (currentDatabase_ == layout)
		currentDatabase_ = nullptr;
	if (currentWindow_ == layout)
		currentWindow_ = nullptr;
	deletedLayouts_->Put(layout->GetDatabaseId(), Layouts().Take(layout->GetDatabaseId()));
	return true;
}

// Library, model, plan and specification are reset in place, so pointers to them stay good. The
// lists and the navigator are deleted and made anew on demand, so pointers to those must not be
// kept across this call. The package store is left as it is.
void Project::ReleaseCachedParts()
{
	library_->Reset();
	model_->Reset();
	plan_->Reset();
	DeleteLists();
	delete navigator_;
	navigator_ = nullptr;
	specification_->Reset();
	// These may point to drawings of the lists just dropped.
	currentDatabase_ = nullptr;
	currentWindow_ = nullptr;
	IFCData::ClearCaches();
}

Navigator* Project::GetNavigator()
{
	if (navigator_ == nullptr)
		navigator_ = new Navigator;
	return navigator_;
}

// Null both when the host fails and when it names a database type that MapDatabase does not know.
Drawing* Project::AskDatabase(UInt32 selector)
{
	DatabaseInfoRecord record{};
	if (HostApi::Database(selector, &record, nullptr) != NoError)
		return nullptr;
	return MapDatabase(record.typeID, record.databaseUnId.index, record.databaseUnId.id);
}

Drawing* Project::GetCurrentDatabase()
{
	// Cleared before asking, so an exception on the way leaves no stale pointer. The host is asked
	// on every call; the member only notes its last answer.
	currentDatabase_ = nullptr;
	currentDatabase_ = AskDatabase(FourCharCode("GDAT"));
	return currentDatabase_;
}

Drawing* Project::GetCurrentWindow()
{
	currentWindow_ = nullptr;
	currentWindow_ = AskDatabase(FourCharCode("GWIN"));
	return currentWindow_;
}

Drawing* Project::GetDatabase(Int32 type, Int16 index, Int32 id)
{
	return MapDatabase(type, index, id);
}

// Plan and model exist once and ignore index and id; the other kinds are found or made by them.
// Layouts and masters share one map, so both types lead to GetLayout.
Drawing* Project::MapDatabase(Int32 type, Int16 index, Int32 id)
{
	switch (type) {
		case DatabaseTypePlan:
			return plan_;
		case DatabaseType3DModel:
			return model_;
		case DatabaseTypeSection:
			return GetSection(index, id);
		case DatabaseTypeDetail:
			return GetDetail(index, id);
		case DatabaseTypeLayout:
		case DatabaseTypeMasterLayout:
			return GetLayout(index, id);
		case DatabaseTypeElevation:
			return GetElevation(index, id);
		case DatabaseTypeInteriorElevation:
			return GetInteriorElevation(index, id);
		case DatabaseTypeWorksheet:
			return GetWorksheet(index, id);
		case DatabaseTypeDocument3D:
			return GetDocument3D(index, id);
		default:
			return nullptr;
	}
}

namespace {

void FillDatabaseRecord(DatabaseInfoRecord& record, const Drawing& drawing)
{
	record = DatabaseInfoRecord{};
	record.typeID = drawing.GetDatabaseType();
	const DatabaseId id = drawing.GetDatabaseId();
	record.databaseUnId.index = id.index;
	record.databaseUnId.id = id.id;
}

}  // namespace

bool Project::SetCurrentDatabase(Drawing* drawing)
{
	if (drawing == nullptr)
		return false;
	// Comparing pointers is enough because the same type and id map to the same object. When they
	// match, the switch in the host is skipped.
	if (GetCurrentDatabase() == drawing)
		return true;
	DatabaseInfoRecord record;
	FillDatabaseRecord(record, *drawing);
	if (HostApi::Database(FourCharCode("CDAT"), &record, nullptr) != NoError)
		return false;
	currentDatabase_ = drawing;
	currentWindow_ = nullptr;
	return true;
}

bool Project::ShowDatabaseWindow(Drawing* drawing)
{
	if (drawing == nullptr)
		return false;
	DatabaseInfoRecord record;
	FillDatabaseRecord(record, *drawing);
	if (HostApi::Automation(FourCharCode("CHWD"), &record, nullptr) != NoError)
		return false;
	// Only the window is noted; what the host makes its current database is asked for again by
	// GetCurrentDatabase.
	currentWindow_ = drawing;
	return true;
}

Package* Project::GetPackage(UInt32 id)
{
	return packageStore_->Find(id, false);
}

void Project::AddPackage(const Package& package, bool notify)
{
	packageStore_->Add(package, notify);
}

void Project::RegisterPackage(Package* package, bool notify)
{
	packageStore_->Register(package, notify);
}

namespace {

// Numbered in the order in which the alert gets its button texts: choose, cancel and the third
// one.
enum ToolLayerAnswer : Int16 { ChooseAnswer = 1, CancelAnswer = 2, FreeAnswer = 3 };

// The tool's default layer index ('GetElementDefaults'); false when the host fails.
bool ReadToolLayer(const ElementRove& tool, Int16& layer)
{
	ElementRecord record;
	ElementMemoRecord memo;
	std::memset(&record, 0, sizeof record);
	std::memset(&memo, 0, sizeof memo);
	tool.GetElemHeadPart(record.head);
	record.head.variation = tool.GetVariation();
	const GSErrCode error = HostApi::GetElementDefaults(&record, &memo);
	// Only the head is wanted; whatever the host put in the memo goes, failure or not.
	HostApi::DisposeElementMemo(&memo);
	// Written even when the host failed, so callers must test the result before using the index.
	layer = record.head.layer;
	return error == NoError;
}

}  // namespace

// Tells whether elements can be placed on the tool's default layer: it must be valid, unlocked,
// visible and in the workspace. In quiet mode the first verdict is returned. Otherwise the user
// can choose another layer, which is then tested in the same way, free this one, or cancel.
bool Project::CheckToolLayer(const ElementRove& tool, bool quiet)
{
	Int16 index = 0;
	if (!ReadToolLayer(tool, index))
		return false;
	for (;;) {
		Layer layer(AttributeRove(index, AttributeType::Layer, specification_));
		const bool valid = layer.IsValid();
		if (valid && !layer.IsLocked() && !layer.IsHidden() && layer.IsInWorkspace())
			return true;
		if (quiet)
			return false;

		// Hidden is what remains when no case below applies. They are tested in order, so a layer
		// both locked and hidden is reported as locked. A missing layer or one outside the
		// workspace cannot be helped by unlocking or showing it, so the third text stays empty.
		Int32 messageItem = frameworktext::LayerHidden;
		Int32 thirdItem = frameworktext::ShowLayer;
		if (!valid) {
			messageItem = frameworktext::LayerMissing;
			thirdItem = 0;
		} else if (!layer.IsInWorkspace()) {
			messageItem = frameworktext::LayerOutside;
			thirdItem = 0;
		} else if (layer.IsLocked()) {
			messageItem = frameworktext::LayerLocked;
			thirdItem = frameworktext::UnlockLayer;
		}
		String message = theHost.LoadString(frameworktext::List, messageItem);
		// The message texts carry $1 where the layer's name belongs.
		message.ReplaceAll(String("$1"), layer.GetName());
		CustomAlert alert(theHost.LoadString(frameworktext::List, frameworktext::Editing),
						  theHost.LoadString(frameworktext::List, frameworktext::ChooseLayer),
						  theHost.LoadString(frameworktext::List, frameworktext::Cancel),
						  thirdItem != 0 ? theHost.LoadString(frameworktext::List, thirdItem) : String(""));
		const Int16 answer = alert.Show(message);
		if (answer == CancelAnswer)
			return false;
		if (answer == FreeAnswer) {
			// Both are cleared, as a layer can be locked and hidden at once while the message
			// names one of them.
			layer.SetLocked(false);
			layer.SetHidden(false);
			// The element is placed on this layer only when the host took the change.
			return specification_->StoreAttribute(layer);
		}
		// An alert closed without a button (or one that could not be shown) is no choice: asking
		// again would never end.
		if (answer != ChooseAnswer)
			return false;
		{
			// The host gets the tool's type and variation, so that the settings concern the same
			// tool whose layer is read again below.
			ToolBoxItemRecord item;
			std::memset(&item, 0, sizeof item);
			item.typeID = tool.GetTypeID().typeID;
			item.variation = static_cast<Int32>(tool.GetVariation());
			if (HostApi::Interface(FourCharCode("SETD"), &item, nullptr) != NoError)
				return false;
		}
		// The choice may have changed the default layer, so the next turn must test the new index.
		if (!ReadToolLayer(tool, index))
			return false;
	}
}

DataFile* Project::GetProjectFile()
{
	ProjectInfoRecord info{};
	const GSErrCode error = HostApi::Environment(FourCharCode("PROJ"), &info, nullptr);
	// The host made both locations for us; they go whatever happens next.
	std::unique_ptr<IO::Location> location(info.location);
	std::unique_ptr<IO::Location> shared(info.sharedLocation);
	if (error != NoError || location == nullptr)
		return nullptr;
	// The caller owns the file object. It is built from the location while the smart pointer still
	// holds it.
	return new DataFile(*location, DataFile::ReadWriteMode, false);
}

// Returns a new City that the caller must delete, or null when the host does not give the
// project's place.
City* Project::GetLocationCity()
{
	PlaceRecord place{};
	if (HostApi::Environment(FourCharCode("GPLA"), &place, nullptr) != NoError)
		return nullptr;
	const Int16 index = specification_->FindCity(place.longitude, place.latitude);
	// Index 0 is the answer for no matching city.
	if (index != 0) {
		City* city = new City(AttributeRove(index, AttributeType::City, specification_));
		// The project's own longitude and time zone go onto this object only; the attribute is not
		// stored.
		city->SetAngleB(place.longitude);
		city->SetValueC(static_cast<Int16>(place.timeZone));
		return city;
	}
	// A place no city stands for: a city of the project's own, not stored.
	City* city = new City;
	city->SetName(GetProjectNotesField1024());
	city->SetAngleA(place.latitude);
	city->SetAngleB(place.longitude);
	city->SetValueC(static_cast<Int16>(place.timeZone));
	return city;
}

}  // namespace morvanix
