/*
 * Owns the project's parts and keeps one Drawing object for each host database. Answers from the
 * host pass through MapDatabase, which turns a type and id into the plan, the model or a drawing
 * made on first request, so equal databases can be compared by pointer. The current database and
 * window are only remembered pointers into these parts, and ReleaseCachedParts must clear them
 * whenever it deletes the drawings.
 */
#include "framework/model/Project.h"

#include <cstring>

#include "framework/core/packages/PackageStore.h"
#include "framework/library/Library.h"
#include "framework/library/Model.h"
#include "framework/model/Plan.h"
#include "framework/model/Specification.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/HostApi.h"

namespace morvanix {

const char Project::StoreTag[] = "frameworkPreferenceStore";

// Orders by type, then index, then id: within one type, index 2 with id 9 comes before index 3
// with id 1.
bool Project::DrawingKey::operator<(const DrawingKey& other) const
{
	if (type != other.type)
		return type < other.type;
	if (index != other.index)
		return index < other.index;
	return id < other.id;
}

Project::Project()
{
	// Parts made so far are deleted when a later one cannot be made.
	try {
		library_ = new Library(this, 0);
		model_ = new Model(this);
		plan_ = new Plan(this);
		specification_ = new Specification(this, 0);
		packageStore_ = new PackageStore(StoreTag);
	} catch (...) {
		// The package store is made last, so if it fails there is nothing of it to delete here.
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
	DeleteDrawings();
	delete navigator_;
	delete specification_;
	delete packageStore_;
}

void Project::DeleteDrawings()
{
	for (auto& entry : drawings_)
		delete entry.second;
	drawings_.clear();
}

// The library, model, plan and specification objects survive with their caches dropped, so
// pointers to them stay good. The mapped drawings and the navigator are deleted, and pointers to
// those must not be kept across this call.
void Project::ReleaseCachedParts()
{
	library_->Reset();
	model_->Reset();
	plan_->Reset();
	DeleteDrawings();
	delete navigator_;
	navigator_ = nullptr;
	specification_->Reset();
	currentDatabase_ = nullptr;
	currentWindow_ = nullptr;
}

Navigator* Project::GetNavigator()
{
	if (navigator_ == nullptr)
		navigator_ = new Navigator;
	return navigator_;
}

Drawing* Project::AskDatabase(UInt32 selector)
{
	DatabaseInfoRecord record{};
	// A host failure gives null, just as a database type that MapDatabase does not know does.
	if (HostApi::Database(selector, &record, nullptr) != NoError)
		return nullptr;
	return MapDatabase(record.typeID, record.databaseUnId.index, record.databaseUnId.id);
}

Drawing* Project::GetCurrentDatabase()
{
	// Cleared before asking, because making a new drawing can throw and the old pointer would then
	// remain.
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

Drawing* Project::MapDatabase(Int32 type, Int16 index, Int32 id)
{
	switch (type) {
		case DatabaseTypePlan:
			return plan_;
		case DatabaseType3DModel:
			return model_;
		case DatabaseTypeSection:
		case DatabaseTypeDetail:
		case DatabaseTypeLayout:
		case DatabaseTypeMasterLayout:
		case DatabaseTypeElevation:
		case DatabaseTypeInteriorElevation:
		case DatabaseTypeWorksheet:
		case DatabaseTypeDocument3D: {
			// One drawing per id until the kinds have lists of their own.
			Drawing*& drawing = drawings_[DrawingKey{type, index, id}];
			// The reference is to the map's own slot, so the new drawing is stored there and the
			// project deletes it later. If making it throws, the slot stays null and the next
			// request tries again.
			if (drawing == nullptr)
				drawing = new Drawing(this, type, index, id);
			return drawing;
		}
		default:
			return nullptr;
	}
}

namespace {

void FillDatabaseRecord(DatabaseInfoRecord& record, const Drawing& drawing)
{
	// Starts from a zeroed record, so the host sees only the type and id set here.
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
	// Asks the host afresh instead of relying on the remembered pointer, since the current
	// database can change outside this class; when it already matches, no change is requested.
	if (GetCurrentDatabase() == drawing)
		return true;
	DatabaseInfoRecord record;
	FillDatabaseRecord(record, *drawing);
	if (HostApi::Database(FourCharCode("CDAT"), &record, nullptr) != NoError)
		return false;
	currentDatabase_ = drawing;
	// The window is forgotten after a switch; GetCurrentWindow asks the host for it again.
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
	// Remembered only once the host has accepted the change, so a failure leaves the earlier
	// window in place.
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

}  // namespace morvanix
