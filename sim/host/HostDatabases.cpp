// The stand-in host's answers about the project's drawing databases: the lists of each kind, the
// database info, new and deleted layouts, layout records, scale, extent, zoom, pixel conversion,
// redraws and rebuilds.
#include "sim/host/HostDatabases.h"

#include <algorithm>
#include <cstring>

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/DrawingRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

// Adds without looking for an entry with the same id, so the caller must choose a free one. The
// reference lets the caller fill in the rest, as NewLayout does.
HostDatabaseEntry& HostServices::AddDatabase(Int32 type, Int16 index, Int32 id)
{
	databases.emplace_back(type, index, id);
	return databases.back();
}

// Returns the first match in list order, or null. Asking for a layout also finds a master layout
// with that id, but asking for a master never finds a plain layout.
const HostDatabaseEntry* HostServices::FindDatabase(Int32 type, Int16 index, Int32 id) const
{
	for (const HostDatabaseEntry& database : databases) {
		const bool typeMatches =
			database.type == type || (type == DatabaseTypeLayout && database.type == DatabaseTypeMasterLayout);
		if (!typeMatches)
			continue;
		// The plan and the 3D model are matched by type alone; their index and id are ignored.
		if (type == DatabaseTypePlan || type == DatabaseType3DModel || database.SameId(index, id))
			return &database;
	}
	return nullptr;
}

// Shares the const search. Casting const away is sound because this overload runs on a non-const
// object.
HostDatabaseEntry* HostServices::FindDatabase(Int32 type, Int16 index, Int32 id)
{
	return const_cast<HostDatabaseEntry*>(static_cast<const HostServices*>(this)->FindDatabase(type, index, id));
}

namespace {

// The database type a list selector lists; 0 for another selector.
Int32 ListedType(UInt32 selector)
{
	struct Entry {
		UInt32 selector;
		Int32 type;
	};
	static const Entry entries[] = {
		{FourCharCode("GSDI"), DatabaseTypeSection},       {FourCharCode("GDDI"), DatabaseTypeDetail},
		{FourCharCode("GEDI"), DatabaseTypeElevation},     {FourCharCode("GIED"), DatabaseTypeInteriorElevation},
		{FourCharCode("GLDI"), DatabaseTypeLayout},        {FourCharCode("GMDI"), DatabaseTypeMasterLayout},
		{FourCharCode("GWDI"), DatabaseTypeWorksheet},     {FourCharCode("GD3D"), DatabaseTypeDocument3D},
	};
	for (const Entry& entry : entries) {
		if (entry.selector == selector)
			return entry.type;
	}
	// HostDatabasesDatabase reads 0 as "not a list request" and goes on to its other selectors, so
	// no listed type may have the value 0.
	return 0;
}

// The size counts units including the terminator, so 256 keeps at most 255 units of text and cuts
// the rest. It must be at least 1, or size - 1 wraps around.
void CopyUnicode(UniChar* field, std::size_t size, const std::u16string& text)
{
	const std::size_t count = std::min(text.size(), size - 1);
	std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), field);
	field[count] = 0;
}

// Stops at the terminator or at size, whichever comes first, so a completely filled field is read
// without running past its end.
std::u16string UnicodeField(const UniChar* field, std::size_t size)
{
	std::size_t length = 0;
	while (length < size && field[length] != 0)
		++length;
	return std::u16string(field, field + length);
}

// The database the current one names in the list (the copy in currentDatabase is only its id).
HostDatabaseEntry* Current(HostServices& services)
{
	// The result is null when the list has no such entry, so callers test it before use.
	const HostDatabase& current = services.currentDatabase;
	return services.FindDatabase(current.type, current.index, current.id);
}

// The current window is tracked apart from the current database, and the two can name different
// entries. Pixel conversion goes by this one.
const HostDatabaseEntry* CurrentWindow(HostServices& services)
{
	const HostDatabase& current = services.currentWindow;
	return services.FindDatabase(current.type, current.index, current.id);
}

// Matches the type exactly, unlike FindDatabase, so a list of layouts leaves out the masters. The
// new handle passes to the caller; its size divided by the size of DatabaseUnitId gives the number
// of entries, which is 0 when there are none.
GSErrCode ListDatabases(HostServices& services, Int32 type, void* second)
{
	auto* out = static_cast<GSHandle*>(second);
	if (out == nullptr)
		return HostErrBadParameters;
	std::vector<DatabaseUnitId> ids;
	for (const HostDatabaseEntry& database : services.databases) {
		if (database.type == type)
			ids.push_back(DatabaseUnitId{0, database.index, database.id});
	}
	*out = BMAllocateHandle(static_cast<GSSize>(ids.size() * sizeof(DatabaseUnitId)), 0, 0);
	if (*out == nullptr)
		return HostErrBadParameters;
	if (!ids.empty())
		std::memcpy(**out, ids.data(), ids.size() * sizeof(DatabaseUnitId));
	return NoError;
}

GSErrCode NewLayout(HostStore& store, DatabaseInfoRecord& info)
{
	HostServices& services = store.Services();
	if (info.typeID != DatabaseTypeLayout)
		return HostErrBadParameters;
	// Layouts and masters share one run of ids, because a layout lookup accepts both. With layouts
	// 1 and 2 and a master 3, the new layout gets id 4.
	Int32 lastId = 0;
	for (const HostDatabaseEntry& database : services.databases) {
		if (database.type == DatabaseTypeLayout || database.type == DatabaseTypeMasterLayout)
			lastId = std::max(lastId, database.id);
	}
	// A linked id with both index and id zero means no master. Any other must name an existing
	// master, and this is tested before anything is added.
	const bool hasMaster = info.linkedUnId.index != 0 || info.linkedUnId.id != 0;
	if (hasMaster &&
		services.FindDatabase(DatabaseTypeMasterLayout, info.linkedUnId.index, info.linkedUnId.id) == nullptr)
		return HostErrBadParameters;
	HostDatabaseEntry& layout = services.AddDatabase(DatabaseTypeLayout, 1, lastId + 1);
	layout.name = UnicodeField(info.name, 256);
	layout.title = layout.name;
	layout.hasMaster = hasMaster;
	layout.masterIndex = info.linkedUnId.index;
	layout.masterId = info.linkedUnId.id;
	const std::string name(layout.name.begin(), layout.name.end());
	std::strncpy(layout.layout.name, name.c_str(), LayoutTextSize - 1);
	// The id goes back into the caller's record, which is how the caller learns which database was
	// made.
	info.databaseUnId.index = layout.index;
	info.databaseUnId.id = layout.id;
	return NoError;
}

// Removes the database together with its elements. The plan and the 3D model cannot be deleted,
// which also means the fallback to the plan below never names the database being removed.
GSErrCode DeleteDatabase(HostStore& store, const DatabaseInfoRecord& info)
{
	HostServices& services = store.Services();
	const HostDatabaseEntry* found = services.FindDatabase(info.typeID, info.databaseUnId.index, info.databaseUnId.id);
	if (found == nullptr || found->type == DatabaseTypePlan || found->type == DatabaseType3DModel)
		return HostErrBadParameters;
	// A copy is needed because found points into the list, and its entry is gone after the erase
	// while the id is still compared below. The copy carries the entry's own type, which is the
	// master type if a layout request matched a master.
	const HostDatabase gone = *found;
	store.Elements().byDatabase.erase(gone);
	services.databases.erase(std::find(services.databases.begin(), services.databases.end(), gone));
	if (services.currentDatabase == gone)
		services.currentDatabase = HostDatabase{DatabaseTypePlan, 0, 0};
	if (services.currentWindow == gone)
		services.currentWindow = HostDatabase{DatabaseTypePlan, 0, 0};
	return NoError;
}

// A null unit gives null, which the caller reports as bad parameters. Master layouts are found as
// well.
HostDatabaseEntry* LayoutOf(HostServices& services, const void* unit)
{
	if (unit == nullptr)
		return nullptr;
	const auto* id = static_cast<const DatabaseUnitId*>(unit);
	return services.FindDatabase(DatabaseTypeLayout, id->index, id->id);
}

}  // namespace

std::string BoxText(const HostBox2D& box)
{
	char text[160];
	// With %g a number takes at most 13 characters, as in -1.23457e+308, so four of them with
	// three separators need 55 and fit the buffer easily. Values are rounded to six significant
	// digits.
	std::snprintf(text, sizeof text, "%g,%g %g,%g", box.xMin, box.yMin, box.xMax, box.yMax);
	return text;
}

// Returns true when the selector belongs to this group, with the outcome in error, even if the
// request failed. False means the selector is not handled here and error is untouched.
bool HostDatabasesDatabase(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error)
{
	HostServices& services = host.Store().Services();
	if (const Int32 type = ListedType(selector)) {
		error = ListDatabases(services, type, second);
		return true;
	}
	auto* info = static_cast<DatabaseInfoRecord*>(first);
	if (selector == FourCharCode("GDBI")) {
		// The caller's record is both question and answer: its type and id choose the database,
		// then title and name are filled in.
		const HostDatabaseEntry* database =
			info != nullptr ? services.FindDatabase(info->typeID, info->databaseUnId.index, info->databaseUnId.id)
							: nullptr;
		if (database == nullptr) {
			error = HostErrBadParameters;
			return true;
		}
		CopyUnicode(info->title, 256, database->title);
		CopyUnicode(info->name, 256, database->name);
		// Without a master the linked id is not written, so the record keeps what the caller put
		// there.
		if (database->hasMaster)
			info->linkedUnId = DatabaseUnitId{0, database->masterIndex, database->masterId};
		error = NoError;
		return true;
	}
	if (selector == FourCharCode("NDAT") || selector == FourCharCode("DDAT")) {
		if (info == nullptr)
			error = HostErrBadParameters;
		else
			error = selector == FourCharCode("NDAT") ? NewLayout(host.Store(), *info) : DeleteDatabase(host.Store(), *info);
		return true;
	}
	if (selector == FourCharCode("GSCL") || selector == FourCharCode("GEX2") || selector == FourCharCode("GZOM")) {
		const HostDatabaseEntry* database = Current(services);
		if (database == nullptr || first == nullptr) {
			error = HostErrBadParameters;
			return true;
		}
		// The selector decides what first points to: a double for the scale, a box for the extent
		// or zoom.
		if (selector == FourCharCode("GSCL"))
			*static_cast<double*>(first) = database->scale;
		else
			*static_cast<HostBox2D*>(first) = selector == FourCharCode("GEX2") ? database->extent : database->zoom;
		error = NoError;
		return true;
	}
	if (selector == FourCharCode("PTOC")) {
		// The window's pixels run right and down from the top left corner of its zoom.
		const HostDatabaseEntry* database = CurrentWindow(services);
		const auto* pixel = static_cast<const ScreenPointRecord*>(first);
		auto* point = static_cast<HostCoord2D*>(second);
		if (database == nullptr || pixel == nullptr || point == nullptr) {
			error = HostErrBadParameters;
			return true;
		}
		// With xMin 0, yMax 10 and a pixel size of 0.5, the pixel h = 4, v = 6 becomes the point
		// (2, 7). The vertical term is subtracted because v grows downwards and y upwards.
		point->x = database->zoom.xMin + pixel->h * database->pixelSize;
		point->y = database->zoom.yMax - pixel->v * database->pixelSize;
		error = NoError;
		return true;
	}
	if (selector == FourCharCode("DRDB") || selector == FourCharCode("RBDB")) {
		// Redraw and rebuild change no state here; they succeed as long as the current database is
		// in the list.
		error = Current(services) != nullptr ? NoError : HostErrBadParameters;
		return true;
	}
	if (selector == FourCharCode("HDEE") || selector == FourCharCode("DRWE")) {
		// These two succeed when the head finds an element, and a null head is reported the same
		// way as a missing element.
		const auto* head = static_cast<const ElementHeadRecord*>(first);
		error = head != nullptr && FindByHead(host, *head) != nullptr ? NoError : HostErrMissing;
		return true;
	}
	return false;
}

// Follows the same contract as HostDatabasesDatabase: true means handled, with the result in
// error.
bool HostDatabasesAutomation(SimHost& host, UInt32 selector, void* record, GSErrCode& error)
{
	HostServices& services = host.Store().Services();
	if (selector == FourCharCode("ZOOM")) {
		HostDatabaseEntry* database = Current(services);
		if (database == nullptr || record == nullptr) {
			error = HostErrBadParameters;
			return true;
		}
		// Stored in the list entry and not in currentDatabase, so later zoom queries and pixel
		// conversions on that entry see it.
		database->zoom = *static_cast<const HostBox2D*>(record);
		error = NoError;
		return true;
	}
	if (selector == FourCharCode("DOOM")) {
		HostDatabaseEntry* database = Current(services);
		// Resets the zoom to the full extent; unlike the zoom request above, it needs no record.
		if (database != nullptr)
			database->zoom = database->extent;
		error = database != nullptr ? NoError : HostErrBadParameters;
		return true;
	}
	if (selector == FourCharCode("RBLD")) {
		error = record != nullptr ? NoError : HostErrBadParameters;
		return true;
	}
	return false;
}

bool HostDatabasesEnvironment(SimHost& host, UInt32 selector, void* record, void* second, GSErrCode& error)
{
	HostServices& services = host.Store().Services();
	if (selector == FourCharCode("GLAY") || selector == FourCharCode("CLAY")) {
		// Here second carries the layout's id and record the layout data, which is output for GLAY
		// and input for CLAY.
		HostDatabaseEntry* layout = LayoutOf(services, second);
		if (layout == nullptr || record == nullptr) {
			error = HostErrBadParameters;
			return true;
		}
		// The record is copied whole in either direction. A change replaces all of its fields,
		// while the entry's own name and title stay as they were.
		if (selector == FourCharCode("GLAY"))
			*static_cast<LayoutRecord*>(record) = layout->layout;
		else
			layout->layout = *static_cast<const LayoutRecord*>(record);
		error = NoError;
		return true;
	}
	return false;
}

}  // namespace sim
