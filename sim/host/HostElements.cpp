/*
 * Answers the host's element calls out of the store: records with their memos, boxes, groups,
 * library part names and storeys. The function table leads to the record and memo entries, while
 * the four selector functions near the end pick a handler and return true once they have put its
 * answer in error. Handlers take the current database from the store's services and reach elements
 * through Find, which turns a GUID into type and index and then into a slot of that type's row.
 * Add, Remove and Renumber keep rows and GUID index in step and raise the 3D revision, so the next
 * Model3D call builds a new snapshot.
 */
#include "sim/host/HostElements.h"

#include <algorithm>
#include "sim/host/HostCurtainWalls.h"

#include <cstring>
#include <string>

#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/dg/DialogManager.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/CH.h"
#include "platform/gsroot/UniString.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/HostDrafting.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/HostParameters.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

// Frees a field as the memory manager knows it; memory it does not know is not the host's.
void DisposeField(GSHandle& field)
{
	if (field == nullptr)
		return;
	// A field is typed as a handle but may hold a pointer block, so the memory manager is asked
	// about both. The pointer case kills a local copy, which is why the field itself is cleared at
	// the end; disposing of it again then does nothing.
	if (BMTest::IsLiveHandle(field)) {
		BMKillHandle(&field);
	} else {
		GSPtr pointer = reinterpret_cast<GSPtr>(field);
		if (BMTest::IsLivePointer(pointer))
			BMKillPtr(&pointer);
	}
	field = nullptr;
}

// The head's arguments for the call log: type 4 and index 12 give "4 12", a null head gives "-".
// The entries can therefore log a call before they check its pointers.
std::string HeadText(const ElementHeadRecord* head)
{
	return head != nullptr ? std::to_string(head->typeID) + " " + std::to_string(head->index) : std::string("-");
}

// Stricter than index 0 alone: a head with index 0 but a GUID does name an element, so
// GetElementWithMemo answers it with HostErrMissing instead of tool defaults.
bool NamesNoElement(const ElementHeadRecord& head)
{
	static const UInt8 zero[sizeof head.guid] = {};
	return head.index == 0 && std::memcmp(head.guid, zero, sizeof zero) == 0;
}

// A record read names its element by index (with its GUID, when it carries one): index 0 names none.
HostElement* FindOfRecord(SimHost& host, const ElementRecord* record)
{
	// FindByHead would look up index 0 by its GUID; the test here keeps record reads from doing
	// so.
	return record->head.index != 0 ? FindByHead(host, record->head) : nullptr;
}

GSErrCode GetElement(ElementRecord* record)
{
	GSErrCode error = NoError;
	// A null host ends the call with the code EnterCall left in error, before any argument is
	// used.
	SimHost* host = EnterCall("GetElement", HeadText(record != nullptr ? &record->head : nullptr), error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	const HostElement* element = FindOfRecord(*host, record);
	if (element == nullptr)
		return HostErrMissing;
	*record = element->record;
	return NoError;
}

// Each memo field of the element as a new handle of its bytes; on failure nothing stays made.
GSErrCode FillMemo(const HostElement& element, ElementMemoRecord& memo)
{
	// The cleanup below walks all the fields, so those not reached yet must be null. Handles the
	// block held before are overwritten, not freed; the caller has to dispose of them first.
	std::memset(&memo, 0, sizeof memo);
	for (const auto& field : element.memo) {
		// The bound keeps a stored field number from writing past memo.fields. Curtain wall fields
		// are passed over because GetElementWithMemo calls AddCurtainWallMemo once this function
		// is done.
		if (field.first >= ElementMemoRecord::FieldCount || IsCurtainWallMemoField(field.first) ||
			HandsPolygonInContour(element, field.first))
			continue;
		GSHandle handle = nullptr;
		if (field.first == ParameterMemoField) {
			// The records' array handles are new too.
			GSErrCode made = NoError;
			handle = NewParameterHandle(DecodeParameters(field.second), made);
			if (made == NoError) {
				memo.fields[field.first] = handle;
				continue;
			}
		} else if (IsPointerBlockField(field.first)) {
			handle = NewPointerField(field.second.data(), field.second.size());
			// When no pointer block could be made, handle stays null and the shared cleanup below
			// takes over.
			if (handle != nullptr) {
				memo.fields[field.first] = handle;
				continue;
			}
		} else {
			handle = BMAllocateHandle(static_cast<GSSize>(field.second.size()), BMFlagClear, 0);
		}
		if (handle == nullptr) {
			// The parameter arrays go first, since they are reached through the parameter field's
			// own handle, which the loop then frees.
			FreeParameterArrays(memo.fields[ParameterMemoField]);
			for (GSHandle& made : memo.fields)
				DisposeField(made);
			return BMErrMemoryFull;
		}
		// An empty field has nothing to copy, but its handle is still stored.
		if (!field.second.empty())
			std::memcpy(*handle, field.second.data(), field.second.size());
		// Stored before the paragraphs are made, so that the cleanup after a failure finds this
		// handle too.
		memo.fields[field.first] = handle;
		if (IsParagraphField(field.first) && !GiveParagraphs(element, handle)) {
			FreeParameterArrays(memo.fields[ParameterMemoField]);
			for (GSHandle& made : memo.fields)
				DisposeField(made);
			return BMErrMemoryFull;
		}
	}
	return NoError;
}

GSErrCode GetElementWithMemo(ElementRecord* record, ElementMemoRecord* memo)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetElementWithMemo", HeadText(record != nullptr ? &record->head : nullptr), error);
	if (host == nullptr)
		return error;
	if (record == nullptr || memo == nullptr)
		return HostErrBadParameters;
	const HostElement* element = FindOfRecord(*host, record);
	if (element == nullptr && NamesNoElement(record->head)) {
		const ElementRecord* defaults = host->Store().Services().FindToolDefaults(
			static_cast<UInt8>(record->head.typeID), record->head.variation);
		if (defaults == nullptr)
			return HostErrMissing;
		// The caller's record is both question and answer, so its head is kept before the defaults
		// overwrite it. Type and variation are then put back as asked, and index and GUID are
		// cleared so that the result still names no element.
		const ElementHeadRecord asked = record->head;
		*record = *defaults;
		// A new element goes on the current storey.
		record->head.storey = host->Store().Elements().currentStorey;
		record->head.typeID = asked.typeID;
		record->head.variation = asked.variation;
		record->head.index = 0;
		std::memset(record->head.guid, 0, sizeof record->head.guid);
		// The tool's memo parts come with its record.
		return FillToolMemo(*host, *record, *memo);
	}
	if (element == nullptr)
		return HostErrMissing;
	// FillMemo has to come first because it zeroes the block. The record is copied only after both
	// memo steps succeed, so a failure in either leaves the caller's record as it was.
	if (GSErrCode failed = FillMemo(*element, *memo))
		return failed;
	if (GSErrCode failed = AddCurtainWallMemo(host->Store().Elements(), host->Store().Services().currentDatabase,
											  *element, *memo, 0xEFFFFFFFu)) {
		// By now FillMemo's handles are in the block, so a failure here has to give them back;
		// FillMemo cleans up only after itself.
		HostApi::DisposeElementMemo(memo);
		return failed;
	}
	*record = element->record;
	return NoError;
}

// The entry of a memo disposer: each field freed (after what first frees inside the block) and the
// block zeroed.
template <typename Record, typename First>
GSErrCode DisposeMemo(const char* entry, Record* memo, First first)
{
	GSErrCode error = NoError;
	if (EnterCall(entry, std::string(), error) == nullptr)
		return error;
	if (memo == nullptr)
		return HostErrBadParameters;
	// Runs while the fields are still whole: nested handles can be reached only through the blocks
	// that the loop frees next.
	first(*memo);
	for (GSHandle& field : memo->fields)
		DisposeField(field);
	std::memset(memo, 0, sizeof *memo);
	return NoError;
}

GSErrCode DisposeElementMemo(ElementMemoRecord* memo)
{
	return DisposeMemo("DisposeElementMemo", memo, [](ElementMemoRecord& record) {
		FreeParagraphBlocks(record.fields[MemoField(TextParagraphsMemoByte)]);
		FreeParameterArrays(record.fields[ParameterMemoField]);
		// The pointer block of byte 124 holds four handles of its own.
		GSPtr block = reinterpret_cast<GSPtr>(record.fields[MemoField(124)]);
		// The block is read as an ElementMemoBlock124 only when it is a live pointer large enough
		// to be one. The block itself is freed afterwards by the loop in DisposeMemo.
		if (block != nullptr && BMTest::IsLivePointer(block) &&
			BMGetPtrSize(block) >= static_cast<GSSize>(sizeof(ElementMemoBlock124))) {
			for (GSHandle& handle : reinterpret_cast<ElementMemoBlock124*>(block)->handles)
				DisposeField(handle);
		}
	});
}

GSErrCode DisposeHandleBlock(AttributeMemoRecord* memo)
{
	return DisposeMemo("DisposeHandleBlock", memo, [](AttributeMemoRecord& record) {
		// A zone category's stamp parameters (byte 56) hold array handles of their own.
		FreeParameterArrays(record.fields[MemoField(56)]);
	});
}

// 'GIDH': the identities of the GUIDs of a handle in the current database.
GSErrCode ElementIds(SimHost& host, void* first, void* second)
{
	auto* guids = static_cast<GSHandle*>(first);
	auto* out = static_cast<GSHandle*>(second);
	if (guids == nullptr || *guids == nullptr || out == nullptr || !BMTest::IsLiveHandle(*guids))
		return HostErrBadParameters;
	// The count comes from the handle's size alone: with 16-byte GUIDs, 48 bytes are three of them
	// and 50 bytes are refused. Size 0 passes and asks for an answer handle of no entries.
	const GSSize size = BMGetHandleSize(*guids);
	if (size % static_cast<GSSize>(sizeof(GS::Guid)) != 0)
		return HostErrBadParameters;
	const GSSize count = size / static_cast<GSSize>(sizeof(GS::Guid));
	GSHandle answer = BMAllocateHandle(count * static_cast<GSSize>(sizeof(ElementIdsRecord)), BMFlagClear, 0);
	if (answer == nullptr)
		return BMErrMemoryFull;
	const HostDatabase database = host.Store().Services().currentDatabase;
	for (GSSize i = 0; i < count; ++i) {
		GS::Guid guid;
		// Copied by bytes, so the position inside the handle needs no alignment.
		std::memcpy(static_cast<void*>(&guid), **guids + i * static_cast<GSSize>(sizeof guid), sizeof guid);
		// Starts zeroed for each GUID: a miss keeps its place in the answer, and entry i belongs
		// to GUID i.
		ElementIdsRecord entry{};
		if (const HostElement* element = host.Store().Elements().Find(database, guid)) {
			entry.typeID = static_cast<UInt8>(element->record.head.typeID);
			entry.variation = element->record.head.variation;
			entry.index = element->record.head.index;
		}
		std::memcpy(*answer + i * static_cast<GSSize>(sizeof entry), &entry, sizeof entry);
	}
	*out = answer;
	return NoError;
}


// Record heads keep a GUID as 16 raw bytes; this makes it a value that can be compared and looked
// up.
GS::Guid GuidOfBytes(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

// 'GEFA': the element of a GUID, the current database first.
GSErrCode ElementFromAnywhere(SimHost& host, void* first, void* second)
{
	const auto* guid = static_cast<const GS::Guid*>(first);
	auto* record = static_cast<ElementRecord*>(second);
	if (guid == nullptr || record == nullptr)
		return HostErrBadParameters;
	HostElements& elements = host.Store().Elements();
	const HostElement* element = elements.Find(host.Store().Services().currentDatabase, *guid);
	// The loop does not run when the current database had the element, and otherwise stops at the
	// first hit, in HostDatabaseLess order. It may ask the current database a second time, which
	// changes nothing.
	for (auto it = elements.byDatabase.begin(); element == nullptr && it != elements.byDatabase.end(); ++it)
		element = elements.Find(it->first, *guid);
	if (element == nullptr)
		return HostErrMissing;
	*record = element->record;
	return NoError;
}

// 'CABO': the element's box.
constexpr UInt32 TextTypeId = 15;
constexpr UInt32 LabelTypeId = 16;

GSErrCode ElementBox(SimHost& host, void* first, void* second)
{
	const auto* head = static_cast<const ElementHeadRecord*>(first);
	auto* box = static_cast<HostBox3D*>(second);
	if (head == nullptr || box == nullptr)
		return HostErrBadParameters;
	const HostElement* element = FindByHead(host, *head);
	if (element == nullptr)
		return HostErrMissing;
	if (element->boundsBox) {
		*box = *element->boundsBox;
		return NoError;
	}
	// A text or label the project gave no box has the flat box of its own points, as every
	// drafting element has one in the host.
	const UInt32 type = static_cast<UInt32>(element->record.head.typeID);
	if (type != TextTypeId && type != LabelTypeId)
		return HostErrMissing;
	// MoveElement hands out the coordinates by reference and takes an element it may change, so it
	// works on a copy and the stored element stays out of reach.
	HostElement probe = *element;
	bool any = false;
	// The callback only reads the points. The first makes a box of no extent and the rest widen
	// it: (1, 5) then (4, 2) gives x from 1 to 4 and y from 2 to 5, with z at 0.
	MoveElement(probe, [&](double& x, double& y, double*) {
		if (!any) {
			*box = HostBox3D{x, y, x, y, 0.0, 0.0};
			any = true;
			return;
		}
		box->xMin = std::min(box->xMin, x);
		box->yMin = std::min(box->yMin, y);
		box->xMax = std::max(box->xMax, x);
		box->yMax = std::max(box->yMax, y);
	});
	// Without a single point the caller's box was never written.
	return any ? NoError : HostErrMissing;
}

// 'RFSH': the element of the head is redrawn (the call log shows it).
GSErrCode RedrawElement(SimHost& host, void* first)
{
	const auto* head = static_cast<const ElementHeadRecord*>(first);
	if (head == nullptr)
		return HostErrBadParameters;
	return FindByHead(host, *head) != nullptr ? NoError : HostErrMissing;
}

// 'GULN': the name of the library part the element of the GUID places (its record's "libIndex"
// or "symbolIndex" field), as a GS::UniString.
GSErrCode PartNameOfElement(SimHost& host, void* first, void* second)
{
	const auto* guid = static_cast<const GS::Guid*>(first);
	auto* out = static_cast<GS::UniString*>(second);
	if (guid == nullptr || out == nullptr)
		return HostErrBadParameters;
	const HostElement* element = host.Store().Elements().Find(host.Store().Services().currentDatabase, *guid);
	if (element == nullptr)
		return HostErrMissing;
	// The field is found by name in the type's record layout, so no list of types is needed here.
	// The size test makes sure that the copy below reads exactly one Int32.
	const RecordFields& fields = ElementFieldsOfType(static_cast<UInt8>(element->record.head.typeID));
	const FieldInfo* field = fields.Find("libIndex");
	if (field == nullptr)
		field = fields.Find("symbolIndex");
	if (field == nullptr || field->size != sizeof(Int32))
		return HostErrMissing;
	Int32 index = 0;
	std::memcpy(&index, reinterpret_cast<const char*>(&element->record) + field->offset, sizeof index);
	const std::vector<HostLibPart>& parts = host.Store().LibraryParts().parts;
	// Part numbers start at 1: index 3 reads parts[2]. Zero, negative numbers, numbers past the
	// end and entries not marked as given all answer HostErrMissing.
	if (index < 1 || static_cast<std::size_t>(index) > parts.size() || !parts[static_cast<std::size_t>(index) - 1].given)
		return HostErrMissing;
	*out = GS::UniString(parts[static_cast<std::size_t>(index) - 1].name.c_str(), CHUTF8Code);
	return NoError;
}

// 'GMGR': the outermost group of a group.
GSErrCode MainGroup(SimHost& host, void* first, void* second)
{
	const auto* group = static_cast<const GS::Guid*>(first);
	auto* out = static_cast<GS::Guid*>(second);
	if (group == nullptr || out == nullptr)
		return HostErrBadParameters;
	HostElements& elements = host.Store().Elements();
	const HostDatabase database = host.Store().Services().currentDatabase;
	const HostElement* element = elements.Find(database, *group);
	if (element == nullptr)
		return HostErrMissing;
	// Starting from the group itself makes a group with no outer group its own answer.
	GS::Guid main = *group;
	// Bounded by the number of elements, so that a loop of groups ends.
	for (std::size_t steps = elements.byDatabase[database].byGuid.size(); steps > 0; --steps) {
		const GS::Guid parent = GuidOfBytes(element->record.head.groupGuid);
		// A parent that is not in this database ends the climb at the last group found. With A
		// inside B and B inside C, main goes from A to B to C, and C has no parent to follow.
		const HostElement* outer = parent != GS::Guid() ? elements.Find(database, parent) : nullptr;
		if (outer == nullptr)
			break;
		main = parent;
		element = outer;
	}
	*out = main;
	return NoError;
}

// 'CSTO': the storey of the record's index becomes current; HostErrMissing for an unknown one.
GSErrCode ChangeStorey(SimHost& host, void* record)
{
	const auto* change = static_cast<const StoreyChangeRecord*>(record);
	if (change == nullptr || change->kind != 0)
		return HostErrBadParameters;
	HostElements& elements = host.Store().Elements();
	// Matches the storey's own index, not its position in the list. Until a match is found nothing
	// is written, so an unknown index leaves the current storey alone.
	for (const HostStorey& storey : elements.storeys) {
		if (storey.index == change->index) {
			elements.currentStorey = change->index;
			elements.lastStoreyChange = *change;
			return NoError;
		}
	}
	return HostErrMissing;
}

// 'GSTO': the storeys.
GSErrCode Storeys(SimHost& host, void* record)
{
	auto* info = static_cast<StoreyInfoRecord*>(record);
	if (info == nullptr)
		return HostErrBadParameters;
	const HostElements& elements = host.Store().Elements();
	if (elements.storeys.empty())
		return HostErrMissing;
	// One entry more than there are storeys, to carry the level above the last. Storeys -1, 0 and
	// 1 give four entries, the fourth with index 2, level topLevel and no name.
	const std::size_t count = elements.storeys.size() + 1;
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(count * sizeof(StoreyEntryRecord)), BMFlagClear, 0);
	if (handle == nullptr)
		return BMErrMemoryFull;
	for (std::size_t i = 0; i < count; ++i) {
		StoreyEntryRecord entry{};
		if (i < elements.storeys.size()) {
			const HostStorey& storey = elements.storeys[i];
			entry.index = storey.index;
			entry.number = storey.number;
			entry.marked = storey.marked ? 1 : 0;
			entry.level = storey.level;
			// The entry was zeroed and the last byte is never copied over, so a long name is cut
			// but still terminated.
			std::strncpy(entry.name, storey.name.c_str(), sizeof entry.name - 1);
		} else {
			entry.index = static_cast<Int16>(elements.storeys.back().index + 1);
			entry.level = elements.topLevel;
		}
		std::memcpy(*handle + i * sizeof entry, &entry, sizeof entry);
	}
	// The caller's record is written only once the handle exists, so a failed call leaves it
	// unchanged. First and last storey are read from the ends of the list, which relies on its
	// order.
	std::memset(info, 0, sizeof *info);
	info->firstStorey = elements.storeys.front().index;
	info->lastStorey = elements.storeys.back().index;
	info->currentStorey = elements.currentStorey;
	info->entries = handle;
	return NoError;
}

}  // namespace

// Orders by type, then index, then id, each consulted only when the ones before are equal. Two
// databases share a map entry only when all three agree.
bool HostDatabaseLess::operator()(const HostDatabase& a, const HostDatabase& b) const
{
	if (a.type != b.type)
		return a.type < b.type;
	if (a.index != b.index)
		return a.index < b.index;
	return a.id < b.id;
}

// Creates the database's entry if there is none yet. A type outside the table makes at() throw
// before any element is made. The GUID must be new to the database, because a repeated one would
// make byGuid point at the new element instead of the old.
Int32 HostElements::Add(const HostDatabase& database, UInt8 typeID, const GS::Guid& guid, UInt32 variation)
{
	HostDatabaseElements& elements = byDatabase[database];
	auto& row = elements.byType.at(typeID);
	std::unique_ptr<HostElement> element(new HostElement);
	// Holes count: with three slots and the second removed, the next index is 4, so a removed
	// element's number is not handed out again here.
	const Int32 index = static_cast<Int32>(row.size()) + 1;
	ElementHeadRecord& head = element->record.head;
	head.typeID = typeID;
	head.variation = variation;
	head.index = index;
	std::memcpy(head.guid, static_cast<const void*>(&guid), sizeof head.guid);
	// Rows hold pointers, so a HostElement keeps its address while its row grows.
	row.push_back(std::move(element));
	elements.byGuid[guid] = std::make_pair(typeID, index);
	Changed3D();
	return index;
}

bool HostElements::Remove(const HostDatabase& database, UInt8 typeID, Int32 index)
{
	HostElement* element = Find(database, typeID, index);
	if (element == nullptr)
		return false;
	HostDatabaseElements& elements = byDatabase[database];
	// Copied out because the element that holds these bytes is destroyed below, after the index
	// and the selection have been cleared of its GUID.
	const GS::Guid guid = GuidOfBytes(element->record.head.guid);
	elements.byGuid.erase(guid);
	for (auto it = elements.selection.begin(); it != elements.selection.end();)
		it = *it == guid ? elements.selection.erase(it) : it + 1;
	// The slot is emptied, not erased; erasing it would shift the index of every later element of
	// the type. Pointers to the element are dead from here on.
	elements.byType[typeID][static_cast<std::size_t>(index) - 1].reset();
	Changed3D();
	return true;
}

bool HostElements::Renumber(const HostDatabase& database, UInt8 typeID, Int32 index, Int32 newIndex)
{
	// Moving an element to the index it already has is also refused, since that index counts as
	// taken.
	if (Find(database, typeID, index) == nullptr || newIndex < 1 || Find(database, typeID, newIndex) != nullptr)
		return false;
	HostDatabaseElements& elements = byDatabase[database];
	auto& row = elements.byType[typeID];
	// Moving index 1 to 5 in a row of two grows the row to five slots; after the swap slot 5 holds
	// the element and slots 1, 3 and 4 are empty.
	if (row.size() < static_cast<std::size_t>(newIndex))
		row.resize(static_cast<std::size_t>(newIndex));
	// Swapping the pointers leaves the element at its address. Its head and its byGuid entry still
	// carry the old index and must both be rewritten below.
	std::swap(row[static_cast<std::size_t>(index) - 1], row[static_cast<std::size_t>(newIndex) - 1]);
	HostElement& element = *row[static_cast<std::size_t>(newIndex) - 1];
	element.record.head.index = newIndex;
	elements.byGuid[GuidOfBytes(element.record.head.guid)] = std::make_pair(typeID, newIndex);
	Changed3D();
	return true;
}

namespace {

// Compared bit by bit, so 0.0 and -0.0 count as different; that costs no more than a rebuilt
// model.
bool SameBox(const std::optional<HostBox3D>& a, const std::optional<HostBox3D>& b)
{
	if (a.has_value() != b.has_value())
		return false;
	return !a || std::memcmp(&*a, &*b, sizeof(HostBox3D)) == 0;
}

// Order matters: the same materials in another order are a different list and lead to a new
// snapshot.
bool SameMaterials(const std::vector<GSModeler::Material>& a, const std::vector<GSModeler::Material>& b)
{
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i) {
		if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].textureIndex != b[i].textureIndex ||
			std::memcmp(&a[i].surfaceColour, &b[i].surfaceColour, sizeof(HostRGB)) != 0)
			return false;
	}
	return true;
}

}  // namespace

GSModeler::ModelDataPtr HostElements::Model3D()
{
	return Model3D(std::nullopt, {});
}

GSModeler::ModelDataPtr HostElements::Model3D(const std::optional<HostBox3D>& box,
											  std::vector<GSModeler::Material> materials)
{
	// The snapshot is reused only while the revision, the box and the materials all match.
	// model3DRevision starts below revision3D, and a rebuild fills a fresh object, so whoever
	// still holds the old pointer keeps the old model unchanged.
	if (model3D != nullptr && model3DRevision == revision3D && SameBox(model3D->box, box) &&
		SameMaterials(model3D->materials, materials))
		return model3D;
	std::shared_ptr<GSModeler::ModelData> model(new GSModeler::ModelData);
	model->box = box;
	model->materials = std::move(materials);
	// The keys are element addresses, and those of removed elements must not survive into the new
	// index.
	model3DIndex.clear();
	for (const auto& database : byDatabase) {
		for (const auto& row : database.second.byType) {
			for (const auto& element : row) {
				// Holes and elements without bodies take no place in the model, so a model number
				// is not an element's index.
				if (element == nullptr || element->bodies.empty())
					continue;
				GSModeler::ModelElementData entry;
				entry.guid = GuidOfBytes(element->record.head.guid);
				// Read before this element's bodies are appended. If the first element has two
				// bodies, it gets firstBody 1 and bodyCount 2, and the next element starts at 3.
				entry.firstBody = static_cast<Int32>(model->bodies.size()) + 1;
				entry.bodyCount = static_cast<Int32>(element->bodies.size());
				for (const HostBody3D& body : element->bodies) {
					// The geometry is copied, so later edits of the element do not show in the
					// snapshot until Changed3D is called.
					GSModeler::ModelBodyData data;
					data.box = body.box;
					data.status = body.status;
					data.pen = body.pen;
					data.material = body.material;
					data.transform = body.transform;
					data.vertices = body.vertices;
					data.vectors = body.vectors;
					for (const HostEdge3D& edge : body.edges) {
						GSModeler::ModelEdgeData own;
						own.vertex1 = edge.first;
						own.vertex2 = edge.second;
						own.status = edge.status;
						own.pen = edge.pen;
						data.edges.push_back(own);
					}
					for (const HostPolygon3D& face : body.faces) {
						GSModeler::ModelPolygonData own;
						own.edges = face.edges;
						own.vector = face.vector;
						own.status = face.status;
						own.material = face.material;
						data.polygons.push_back(std::move(own));
					}
					model->bodies.push_back(std::move(data));
				}
				model->elements.push_back(entry);
				// Taken after the push, so places start at 1 and 0 is left to mean "not in the
				// model".
				model3DIndex[element.get()] = static_cast<Int32>(model->elements.size());
			}
		}
	}
	// Called once every body is in, and before the model is kept for later calls.
	model->Complete();
	model3D = model;
	model3DRevision = revision3D;
	return model3D;
}

Int32 HostElements::ModelElementOf(const HostElement* element)
{
	// Brings model3DIndex up to date first. This asks for no box and no materials, so it may
	// replace a snapshot made with them; the places stay the same, as they depend only on the
	// elements and their order.
	Model3D();
	auto found = model3DIndex.find(element);
	return found != model3DIndex.end() ? found->second : 0;
}

HostElement* HostElements::Find(const HostDatabase& database, const GS::Guid& guid)
{
	// Looks the database up without creating it, so asking about an unknown one leaves byDatabase
	// unchanged.
	auto found = byDatabase.find(database);
	if (found == byDatabase.end())
		return nullptr;
	auto entry = found->second.byGuid.find(guid);
	if (entry == found->second.byGuid.end())
		return nullptr;
	return Find(database, entry->second.first, entry->second.second);
}

HostElement* HostElements::Find(const HostDatabase& database, UInt8 typeID, Int32 index)
{
	auto found = byDatabase.find(database);
	// Type and index are checked before they are used as positions. The slot of a removed element
	// then yields null by itself.
	if (found == byDatabase.end() || typeID >= HostDatabaseElements::TypeCount || index < 1)
		return nullptr;
	const auto& row = found->second.byType[typeID];
	return static_cast<std::size_t>(index) <= row.size() ? row[static_cast<std::size_t>(index) - 1].get() : nullptr;
}

const HostElement* HostElements::Find(const HostDatabase& database, const GS::Guid& guid) const
{
	// Casting const away is sound here because the other overload only looks things up; both const
	// forms rely on that staying so.
	return const_cast<HostElements*>(this)->Find(database, guid);
}

const HostElement* HostElements::Find(const HostDatabase& database, UInt8 typeID, Int32 index) const
{
	return const_cast<HostElements*>(this)->Find(database, typeID, index);
}

void HostElements::Select(const HostDatabase& database, const std::vector<GS::Guid>& guids)
{
	// The GUIDs are stored as given, without a check that the elements exist, and the database's
	// entry is created if needed. Remove later takes out every occurrence of a removed element's
	// GUID.
	byDatabase[database].selection = guids;
}

HostElement* FindByHead(SimHost& host, const ElementHeadRecord& head)
{
	HostElements& elements = host.Store().Elements();
	const HostDatabase& database = host.Store().Services().currentDatabase;
	const GS::Guid guid = GuidOfBytes(head.guid);
	if (head.index == 0)
		return guid != GS::Guid() ? elements.Find(database, guid) : nullptr;
	// Checked before the cast to UInt8, which would fold a value such as 257 into type 1.
	if (head.typeID < 0 || head.typeID >= HostDatabaseElements::TypeCount)
		return nullptr;
	HostElement* element = elements.Find(database, static_cast<UInt8>(head.typeID), head.index);
	// The index is the element's only while it holds the head's GUID: another element may have it now.
	if (element != nullptr && guid != GS::Guid() && GuidOfBytes(element->record.head.guid) != guid)
		return nullptr;
	return element;
}

// Attribute type 2 holds the layers and bit 0x0002 of the header flags is the lock. A layer the
// store does not know counts as unlocked.
bool LayerLocked(const HostStore& store, Int16 layer)
{
	const auto& byType = store.Attributes().byType;
	const auto layers = byType.find(2);
	if (layers == byType.end())
		return false;
	const auto found = layers->second.find(layer);
	return found != layers->second.end() && (found->second.record.header.flags & 0x0002) != 0;
}

namespace {

// Neighbour kinds and the element types they stand for.
const std::map<Int32, Int32>& NeighbourKinds()
{
	// Keyed by neighbour kind. Each element type appears at most once, so the search the other way
	// in NeighbourKindOfType has one possible answer.
	static const std::map<Int32, Int32> types = {
		{1, 1},   {5, 2},   {6, 3},   {10, 4},  {12, 5},  {13, 6},  {14, 7},  {15, 8},  {17, 9},
		{21, 10}, {27, 11}, {28, 12}, {29, 13}, {31, 14}, {32, 15}, {33, 16}, {34, 17}, {38, 18},
		{40, 19}, {44, 21}, {46, 22}, {48, 23}, {50, 24}, {51, 25}, {53, 26}, {55, 29}, {57, 31}};
	return types;
}

}  // namespace

Int32 NeighbourKindOfType(Int32 typeID)
{
	// The map is sorted by kind, so a type has to be searched for: type 8 gives 15, while type 20
	// has no kind and gives 0.
	for (const auto& entry : NeighbourKinds()) {
		if (entry.second == typeID)
			return entry.first;
	}
	return 0;
}

void InstallHostElementCalls(HostFunctionTable& table);

void InstallHostElements(HostFunctionTable& table)
{
	table.GetElement = &GetElement;
	table.GetElementWithMemo = &GetElementWithMemo;
	table.DisposeElementMemo = &DisposeElementMemo;
	table.DisposeHandleBlock = &DisposeHandleBlock;
	InstallHostElementCalls(table);
}

bool HostElementsDatabase(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error)
{
	// A selector not listed here returns false with error untouched. True means the selector was
	// handled, even when the answer is an error code.
	if (selector == FourCharCode("GIDH"))
		error = ElementIds(host, first, second);
	else if (selector == FourCharCode("GEFA"))
		error = ElementFromAnywhere(host, first, second);
	else if (selector == FourCharCode("CABO"))
		error = ElementBox(host, first, second);
	else if (selector == FourCharCode("RFSH"))
		error = RedrawElement(host, first);
	else
		return false;
	return true;
}

bool HostElementsGoodies(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error)
{
	if (selector == FourCharCode("GMGR")) {
		error = MainGroup(host, first, second);
		return true;
	}
	if (selector == FourCharCode("GULN")) {
		error = PartNameOfElement(host, first, second);
		return true;
	}
	if (selector != FourCharCode("NTOE"))
		return false;
	const auto* kind = static_cast<const Int32*>(first);
	auto* type = static_cast<Int32*>(second);
	// A null kind is treated like an unknown one, so both end in HostErrBadParameters. Kind 32
	// gives type 15.
	auto found = kind != nullptr ? NeighbourKinds().find(*kind) : NeighbourKinds().end();
	if (type == nullptr || found == NeighbourKinds().end()) {
		error = HostErrBadParameters;
		return true;
	}
	*type = found->second;
	error = NoError;
	return true;
}

bool HostElementsInterface(SimHost& host, UInt32 selector, void* record, GSErrCode& error)
{
	if (selector != FourCharCode("SETD"))
		return false;
	const auto* item = static_cast<const ToolBoxItemRecord*>(record);
	if (item == nullptr) {
		error = HostErrBadParameters;
		return true;
	}
	HostServices& services = host.Store().Services();
	// The toolbox changes before any choice is applied and keeps the new tool even if the choice
	// then fails.
	services.toolbox = *item;
	error = NoError;
	// The user picks what the script chose for this tool.
	for (auto choice = services.toolChoices.begin(); choice != services.toolChoices.end(); ++choice) {
		// Only the first choice for this type is used; a second one waits for the next 'SETD' of
		// the same tool.
		if (choice->first != static_cast<UInt8>(item->typeID))
			continue;
		std::string why;
		if (!ApplyToolKeys(host.Store(), choice->first, choice->second, why))
			error = HostErrBadParameters;
		// The choice is used up even when its keys were refused. Erasing invalidates the iterator,
		// so the function has to return at once.
		services.toolChoices.erase(choice);
		return true;
	}
	// Nothing chosen for this tool: the scripted user does not answer for itself.
	const ElementKind* kind = ElementKindOfType(static_cast<UInt8>(item->typeID));
	// The tool is named by its keyword, or by its type number when the type has no known kind. The
	// error set above stays NoError on this path.
	DGTest::Unanswered("the tool settings dialog 'SETD' of the " +
					   (kind != nullptr ? kind->keyword : "type " + std::to_string(item->typeID)) + " tool");
	return true;
}

bool HostElementsEnvironment(SimHost& host, UInt32 selector, void* record, GSErrCode& error)
{
	if (selector == FourCharCode("CSTO")) {
		error = ChangeStorey(host, record);
		return true;
	}
	if (selector != FourCharCode("GSTO"))
		return false;
	// The new handle inside the record passes to the caller, who has to free it.
	error = Storeys(host, record);
	return true;
}

}  // namespace sim
