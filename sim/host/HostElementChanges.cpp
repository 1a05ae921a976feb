// The stand-in host's element changes: get-memo, create, change, change-more, delete, edit, select,
// tool defaults and the element tool codes. Record bytes stay the truth: what comes in is copied.
#include "sim/host/HostElementChanges.h"

#include "sim/host/HostDrafting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/api/DraftingRecords.h"
#include "platform/api/FieldTable.h"
#include "platform/api/HostApi.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ObjectRecords.h"
#include "platform/api/WallRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/project/ElementKinds.h"
#include "sim/host/HostCurtainWalls.h"
#include "sim/host/HostElementParts.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostGuids.h"
#include "sim/host/HostParameters.h"
#include "sim/host/HostTextMemo.h"
#include "sim/host/HostWalls.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/PolygonStatements.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

const HostDatabase& Current(SimHost& host)
{
	return host.Store().Services().currentDatabase;
}

GS::Guid GuidOf(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

std::string HeadText(const ElementHeadRecord* head)
{
	return head != nullptr ? std::to_string(head->typeID) + " " + std::to_string(head->index) : std::string("-");
}

constexpr UInt32 MeshTypeID = 10;

// The library-part parameters (field 16) go with mask bit 0x4.
bool ParameterMaskSelects(UInt32 mask, UInt32 field)
{
	return field == ParameterMemoField && (mask & 0x4u) != 0;
}

// The gables (field 5, byte 20) go with mask bit 0x2.
bool GableMaskSelects(UInt32 mask, UInt32 field)
{
	return field == MemoField(20) && (mask & 0x2u) != 0;
}

// The polygon's fields (bytes 0, 4, 8, 12 and the per-vertex doubles at 28) go with mask bit 0x1.
bool PolygonMaskSelects(UInt32 mask, UInt32 field)
{
	return (field <= MemoField(12) || field == MemoField(28)) && (mask & 0x1u) != 0;
}

// The roof, mesh and outline fields go with their own bits: the outline's four (bytes 0-12) with
// 0x1, per-vertex levels (28) with 0x10, mesh levels (32, 36) with 0x20, roof edge records (108)
// with 0x8, roof values (112) with 0x20000000, roof materials (116) with 0x40000000 and the pivot
// polygon (148-164) with 0x80000000.
bool RoofMaskSelects(UInt32 mask, UInt32 field)
{
	static const std::pair<UInt32, UInt32> bits[] = {
		{0, 0x1},		   {4, 0x1},		  {8, 0x1},			 {12, 0x1},			{28, 0x10},
		{32, 0x20},		   {36, 0x20},		  {108, 0x8},		 {112, 0x20000000}, {116, 0x40000000},
		{148, 0x80000000}, {152, 0x80000000}, {156, 0x80000000}, {160, 0x80000000}, {164, 0x80000000},
	};
	for (const auto& bit : bits) {
		if (field == MemoField(bit.first))
			return (mask & bit.second) != 0;
	}
	return false;
}

// Whether get-memo hands the field out for the mask: exactly the fields of the parts the mask names
// (0 and allMemoParts name every part). A field no part's bit names comes only with every part.
bool GetMemoWants(const HostElement& element, UInt32 mask, UInt32 field)
{
	if (mask == 0 || mask == 0xEFFFFFFFu)
		return true;
	// A mesh's per-vertex levels are its level part's, not its outline's.
	if (element.record.head.typeID == MeshTypeID && field == MemoField(28))
		return (mask & 0x10u) != 0;
	if (field == MemoField(SectionLineMemoByte))
		return (mask & 0x8001u) != 0;
	return TextMaskSelects(mask, field) || ParameterMaskSelects(mask, field) || GableMaskSelects(mask, field) ||
		   PolygonMaskSelects(mask, field) || RoofMaskSelects(mask, field) || DraftingMaskSelects(mask, field);
}

// The memo's handle fields copied in (the pointer block at byte 124 is not a handle and stays).
void CopyMemoIn(HostElement& element, const ElementMemoRecord& memo, UInt32 mask, bool withDelete)
{
	for (UInt32 field = 0; field < ElementMemoRecord::FieldCount; ++field) {
		if (IsCurtainWallMemoField(field) || HandsPolygonInContour(element, field) || (mask != 0 && mask != 0xEFFFFFFFu && (mask & (1u << (field % 32))) == 0 &&
										!TextMaskSelects(mask, field) && !ParameterMaskSelects(mask, field) &&
										!GableMaskSelects(mask, field) && !PolygonMaskSelects(mask, field) &&
										!RoofMaskSelects(mask, field) && !DraftingMaskSelects(mask, field)))
			continue;
		GSHandle handle = memo.fields[field];
		if (handle != nullptr && IsPointerBlockField(field)) {
			GSPtr block = reinterpret_cast<GSPtr>(handle);
			if (BMTest::IsLivePointer(block))
				element.memo[field].assign(block, static_cast<std::size_t>(BMGetPtrSize(block)));
		} else if (handle != nullptr && BMTest::IsLiveHandle(handle)) {
			if (IsParagraphField(field))
				KeepParagraphs(element, handle);
			else if (field == ParameterMemoField)
				element.memo[field] = EncodeParameters(ReadParameterHandle(handle));
			else
				element.memo[field].assign(*handle, static_cast<std::size_t>(BMGetHandleSize(handle)));
		} else if (handle == nullptr && withDelete) {
			element.memo.erase(field);
			if (IsParagraphField(field))
				DropParagraphs(element);
		}
	}
	TakeSegmentContour(element, memo, mask == 0xEFFFFFFFu ? 0 : mask, withDelete);
}

void ApplyMask(ElementRecord& target, const ElementRecord& record, const ElementRecord* mask)
{
	const auto* from = reinterpret_cast<const UInt8*>(&record);
	auto* to = reinterpret_cast<UInt8*>(&target);
	const auto* bits = reinterpret_cast<const UInt8*>(mask != nullptr ? mask : &record);
	// The head's identity (type, variation, index, GUID) is the host's.
	for (std::size_t i = 32; i < sizeof(ElementRecord); ++i) {
		if (mask == nullptr || bits[i] != 0)
			to[i] = from[i];
	}
}

// The records of the element's parts (a curtain wall's), before a change that may rewrite them.
std::vector<std::pair<HostElement*, ElementRecord>> PartRecords(SimHost& host, HostElement& element)
{
	std::vector<std::pair<HostElement*, ElementRecord>> parts;
	if (element.record.head.typeID != CurtainWallTypeID)
		return parts;
	auto found = host.Store().Elements().byDatabase.find(Current(host));
	if (found == host.Store().Elements().byDatabase.end())
		return parts;
	for (HostElement* part : WithParts(found->second, {&element})) {
		if (part != &element)
			parts.emplace_back(part, part->record);
	}
	return parts;
}

// Each part whose record the change rewrote is changed: a new stamp.
void StampPartsChanged(HostServices& services, const std::vector<std::pair<HostElement*, ElementRecord>>& parts)
{
	for (const auto& part : parts) {
		if (std::memcmp(&part.first->record, &part.second, sizeof part.second) != 0)
			StampChanged(services, *part.first);
	}
}

// The parts a new element was made with are new too.
void StampParts(HostStore& store, HostElement& element)
{
	auto found = store.Elements().byDatabase.find(store.Services().currentDatabase);
	if (found == store.Elements().byDatabase.end())
		return;
	for (HostElement* part : WithParts(found->second, {&element})) {
		if (part != &element)
			StampChanged(store.Services(), *part);
	}
}

// An edit of an element on a locked layer, or one that would put it on one (changed: the record
// it would have), is refused as a whole.
bool EditRefused(SimHost& host, const HostElement& element, const ElementRecord* changed)
{
	return LayerLocked(host.Store(), element.record.head.layer) ||
		   (changed != nullptr && LayerLocked(host.Store(), changed->head.layer));
}

HostElement* ElementOfNeighbour(SimHost& host, const ElementNeigRecord& neighbour)
{
	return host.Store().Elements().Find(Current(host), GuidOf(neighbour.guid));
}

// The elements of a list call of records (heads or neighbours), in list order, all found before
// any changes: false when one is missing, so that a refused call changes nothing.
template <typename Record, typename Find>
bool ElementsOfRecords(GSConstHandle records, Int32 count, Find find, std::vector<HostElement*>& listed)
{
	listed.clear();
	for (Int32 i = 0; i < count; ++i) {
		Record record;
		std::memcpy(&record, *records + i * static_cast<GSSize>(sizeof record), sizeof record);
		HostElement* element = find(record);
		if (element == nullptr)
			return false;
		listed.push_back(element);
	}
	return true;
}

bool ElementsOfHeads(SimHost& host, GSConstHandle heads, Int32 count, std::vector<HostElement*>& listed)
{
	return ElementsOfRecords<ElementHeadRecord>(
		heads, count, [&host](const ElementHeadRecord& head) { return FindByHead(host, head); }, listed);
}

bool ElementsOfNeighbours(SimHost& host, GSConstHandle neighbours, Int32 count, std::vector<HostElement*>& listed)
{
	return ElementsOfRecords<ElementNeigRecord>(
		neighbours, count, [&host](const ElementNeigRecord& neighbour) { return ElementOfNeighbour(host, neighbour); },
		listed);
}

// For each listed element whether it is listed there first: an element listed twice changes once.
std::vector<bool> FirstListings(const std::vector<HostElement*>& listed)
{
	std::vector<bool> first(listed.size());
	std::unordered_set<const HostElement*> seen;
	for (std::size_t i = 0; i < listed.size(); ++i)
		first[i] = seen.insert(listed[i]).second;
	return first;
}

// The points of a field of x,y pairs from entry first on, moved.
void MovePoints(std::string& bytes, std::size_t first, const PointMove& move)
{
	const std::size_t count = bytes.size() / sizeof(PolygonCoordRecord);
	for (std::size_t i = first; i < count; ++i) {
		PolygonCoordRecord point;
		std::memcpy(&point, &bytes[i * sizeof point], sizeof point);
		move(point.x, point.y, nullptr);
		std::memcpy(&bytes[i * sizeof point], &point, sizeof point);
	}
}

// A mirror turns the way every arc edge of a polygon bends.
void ReflectArcs(std::string& bytes)
{
	const std::size_t count = bytes.size() / sizeof(PolygonArcRecord);
	for (std::size_t i = 0; i < count; ++i) {
		PolygonArcRecord arc;
		std::memcpy(&arc, &bytes[i * sizeof arc], sizeof arc);
		arc.angle = -arc.angle;
		std::memcpy(&bytes[i * sizeof arc], &arc, sizeof arc);
	}
}

// A polygon's coordinates (entry 0 the marker) at byte coordinates, its arcs at byte arcs.
void MovePolygon(std::map<UInt32, std::string>& fields, UInt32 coordinates, UInt32 arcs, const PointMove& move)
{
	auto points = fields.find(MemoField(coordinates));
	if (points == fields.end())
		return;
	MovePoints(points->second, 1, move);
	auto bends = fields.find(MemoField(arcs));
	if (move.mirrors && bends != fields.end())
		ReflectArcs(bends->second);
}

constexpr double FullTurn = 6.283185307179586476925286766559;

// An angle within [0, 2 pi).
double Reduced(double angle)
{
	if (!std::isfinite(angle))
		return angle;
	const double reduced = std::fmod(angle, FullTurn);
	return reduced < 0.0 ? reduced + FullTurn : reduced;
}

// The record's field of that name as a double; null when its kind has none.
double* DoubleField(HostElement& element, const char* name)
{
	const FieldInfo* field = ElementFieldsOfType(static_cast<UInt8>(element.record.head.typeID)).Find(name);
	if (field == nullptr || field->kind != FieldKind::Double || field->size != sizeof(double))
		return nullptr;
	return reinterpret_cast<double*>(reinterpret_cast<unsigned char*>(&element.record) + field->offset);
}

constexpr UInt8 WallTypeID = 1, ColumnTypeID = 2, ObjectTypeID = 6, LampTypeID = 7, LabelTypeID = 16, RoofTypeID = 9,
				ArcTypeID = 21, CircleTypeID = 22;

// The directions a record keeps as angles, turned or reflected with the edit.
void MoveDirections(HostElement& element, const PointMove& move)
{
	if (move.turn == 0.0 && !move.mirrors)
		return;
	const UInt8 type = static_cast<UInt8>(element.record.head.typeID);
	const auto turn = [&](const char* name) {
		if (double* angle = DoubleField(element, name))
			*angle = Reduced(move.Direction(*angle));
	};
	if (type == ObjectTypeID || type == LampTypeID) {
		auto& object = reinterpret_cast<ObjectElementRecord&>(element.record);
		if (move.mirrors) {
			// Mirrored, the object's own x axis runs the other way: the host stores it turned by half
			// a turn, with the mirrored flag switched.
			object.angle = Reduced(move.Direction(object.angle) + FullTurn / 2.0);
			object.flags[3] = object.flags[3] != 0 ? 0 : 1;
		} else {
			object.angle = Reduced(move.Direction(object.angle));
		}
	} else if (type == ColumnTypeID) {
		turn("axisAngle");
	} else if (type == LabelTypeID) {
		auto& label = reinterpret_cast<LabelElementRecord&>(element.record);
		if (label.kind == FourCharCode("SYMB"))
			label.spacing = Reduced(move.Direction(label.spacing));
	} else if (type == ArcTypeID || type == CircleTypeID) {
		auto& arc = reinterpret_cast<ArcElementRecord&>(element.record);
		// The arc runs from its begin to its end angle; mirrored it runs back, so the two change
		// places. Both shift alike, so that a whole circle stays whole.
		double begin = move.Direction(arc.beginAngle);
		double end = move.Direction(arc.endAngle);
		if (move.mirrors)
			std::swap(begin, end);
		const double shift = std::isfinite(begin) ? Reduced(begin) - begin : 0.0;
		arc.beginAngle = begin + shift;
		arc.endAngle = end + shift;
		arc.furtherAngle = Reduced(move.Direction(arc.furtherAngle));
	} else if (type == WallTypeID && move.mirrors) {
		auto& wall = reinterpret_cast<WallElementRecord&>(element.record);
		wall.arcAngle = -wall.arcAngle;
	}
}

GSErrCode GetElementMemo(GS::Guid guid, ElementMemoRecord* memo, UInt32 mask)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetElementMemo", std::to_string(mask), error);
	if (host == nullptr)
		return error;
	if (memo == nullptr)
		return HostErrBadParameters;
	const HostElement* element = host->Store().Elements().Find(Current(*host), guid);
	if (element == nullptr)
		return HostErrMissing;
	std::memset(memo, 0, sizeof *memo);
	for (const auto& field : element->memo) {
		if (IsCurtainWallMemoField(field.first) || HandsPolygonInContour(*element, field.first) ||
			!GetMemoWants(*element, mask, field.first))
			continue;
		if (field.first == ParameterMemoField) {
			// The records' array handles are new too.
			GSErrCode made = NoError;
			memo->fields[field.first] = NewParameterHandle(DecodeParameters(field.second), made);
			if (made != NoError) {
				HostApi::DisposeElementMemo(memo);
				return made;
			}
			continue;
		}
		if (IsPointerBlockField(field.first)) {
			memo->fields[field.first] = NewPointerField(field.second.data(), field.second.size());
			if (memo->fields[field.first] == nullptr) {
				HostApi::DisposeElementMemo(memo);
				return BMErrMemoryFull;
			}
			continue;
		}
		GSHandle handle = BMAllocateHandle(static_cast<GSSize>(field.second.size()), 0, 0);
		if (handle == nullptr) {
			HostApi::DisposeElementMemo(memo);
			return BMErrMemoryFull;
		}
		if (!field.second.empty())
			std::memcpy(*handle, field.second.data(), field.second.size());
		memo->fields[field.first] = handle;
		if (IsParagraphField(field.first) && !GiveParagraphs(*element, handle)) {
			HostApi::DisposeElementMemo(memo);
			return BMErrMemoryFull;
		}
	}
	if (GSErrCode failed = AddCurtainWallMemo(host->Store().Elements(), Current(*host), *element, *memo, mask)) {
		HostApi::DisposeElementMemo(memo);
		return failed;
	}
	if (!AddJoineryMemo(*host, *element, mask, *memo)) {
		HostApi::DisposeElementMemo(memo);
		return BMErrMemoryFull;
	}
	return NoError;
}

GSErrCode CreateElement(ElementRecord* record, const ElementMemoRecord* memo)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("CreateElement", HeadText(record != nullptr ? &record->head : nullptr), error);
	if (host == nullptr)
		return error;
	if (record == nullptr || record->head.typeID == 0 || record->head.typeID >= HostDatabaseElements::TypeCount ||
		CurtainWallPartSize(record->head.typeID) != 0)
		return HostErrBadParameters;
	// A new curtain wall's parts come from the memo's blocks: they are checked before anything is made.
	const bool withParts = record->head.typeID == CurtainWallTypeID && memo != nullptr && record->head.memoFlag != 0;
	if (withParts) {
		if (GSErrCode refused = CheckCreatedCurtainWallParts(*memo))
			return refused;
	}
	HostStore& store = host->Store();
	HostElements& elements = store.Elements();
	// An opening, skylight or object may name an owner: one the drawing holds.
	if (!NamesHeldOwner(elements, Current(*host), *record))
		return HostErrBadParameters;
	if (LayerLocked(store, record->head.layer))
		return HostErrLockedLayer;
	const GS::Guid guid = NewHostGuid(store);
	const UInt8 type = static_cast<UInt8>(record->head.typeID);
	const Int32 index = elements.Add(Current(*host), type, guid, record->head.variation);
	HostElement* element = elements.Find(Current(*host), type, index);
	ApplyMask(element->record, *record, nullptr);
	// Memo data is kept only for a record that says it has some.
	if (memo != nullptr && element->record.head.memoFlag != 0)
		CopyMemoIn(*element, *memo, 0, false);
	StampChanged(store.Services(), *element);
	// The identity and the stamp: the caller's wrapper is what the host now holds.
	std::memcpy(&record->head, &element->record.head, offsetof(ElementHeadRecord, groupGuid));
	if (withParts) {
		CreateCurtainWallParts(elements, Current(*host), *element, *memo,
							   [&store] { return NewHostGuid(store); });
		StampParts(store, *element);
	}
	return NoError;
}

GSErrCode ChangeElement(ElementRecord* record, const ElementRecord* mask, const ElementMemoRecord* memo,
						UInt32 memoMask, bool withDelete)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("ChangeElement", HeadText(record != nullptr ? &record->head : nullptr), error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	HostElement* element = FindByHead(*host, record->head);
	if (element == nullptr)
		return HostErrMissing;
	ElementRecord changed = element->record;
	ApplyMask(changed, *record, mask);
	if (!NamesHeldOwner(host->Store().Elements(), Current(*host), changed))
		return HostErrBadParameters;
	if (EditRefused(*host, *element, &changed))
		return HostErrLockedLayer;
	// A curtain wall's parts the memo's blocks rewrite are changed too.
	const std::vector<std::pair<HostElement*, ElementRecord>> parts = PartRecords(*host, *element);
	if (memo != nullptr) {
		if (GSErrCode refused = ChangeCurtainWallParts(host->Store().Elements(), Current(*host), *element, *record, *memo))
			return refused;
	}
	StampPartsChanged(host->Store().Services(), parts);
	const ElementRecord before = element->record;
	ApplyMask(element->record, *record, mask);
	KeepOutlineWithRecord(*element, before);
	const bool flagChanged = mask == nullptr || reinterpret_cast<const UInt8*>(mask)[offsetof(ElementHeadRecord, memoFlag)] != 0;
	if (flagChanged && element->record.head.memoFlag == 0) {
		// Memo data is kept only for a record that says it has some: a record without drops it.
		element->memo.clear();
		DropParagraphs(*element);
	} else if (memo != nullptr && memoMask != 0) {
		// A change naming no memo part leaves the memo as it is.
		CopyMemoIn(*element, *memo, memoMask, withDelete);
	}
	StampChanged(host->Store().Services(), *element);
	*record = element->record;
	return NoError;
}

GSErrCode ChangeElementMore(GSHandle heads, Int32 count, const ElementRecord* record, const ElementMemoRecord* memo,
							const ElementRecord* mask)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("ChangeElementMore", std::to_string(count), error);
	if (host == nullptr)
		return error;
	if (heads == nullptr || record == nullptr || count < 0 ||
		BMGetHandleSize(heads) < count * static_cast<GSSize>(sizeof(ElementHeadRecord)))
		return HostErrBadParameters;
	// Every head and the owner each record would name are checked before any element changes.
	std::vector<HostElement*> listed;
	if (!ElementsOfHeads(*host, heads, count, listed))
		return HostErrMissing;
	for (HostElement* element : listed) {
		ElementRecord changed = element->record;
		ApplyMask(changed, *record, mask);
		if (!NamesHeldOwner(host->Store().Elements(), Current(*host), changed))
			return HostErrBadParameters;
		if (EditRefused(*host, *element, &changed))
			return HostErrLockedLayer;
	}
	const std::vector<bool> first = FirstListings(listed);
	for (std::size_t i = 0; i < listed.size(); ++i) {
		HostElement& element = *listed[i];
		if (first[i]) {
			const ElementRecord before = element.record;
			ApplyMask(element.record, *record, mask);
			KeepOutlineWithRecord(element, before);
			if (memo != nullptr)
				CopyMemoIn(element, *memo, 0, false);
			StampChanged(host->Store().Services(), element);
		}
		std::memcpy(*heads + i * sizeof(ElementHeadRecord), &element.record.head, sizeof(ElementHeadRecord));
	}
	return NoError;
}

GSErrCode DeleteElements(GSHandle heads, Int32 count)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("DeleteElements", std::to_string(count), error);
	if (host == nullptr)
		return error;
	if (heads == nullptr || count < 0 || BMGetHandleSize(heads) < count * static_cast<GSSize>(sizeof(ElementHeadRecord)))
		return HostErrBadParameters;
	// Every head is looked up first: a part listed after its owner, or an element listed twice, is
	// still one the list names.
	GSErrCode result = NoError;
	std::vector<HostElement*> listed;
	for (Int32 i = 0; i < count; ++i) {
		ElementHeadRecord head;
		std::memcpy(&head, *heads + i * static_cast<GSSize>(sizeof head), sizeof head);
		HostElement* element = FindByHead(*host, head);
		if (element == nullptr)
			result = HostErrMissing;
		else if (EditRefused(*host, *element, nullptr))
			result = result == NoError ? HostErrLockedLayer : result;
		else
			listed.push_back(element);
	}
	DeleteWithParts(host->Store(), Current(*host), listed);
	return result;
}

GSErrCode EditElements(GSHandle neighbours, Int32 count, const HostEditRecord* edit)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("EditElements",
							  std::to_string(count) + " " + (edit != nullptr ? FourCharText(edit->kind) : "-"), error);
	if (host == nullptr)
		return error;
	if (neighbours == nullptr || edit == nullptr || count < 0 ||
		BMGetHandleSize(neighbours) < count * static_cast<GSSize>(sizeof(ElementNeigRecord)))
		return HostErrBadParameters;
	const PointMove move = EditMove(*edit);
	if (!move)
		return HostErrBadParameters;
	std::vector<HostElement*> listed;
	if (!ElementsOfNeighbours(*host, neighbours, count, listed))
		return HostErrMissing;
	for (const HostElement* element : listed)
		if (EditRefused(*host, *element, nullptr))
			return HostErrLockedLayer;
	const std::vector<bool> first = FirstListings(listed);
	for (std::size_t i = 0; i < listed.size(); ++i) {
		if (first[i])
			MoveWithParts(host->Store(), Current(*host), *listed[i], move);
	}
	return NoError;
}

GSErrCode GetCurrentOperation(HostEditOperation* operation)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetCurrentOperation", std::string(), error);
	if (host == nullptr)
		return error;
	if (operation == nullptr)
		return HostErrBadParameters;
	const std::optional<HostEditOperation>& current = host->Store().Services().currentOperation;
	if (!current)
		return HostErrMissing;
	*operation = *current;
	return NoError;
}

GSErrCode SelectElements(GSHandle neighbours, Int32 count, bool add)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("SelectElements", std::to_string(count) + (add ? " add" : " remove"), error);
	if (host == nullptr)
		return error;
	if (count < 0 || (count > 0 && (neighbours == nullptr || BMGetHandleSize(neighbours) <
																 count * static_cast<GSSize>(sizeof(ElementNeigRecord)))))
		return HostErrBadParameters;
	std::vector<GS::Guid>& selection = host->Store().Elements().byDatabase[Current(*host)].selection;
	if (count == 0 && !add) {
		selection.clear();
		return NoError;
	}
	std::vector<HostElement*> listed;
	if (!ElementsOfNeighbours(*host, neighbours, count, listed))
		return HostErrMissing;
	for (Int32 i = 0; i < count; ++i) {
		const GS::Guid guid = GuidOf(listed[static_cast<std::size_t>(i)]->record.head.guid);
		auto found = std::find(selection.begin(), selection.end(), guid);
		if (add && found == selection.end())
			selection.push_back(guid);
		else if (!add && found != selection.end())
			selection.erase(found);
	}
	return NoError;
}

GSErrCode GetElementDefaults(ElementRecord* record, ElementMemoRecord* memo)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetElementDefaults",
							  record != nullptr ? std::to_string(record->head.typeID) + " " +
													  std::to_string(record->head.variation)
												: std::string("-"),
							  error);
	if (host == nullptr)
		return error;
	if (record == nullptr || memo == nullptr)
		return HostErrBadParameters;
	const HostServices& services = host->Store().Services();
	const ElementHeadRecord asked = record->head;
	const ElementRecord* found = services.FindToolDefaults(static_cast<UInt8>(asked.typeID), asked.variation);
	std::memset(memo, 0, sizeof *memo);
	if (found == nullptr)
		std::memset(record, 0, sizeof *record);
	else
		*record = *found;
	// Defaults name no element, and a new element goes on the current storey.
	record->head.storey = static_cast<Int16>(host->Store().Elements().currentStorey);
	record->head.typeID = asked.typeID;
	record->head.variation = asked.variation;
	record->head.index = 0;
	std::memset(record->head.guid, 0, sizeof record->head.guid);
	return FillToolMemo(*host, *record, *memo);
}

GSErrCode ChangeElementDefaults(ElementRecord* record, const ElementMemoRecord* memo, const ElementRecord* mask)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("ChangeElementDefaults",
							  record != nullptr ? std::to_string(record->head.typeID) + " " +
													  std::to_string(record->head.variation) +
													  (memo != nullptr ? " memo" : "")
												: std::string("-"),
							  error);
	if (host == nullptr)
		return error;
	if (record == nullptr || record->head.typeID == 0)
		return HostErrBadParameters;
	HostServices& services = host->Store().Services();
	const auto key = std::make_pair(static_cast<UInt8>(record->head.typeID), record->head.variation);
	ElementRecord base{};
	if (const ElementRecord* existing = services.FindToolDefaults(key.first, key.second))
		base = *existing;
	ElementRecord& defaults = services.toolDefaults[key];
	defaults = base;
	ApplyMask(defaults, *record, mask);
	defaults.head.typeID = record->head.typeID;
	defaults.head.variation = record->head.variation;
	if (memo != nullptr) {
		std::map<UInt32, std::string>& fields = services.toolMemos[key];
		for (UInt32 field = 0; field < ElementMemoRecord::FieldCount; ++field) {
			GSHandle handle = memo->fields[field];
			if (field == MemoField(124) || handle == nullptr || !BMTest::IsLiveHandle(handle))
				continue;
			if (field == ParameterMemoField)
				host->Store().LibraryParts().toolParameters[key] = ReadParameterHandle(handle);
			else
				fields[field].assign(*handle, static_cast<std::size_t>(BMGetHandleSize(handle)));
		}
	}
	return NoError;
}

// The outline a tool draws with when none was given to it: a unit square (an open two-point line
// for a polyline).
HostPolygonText DefaultToolPolygon(UInt8 type)
{
	HostPolygonText polygon;
	if (type == 20) {
		polygon.open = true;
		polygon.contours.push_back({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});
	} else {
		polygon.contours.push_back({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}});
	}
	return polygon;
}

// Types whose tool draws an outline kept in the element memo: slab, roof, mesh, zone, hatch, polyline.
bool ToolHasPolygon(UInt8 type)
{
	return type == 8 || type == 9 || type == 10 || type == 17 || type == 18 || type == 20;
}

}  // namespace

GSErrCode FillToolMemo(SimHost& host, ElementRecord& record, ElementMemoRecord& memo)
{
	const HostServices& services = host.Store().Services();
	const auto key = std::make_pair(static_cast<UInt8>(record.head.typeID), record.head.variation);
	std::map<UInt32, std::string> fields;
	auto memos = services.toolMemos.find(key);
	if (memos != services.toolMemos.end())
		fields = memos->second;
	if (ToolHasPolygon(key.first) && fields.count(MemoField(0)) == 0) {
		// The record's counts follow the outline, as they do for a drawn element.
		HostElement drawn;
		drawn.record = record;
		HostPolygonCounts counts;
		const HostPolygonFields outline = EncodePolygon(DefaultToolPolygon(key.first), &counts);
		const PolygonPlace& place = PolygonPlaceOfType(key.first);
		for (const auto& field : outline)
			place.fields(drawn)[field.first] = field.second;
		if (place.stored)
			place.stored(drawn, counts);
		for (const auto& field : drawn.memo)
			fields[field.first] = field.second;
		record = drawn.record;
		record.head.memoFlag = 1;
	}
	std::memset(&memo, 0, sizeof memo);
	auto fail = [&memo](GSErrCode error) {
		HostApi::DisposeElementMemo(&memo);
		return error;
	};
	for (const auto& field : fields) {
		GSHandle handle = BMAllocateHandle(static_cast<GSSize>(field.second.size()), 0, 0);
		if (handle == nullptr)
			return fail(BMErrMemoryFull);
		if (!field.second.empty())
			std::memcpy(*handle, field.second.data(), field.second.size());
		memo.fields[field.first] = handle;
	}
	// The library-part parameters the tool was given.
	const auto& toolParameters = host.Store().LibraryParts().toolParameters;
	auto parameters = toolParameters.find(key);
	if (parameters != toolParameters.end() && memo.fields[ParameterMemoField] == nullptr) {
		GSErrCode made = NoError;
		memo.fields[ParameterMemoField] = NewParameterHandle(parameters->second, made);
		if (made != NoError)
			return fail(made);
	}
	return NoError;
}

PointMove EditMove(const HostEditRecord& edit)
{
	const double dx = edit.end.x - edit.begin.x;
	const double dy = edit.end.y - edit.begin.y;
	const double dz = edit.end.z - edit.begin.z;
	if (edit.kind == FourCharCode("DRAG")) {
		PointMove move = [=](double& x, double& y, double* z) {
			x += dx;
			y += dy;
			if (z != nullptr)
				*z += dz;
		};
		move.affine = true;
		return move;
	}
	if (edit.kind == FourCharCode("ROTZ")) {
		// From the begin point's direction to the end point's, about the origin.
		const double angle = std::atan2(edit.end.y - edit.origin.y, edit.end.x - edit.origin.x) -
							 std::atan2(edit.begin.y - edit.origin.y, edit.begin.x - edit.origin.x);
		const double c = std::cos(angle), s = std::sin(angle);
		const HostCoord2D o = edit.origin;
		PointMove move = [=](double& x, double& y, double*) {
			const double rx = x - o.x, ry = y - o.y;
			x = o.x + rx * c - ry * s;
			y = o.y + rx * s + ry * c;
		};
		move.turn = angle;
		move.affine = true;
		return move;
	}
	if (edit.kind == FourCharCode("MIRR")) {
		const double length2 = dx * dx + dy * dy;
		if (length2 == 0.0)
			return PointMove();
		const HostCoord3D b = edit.begin;
		PointMove move = [=](double& x, double& y, double*) {
			const double t = ((x - b.x) * dx + (y - b.y) * dy) / length2;
			const double fx = b.x + t * dx, fy = b.y + t * dy;
			x = 2.0 * fx - x;
			y = 2.0 * fy - y;
		};
		move.mirrors = true;
		move.axis = std::atan2(dy, dx);
		move.affine = true;
		return move;
	}
	return PointMove();
}

namespace {

// The map of an edit's move as a 3D matrix (rows of x, y, z; the plane's map and the height's shift).
HostTransform3x4 MatrixOf(const PointMove& move)
{
	double ox = 0.0, oy = 0.0, oz = 0.0;
	move(ox, oy, &oz);
	double xx = 1.0, xy = 0.0, yx = 0.0, yy = 1.0;
	move(xx, xy, nullptr);
	move(yx, yy, nullptr);
	return HostTransform3x4{{xx - ox, yx - ox, 0.0, ox, xy - oy, yy - oy, 0.0, oy, 0.0, 0.0, 1.0, oz}};
}

HostCoord3D Apply(const HostTransform3x4& matrix, double x, double y, double z)
{
	const double* m = matrix.tmx;
	return HostCoord3D{m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
					   m[8] * x + m[9] * y + m[10] * z + m[11]};
}

// The box that holds the moved corners of a box (a turned box grows to hold them).
HostBox3D MovedBox(const HostTransform3x4& matrix, const HostBox3D& box)
{
	HostBox3D moved{};
	bool first = true;
	for (double x : {box.xMin, box.xMax}) {
		for (double y : {box.yMin, box.yMax}) {
			for (double z : {box.zMin, box.zMax}) {
				IncludeInBox(moved, Apply(matrix, x, y, z), first);
			}
		}
	}
	return moved;
}

// The boxes and 3D bodies of an element an edit moves.
void MoveBoxesAndBodies(HostElement& element, const PointMove& move)
{
	const HostTransform3x4 matrix = MatrixOf(move);
	// The record's plan boxes (a picture's, a placed drawing's).
	const RecordFields& fields = ElementFieldsOfType(static_cast<UInt8>(element.record.head.typeID));
	for (const FieldInfo& field : fields) {
		if (field.kind != FieldKind::Record || std::strcmp(field.record, "HostBox2D") != 0 ||
			field.offset + sizeof(HostBox2D) > sizeof element.record)
			continue;
		unsigned char* at = reinterpret_cast<unsigned char*>(&element.record) + field.offset;
		HostBox2D plan;
		std::memcpy(&plan, at, sizeof plan);
		const HostBox3D moved = MovedBox(matrix, HostBox3D{plan.xMin, plan.yMin, plan.xMax, plan.yMax, 0.0, 0.0});
		plan = HostBox2D{moved.xMin, moved.yMin, moved.xMax, moved.yMax};
		std::memcpy(at, &plan, sizeof plan);
	}
	if (element.boundsBox)
		element.boundsBox = MovedBox(matrix, *element.boundsBox);
	for (HostBody3D& body : element.bodies) {
		// The move after the body's own matrix.
		const double* m = body.transform.tmx;
		const double* e = matrix.tmx;
		HostTransform3x4 moved{};
		for (int row = 0; row < 3; ++row) {
			for (int column = 0; column < 4; ++column) {
				double value = column == 3 ? e[row * 4 + 3] : 0.0;
				for (int k = 0; k < 3; ++k)
					value += e[row * 4 + k] * m[k * 4 + column];
				moved.tmx[row * 4 + column] = value;
			}
		}
		body.transform = moved;
		body.box = MovedBox(matrix, body.box);
	}
}

}  // namespace

void MoveElement(HostElement& element, const PointMove& move)
{
	// The memo's polygon, and a wall's outline in its relation data.
	MovePolygon(element.memo, 0, 8, move);
	MovePolygon(element.outline, 0, 8, move);
	const UInt8 type = static_cast<UInt8>(element.record.head.typeID);
	const RecordFields& fields = ElementFieldsOfType(type);
	// A roof's pivot polygon; a marker's cut line (x,y pairs from entry 0).
	if (type == RoofTypeID)
		MovePolygon(element.memo, 148, 156, move);
	auto cutLine = element.memo.find(MemoField(SectionLineMemoByte));
	if (cutLine != element.memo.end() && std::strcmp(fields.name, "CutPlaneMarkerRecord") == 0)
		MovePoints(cutLine->second, 0, move);
	// The record's own points (its type's field table); the head holds none.
	ForEachPoint(fields, reinterpret_cast<unsigned char*>(&element.record), sizeof element.record, move.points);
	MoveDirections(element, move);
	if (move.affine)
		MoveBoxesAndBodies(element, move);
}

namespace {

// The draw order's front: a step forward stops there, as a step backward stops at 0.
constexpr UInt8 FrontDrawOrder = 255;

// One element tool code on one head.
void ApplyTool(ElementHeadRecord& own, UInt32 selector, const GS::Guid& group)
{
	if (selector == FourCharCode("GRUP") || selector == FourCharCode("UGRP"))
		std::memcpy(own.groupGuid, static_cast<const void*>(&group), sizeof own.groupGuid);
	else if (selector == FourCharCode("LOCK") || selector == FourCharCode("ULCK"))
		own.lockOwner = selector == FourCharCode("LOCK") ? 1 : 0;
	else if (selector == FourCharCode("OFR1"))
		own.drawOrder = FrontDrawOrder;
	else if (selector == FourCharCode("OBA1"))
		own.drawOrder = 0;
	else if (selector == FourCharCode("OFR0"))
		own.drawOrder = own.drawOrder < FrontDrawOrder ? static_cast<UInt8>(own.drawOrder + 1) : FrontDrawOrder;
	else
		own.drawOrder = own.drawOrder > 0 ? static_cast<UInt8>(own.drawOrder - 1) : 0;
}

}  // namespace

GSErrCode HostElementTool(SimHost& host, GSHandle heads, Int32 count, UInt32 selector, bool& handled)
{
	static const UInt32 codes[] = {FourCharCode("GRUP"), FourCharCode("UGRP"), FourCharCode("LOCK"),
								   FourCharCode("ULCK"), FourCharCode("OFR1"), FourCharCode("OFR0"),
								   FourCharCode("OBA1"), FourCharCode("OBA0")};
	handled = std::find(std::begin(codes), std::end(codes), selector) != std::end(codes);
	if (!handled)
		return NoError;
	if (heads == nullptr || count < 0 || BMGetHandleSize(heads) < count * static_cast<GSSize>(sizeof(ElementHeadRecord)))
		return HostErrBadParameters;
	std::vector<HostElement*> listed;
	if (!ElementsOfHeads(host, heads, count, listed))
		return HostErrMissing;
	for (const HostElement* element : listed)
		if (EditRefused(host, *element, nullptr))
			return HostErrLockedLayer;
	const GS::Guid group = selector == FourCharCode("GRUP") ? NewHostGuid(host.Store()) : GS::Guid();
	const std::vector<bool> first = FirstListings(listed);
	for (std::size_t i = 0; i < listed.size(); ++i) {
		ElementHeadRecord& own = listed[i]->record.head;
		if (first[i]) {
			ApplyTool(own, selector, group);
			StampChanged(host.Store().Services(), *listed[i]);
		}
		std::memcpy(*heads + i * sizeof own, &own, sizeof own);
	}
	return NoError;
}

void InstallHostElementChanges(HostFunctionTable& table)
{
	table.GetElementMemo = &GetElementMemo;
	table.CreateElement = &CreateElement;
	table.ChangeElement = &ChangeElement;
	table.ChangeElementMore = &ChangeElementMore;
	table.DeleteElements = &DeleteElements;
	table.EditElements = &EditElements;
	table.SelectElements = &SelectElements;
	table.GetElementDefaults = &GetElementDefaults;
	table.ChangeElementDefaults = &ChangeElementDefaults;
	table.GetCurrentOperation = &GetCurrentOperation;
}

}  // namespace sim
