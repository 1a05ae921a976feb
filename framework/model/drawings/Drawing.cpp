#include "framework/model/drawings/Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "framework/core/memory/Memory.h"
#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/model/drawings/CutPlane.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/elements/ElementCollection.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/drawings/Storey.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/DrawingRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/UniString.h"
#include "framework/model/elements/EditGenerations.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/elements/GuidOperations.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/Guid.h"

namespace morvanix {

const element_id AnyTypeKey(0, 0);

namespace {

bool memoDeferred = true;

}  // namespace

bool IsMemoDeferred()
{
	return memoDeferred;
}

void SetMemoDeferred(bool deferred)
{
	memoDeferred = deferred;
}

Drawing::Drawing(Project* project, Int16 index, Int32 id) : project_(project)
{
	databaseId_.index = index;
	databaseId_.id = id;
}

Drawing::~Drawing()
{
	delete selection_;
}

void Drawing::Reset()
{
	delete selection_;
	selection_ = nullptr;
}

Library* Drawing::GetLibrary() const
{
	return project_ != nullptr ? project_->GetLibrary() : nullptr;
}

Specification* Drawing::GetSpecification() const
{
	return project_ != nullptr ? project_->GetSpecification() : nullptr;
}

bool Drawing::MakeCurrent()
{
	return project_ != nullptr && project_->SetCurrentDatabase(AsDrawing());
}

Int32 Drawing::GetElementIds(const GS::Guid& guid, element_id& type, UInt32& word)
{
	if (!MakeCurrent())
		return 0;
	GSHandle guids = MemAllocHandle(sizeof guid);
	std::memcpy(*guids, static_cast<const void*>(&guid), sizeof guid);
	GSHandle answer = nullptr;
	const GSErrCode error = HostApi::Database(FourCharCode("GIDH"), &guids, &answer);
	Int32 index = 0;
	if (error == NoError && MemHandleSize(answer) >= static_cast<GSSize>(sizeof(ElementIdsRecord))) {
		ElementIdsRecord entry;
		std::memcpy(&entry, *answer, sizeof entry);
		type = element_id(entry.typeID);
		word = entry.variation;
		index = entry.index;
	}
	MemFreeHandle(answer);
	MemFreeHandle(guids);
	return index;
}

GS::Guid Drawing::GetGuidOf(element_id type, Int32 index)
{
	if (!MakeCurrentFor())
		return GS::Guid();
	ElementRecord record;
	std::memset(&record, 0, sizeof record);
	record.head.typeID = type.typeID;
	record.head.index = index;
	lastError_ = HostApi::GetElement(&record);
	if (lastError_ != NoError)
		return GS::Guid();
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), record.head.guid, sizeof guid);
	return guid;
}

namespace {

// Frees a record's memo handles, then the record.
void FreeMemo(ElementMemoRecord* memo)
{
	if (memo == nullptr)
		return;
	HostApi::DisposeElementMemo(memo);
	delete memo;
}

// A record to read the element the link names: its type, its index and the GUID the link holds, so
// that the index reads this element only, not another that took the index since.
std::unique_ptr<ElementRecord> RecordToRead(const ElementRove& link)
{
	std::unique_ptr<ElementRecord> record(new ElementRecord);
	std::memset(record.get(), 0, sizeof *record);
	record->head.typeID = link.GetTypeID().typeID;
	record->head.index = link.GetIndex();
	ElementHeadRecord held;
	link.GetElemHeadPart(held);
	std::memcpy(record->head.guid, held.guid, sizeof held.guid);
	return record;
}

// Whether the link names an element of a drawing (as HomeOf asks it): a new wrapper's names none.
bool NamesElement(const ElementRove& link)
{
	return !link.GetDatabase().IsNone() && (link.GetIndex() != 0 || IsGuidSet(link.GetGuid()));
}

// Whether the memo block carries any data: a record whose memo flag is 0 would have the host drop it.
bool CarriesData(const ElementMemoRecord* memo)
{
	if (memo == nullptr)
		return false;
	for (UInt32 field = 0; field < ElementMemoRecord::FieldCount; ++field) {
		if (memo->fields[field] != nullptr)
			return true;
	}
	return false;
}

// Some link of the list was made under a project closed since.
bool AnyOfOtherProject(const ElemRefList& list)
{
	for (const ElementRove* link : list) {
		if (link != nullptr && !link->IsOfOpenProject())
			return true;
	}
	return false;
}

void FillInfo(DatabaseInfoRecord& record, const Drawing& drawing)
{
	std::memset(&record, 0, sizeof record);
	record.typeID = drawing.GetDatabaseType();
	record.databaseUnId.index = drawing.GetDatabaseId().index;
	record.databaseUnId.id = drawing.GetDatabaseId().id;
}

// A text of at most 256 host Unicode units, terminated or not.
String UnicodeField(const UniChar (&field)[256])
{
	USize units = 0;
	while (units < 256 && field[units] != 0)
		++units;
	return String(GS::UniString(field, units));
}

}  // namespace

GSErrCode Drawing::DatabaseCall(UInt32 selector, void* first, void* second)
{
	if (!MakeCurrent())
		return HostErrMissing;
	return HostApi::Database(selector, first, second);
}

// Selection

ElemRefList* Drawing::GetSelection(bool sorted)
{
	LoadSelection(sorted);
	return selection_;
}

Element* Drawing::GetLastSelected(element_id typeKey)
{
	LoadSelection(false);
	for (UInt32 i = selection_->GetCount(); i > 0; --i) {
		const ElementRove& link = *(*selection_)[i - 1];
		if (typeKey.typeID == 0 || typeKey.Matches(link.GetTypeID()))
			return FindElement(link);
	}
	return nullptr;
}

void Drawing::SetSelectionFrom(const ElementCollection& collection)
{
	std::unique_ptr<ElemRefList> list(collection.NewRefList());
	if (list != nullptr && list->GetCount() > 0)
		SetSelection(*list);
	else
		ClearSelection();
}

void Drawing::SendSelection(const ElemRefList& list, bool add)
{
	// A cut plane acts on the proxies that stand for the listed elements.
	std::unique_ptr<ElemRefList> adapted;
	const ElemRefList* sent = &list;
	if (CutPlane* cutPlane = dynamic_cast<CutPlane*>(this)) {
		adapted.reset(list.Clone());
		CutPlane::AttachProxies(*adapted, *cutPlane);
		sent = adapted.get();
	}
	if (!MakeCurrent())
		return;
	Reset();
	GSHandle neighbours = sent->ToNeigHandle(true);
	// The host's answer is not the Drawing's last error: only element reads and changes record one.
	HostApi::SelectElements(neighbours, static_cast<Int32>(sent->GetCount()), add);
	MemFreeHandle(neighbours);
}

void Drawing::SetSelection(const ElemRefList& list)
{
	if (dynamic_cast<CutPlane*>(this) == nullptr && !MakeCurrent())
		return;
	ClearSelection();
	SendSelection(list, true);
}

void Drawing::ClearSelection()
{
	if (!MakeCurrent())
		return;
	HostApi::SelectElements(nullptr, 0, false);
	Reset();
}

void Drawing::AddToSelectionFrom(const ElementCollection& collection)
{
	std::unique_ptr<ElemRefList> list(collection.NewRefList());
	if (list != nullptr)
		SendSelection(*list, true);
}

void Drawing::AddToSelection(const ElementRove& link)
{
	ElemRefList list(1);
	list.Append(new ElementRove(link));
	SendSelection(list, true);
}

void Drawing::RemoveFromSelectionFrom(const ElementCollection& collection)
{
	std::unique_ptr<ElemRefList> list(collection.NewRefList());
	if (list != nullptr)
		RemoveFromSelection(*list);
}

void Drawing::RemoveFromSelection(const ElemRefList& list)
{
	SendSelection(list, false);
}

void Drawing::RemoveFromSelectionOne(const ElementRove& link)
{
	if (!MakeCurrent())
		return;
	bool suspended = false;
	HostApi::Environment(FourCharCode("ISSG"), &suspended, nullptr);
	if (!suspended) {
		Reset();
	} else {
		LoadSelection(false);
		selectionUnsorted_ = true;
		for (UInt32 i = 0; i < selection_->GetCount(); ++i) {
			if (*(*selection_)[i] == link) {
				selection_->Erase(i);
				break;
			}
		}
	}
	ElementNeigRecord neig;
	std::memset(&neig, 0, sizeof neig);
	link.GetNeig(neig, false);
	// Comparing links above may have resolved a GUID through another drawing.
	if (!MakeCurrent())
		return;
	GSHandle neighbours = MemAllocHandle(sizeof neig);
	std::memcpy(*neighbours, &neig, sizeof neig);
	HostApi::SelectElements(neighbours, 1, false);
	MemFreeHandle(neighbours);
}

bool Drawing::FindLastSelected(ElementRove& out, const Filter& filter)
{
	if (!MakeCurrent())
		return false;
	SelectionInfoRecord info;
	std::memset(&info, 0, sizeof info);
	GSHandle neighbours = nullptr;
	if (HostApi::GetSelection(&info, &neighbours) != NoError) {
		MemFreeHandle(info.region);
		return false;
	}
	bool found = false;
	const GSSize count = MemHandleSize(neighbours) / static_cast<GSSize>(sizeof(ElementNeigRecord));
	for (GSSize i = count; i > 0 && !found; --i) {
		ElementNeigRecord record;
		std::memcpy(&record, *neighbours + (i - 1) * static_cast<GSSize>(sizeof record), sizeof record);
		ElementRove link(record, this);
		if (RovePassesFilter(link, filter)) {
			out = link;
			found = true;
		}
	}
	MemFreeHandle(neighbours);
	MemFreeHandle(info.region);
	return found;
}

// Elements

ElementMemoRecord* Drawing::GetElementMemo(const ElementRove& link, UInt32 mask)
{
	if (!link.IsOfOpenProject()) {
		lastError_ = OtherProjectError;
		return nullptr;
	}
	// The GUID first: resolving it may ask the link's own drawing, which makes that one current.
	const GS::Guid guid = link.GetGuid();
	if (!MakeCurrentFor())
		return nullptr;
	std::unique_ptr<ElementMemoRecord> memo(new ElementMemoRecord);
	std::memset(memo.get(), 0, sizeof *memo);
	lastError_ = HostApi::GetElementMemo(guid, memo.get(), mask == 0 ? allMemoParts : mask);
	if (lastError_ != NoError) {
		HostApi::DisposeElementMemo(memo.get());
		return nullptr;
	}
	return memo.release();
}

bool Drawing::RefreshRove(ElementRove& link, ElementHeadRecord* head)
{
	if (!link.IsOfOpenProject()) {
		lastError_ = OtherProjectError;
		return false;
	}
	// Read where the element lives: its index here names another element.
	Drawing* home = HomeOf(link);
	if (home != this) {
		const bool done = home->RefreshRove(link, head);
		lastError_ = home->GetLastError();
		return done;
	}
	std::unique_ptr<ElementRecord> record(RecordToRead(link));
	// After the link's index is resolved: that may have made another database current.
	if (!MakeCurrentFor())
		return false;
	lastError_ = HostApi::GetElement(record.get());
	if (lastError_ != NoError)
		return false;
	link = ElementRove(record->head, this);
	if (head != nullptr)
		std::memcpy(head, &record->head, sizeof *head);
	return true;
}

void Drawing::TakeHead(Element& element, const ElementRecord& record)
{
	std::memcpy(&element.GetHostRecord().head, &record.head, sizeof record.head);
	ElementRove link(element.GetRove());
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), record.head.guid, sizeof guid);
	link.SetGuid(guid, this);
	link.SetIndex(record.head.index);
	link.SetDrawing(this);
	element.SetRove(link);
}

bool Drawing::MakeCurrentFor()
{
	if (MakeCurrent())
		return true;
	lastError_ = NotCurrentError;
	return false;
}

bool Drawing::MayChange(const Element& element)
{
	if (element.IsOfOtherProject() || !element.GetRove().IsOfOpenProject()) {
		lastError_ = OtherProjectError;
		return false;
	}
	// The element's stamp is read where it lives: its index here names another element.
	Drawing* home = HomeOf(element.GetRove());
	if (home != this) {
		const bool may = home->MayChange(element);
		lastError_ = home->GetLastError();
		return may;
	}
	std::unique_ptr<ElementRecord> record(RecordToRead(element.GetRove()));
	if (!MakeCurrentFor())
		return false;
	const GSErrCode read = HostApi::GetElement(record.get());
	// Gone since the wrapper read it, or changed by anyone: a store would undo what was done.
	if (read == HostErrMissing || (read == NoError && record->head.stamp != element.GetStamp())) {
		lastError_ = StaleElementError;
		return false;
	}
	lastError_ = read;
	return read == NoError;
}

bool Drawing::Reread(Element& element)
{
	std::unique_ptr<ElementRecord> record(new ElementRecord);
	std::unique_ptr<ElementMemoRecord> memo(new ElementMemoRecord);
	std::memset(memo.get(), 0, sizeof *memo);
	if (!element.GetHostElement(*record, memo.get())) {
		HostApi::DisposeElementMemo(memo.get());
		return false;
	}
	// The store frees the memo's handles once the parts have read it.
	ElementMemoStore store(memo.get());
	element.TakeHostChange(*record, store);
	element.SetEditStamp(EditGenerations::Now());
	return true;
}

Drawing* Drawing::HomeOf(const ElementRove& link)
{
	// A link that names no element lives nowhere yet: it is made here.
	if (link.GetDatabase().IsNone() || (link.GetIndex() == 0 && !IsGuidSet(link.GetGuid())))
		return this;
	Drawing* home = link.GetDrawing();
	return home != nullptr ? home : this;
}

bool Drawing::StoreElement(Element& element, bool forceCreate)
{
	// A change sends the wrapper's whole record: one older than its element would undo the edits
	// made since. Asked before anything is built, as building may read the memo.
	if (!forceCreate && NamesElement(element.GetRove()) && !MayChange(element))
		return false;
	// A change of an element that lives in another drawing (one met through a proxy, say) is made
	// where it lives: made here it would be a copy, or overwrite whatever has its index here.
	if (!forceCreate) {
		Drawing* home = HomeOf(element.GetRove());
		if (home != this) {
			const bool done = home->StoreElement(element, false);
			lastError_ = home->GetLastError();
			return done;
		}
	}
	// The database is made current once the record and memo are built, right before the host
	// call: building them may read the memo through the element's own drawing.
	std::unique_ptr<ElementRecord> record(element.NewHostRecord());
	UInt32 memoMask = 0;
	ElementMemoRecord* memo = element.StoreMemo(memoMask);
	// A record without the memo flag whose wrapper wrote memo data would have the host drop the
	// data and answer success: refused instead.
	if (record == nullptr || (record->head.memoFlag != 0 && memo == nullptr) ||
		(record->head.memoFlag == 0 && CarriesData(memo))) {
		// Nothing is sent; what was built is freed.
		FreeMemo(memo);
		lastError_ = record == nullptr ? NoRecordError : MemoNotWrittenError;
		return false;
	}
	if (!MakeCurrentFor()) {
		FreeMemo(memo);
		return false;
	}
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), record->head.guid, sizeof guid);
	const bool names = record->head.index != 0 || guid != GS::Guid();
	bool created = false;
	if (!forceCreate && names && element.GetRove().GetDrawing() == this) {
		std::unique_ptr<ElementRecord> mask(new ElementRecord);
		std::memset(mask.get(), 0xFF, sizeof *mask);
		lastError_ = HostApi::ChangeElement(record.get(), mask.get(), memo, memoMask, true);
	} else {
		created = true;
		lastError_ = HostApi::CreateElement(record.get(), memo);
	}
	if (lastError_ == NoError) {
		// The host's head holds its new stamp: the wrapper is what the host now holds.
		TakeHead(element, *record);
		element.SetEditStamp(EditGenerations::Now());
	}
	FreeMemo(memo);
	if (lastError_ == NoError && created)
		element.TakeCreated();
	return lastError_ == NoError;
}

bool Drawing::ChangeElement(Element& element, const Element* source, const Element* mask)
{
	const Element& from = source != nullptr ? *source : element;
	if (NamesElement(from.GetRove()) && !MayChange(from))
		return false;
	// The element changed is the one the record names: where it lives is where it changes.
	Drawing* home = HomeOf(from.GetRove());
	if (home != this) {
		const bool done = home->ChangeElement(element, source, mask);
		lastError_ = home->GetLastError();
		return done;
	}
	// Made current right before the host call, as in StoreElement.
	std::unique_ptr<ElementRecord> record(from.NewHostRecord());
	UInt32 memoMask = 0;
	ElementMemoRecord* memo = const_cast<Element&>(from).StoreMemo(memoMask);
	if (record == nullptr || (record->head.memoFlag != 0 && memo == nullptr)) {
		FreeMemo(memo);
		lastError_ = record == nullptr ? NoRecordError : MemoNotWrittenError;
		return false;
	}
	const Int64 readStamp = from.GetStamp();
	std::unique_ptr<ElementRecord> maskRecord(mask != nullptr ? mask->NewHostRecord() : nullptr);
	if (!MakeCurrentFor()) {
		FreeMemo(memo);
		return false;
	}
	GSHandle heads = MemAllocHandle(sizeof(ElementHeadRecord));
	std::memcpy(*heads, &record->head, sizeof(ElementHeadRecord));
	lastError_ = HostApi::ChangeElementMore(heads, 1, record.get(), memo,
											maskRecord != nullptr ? maskRecord.get() : record.get());
	if (lastError_ == NoError)
		std::memcpy(&record->head, *heads, sizeof(ElementHeadRecord));
	MemFreeHandle(heads);
	FreeMemo(memo);
	if (lastError_ != NoError)
		return false;
	TakeHead(element, *record);
	// Only the wrapper whose record went is what the host now holds; given a source, the element
	// took the source's identity over data of its own, and keeps a stamp older than the element's.
	if (source == nullptr)
		element.SetEditStamp(EditGenerations::Now());
	else
		element.SetStamp(readStamp);
	if (element.GetTransformCount() > 0)
		return ApplyTransformations(element, nullptr);
	return true;
}

bool Drawing::ChangeElementHeader(Element& element, const Layer* layer, const Storey* storey, const GS::Guid* group)
{
	if (element.GetRove().GetDrawing() != this) {
		lastError_ = OtherDrawingError;
		return false;
	}
	if (layer == nullptr && storey == nullptr && group == nullptr)
		return true;
	// Written into a wrapper older than its element, the header would make it look current.
	if (!MayChange(element))
		return false;
	if (!MakeCurrentFor())
		return false;
	std::unique_ptr<ElementRecord> mask(new ElementRecord);
	std::memset(mask.get(), 0, sizeof *mask);
	ElementHeadRecord& head = element.GetHostRecord().head;
	// Every byte of a given field is marked: a host that reads the mask byte by byte then takes the
	// whole field, one that reads a field's first byte sees the same.
	auto* maskBytes = reinterpret_cast<UInt8*>(mask.get());
	if (layer != nullptr) {
		head.layer = layer->GetIndex();
		std::memset(maskBytes + offsetof(ElementHeadRecord, layer), 0xFF, sizeof head.layer);
	}
	if (storey != nullptr) {
		head.storey = storey->GetIndex();
		std::memset(maskBytes + offsetof(ElementHeadRecord, storey), 0xFF, sizeof head.storey);
	}
	if (group != nullptr) {
		std::memcpy(head.groupGuid, static_cast<const void*>(group), sizeof head.groupGuid);
		std::memset(maskBytes + offsetof(ElementHeadRecord, groupGuid), 0xFF, sizeof head.groupGuid);
	}
	std::unique_ptr<ElementRecord> record(element.NewHostRecord());
	// The record may have brought its polygon in line with a memo read through another database.
	if (!MakeCurrentFor())
		return false;
	GSHandle heads = MemAllocHandle(sizeof(ElementHeadRecord));
	std::memcpy(*heads, &record->head, sizeof(ElementHeadRecord));
	lastError_ = HostApi::ChangeElementMore(heads, 1, record.get(), nullptr, mask.get());
	if (lastError_ == NoError)
		std::memcpy(&record->head, *heads, sizeof(ElementHeadRecord));
	MemFreeHandle(heads);
	if (lastError_ != NoError)
		return false;
	TakeHead(element, *record);
	element.SetEditStamp(EditGenerations::Now());
	return true;
}

bool Drawing::TransformElement(ElementRove& link, const Transformation& transformation)
{
	if (!link.IsOfOpenProject()) {
		lastError_ = OtherProjectError;
		return false;
	}
	Drawing* home = HomeOf(link);
	if (home != this) {
		const bool done = home->TransformElement(link, transformation);
		lastError_ = home->GetLastError();
		return done;
	}
	ElementNeigRecord neig;
	std::memset(&neig, 0, sizeof neig);
	link.GetNeig(neig, false);
	if (!MakeCurrentFor())
		return false;
	GSHandle neighbours = MemAllocHandle(sizeof neig);
	std::memcpy(*neighbours, &neig, sizeof neig);
	lastError_ = HostApi::EditElements(neighbours, 1, &transformation.GetRecord());
	if (lastError_ == NoError) {
		// The element the host leaves (it may replace the element).
		std::memcpy(&neig, *neighbours, sizeof neig);
		link = ElementRove(neig, this);
	}
	MemFreeHandle(neighbours);
	return lastError_ == NoError;
}

bool Drawing::ApplyTransformations(Element& element, const Transformation* transformation)
{
	if (element.IsOfOtherProject() || !element.GetRove().IsOfOpenProject()) {
		lastError_ = OtherProjectError;
		return false;
	}
	// Edited where the element lives: bound to this drawing, its index would name another element.
	Drawing* home = HomeOf(element.GetRove());
	if (home != this) {
		const bool done = home->ApplyTransformations(element, transformation);
		lastError_ = home->GetLastError();
		return done;
	}
	ElementRove link(element.GetRove());
	link.SetDrawing(this);
	bool result = true;
	bool applied = false;
	if (transformation != nullptr) {
		result = TransformElement(link, *transformation);
		applied = result;
	} else {
		while (element.GetTransformCount() > 0) {
			std::unique_ptr<Transformation> next(element.RemoveTransform());
			if (next == nullptr)
				break;
			result = TransformElement(link, *next);
			if (!result)
				break;
			applied = true;
		}
	}
	if (result) {
		element.SetRove(link);
		// The host moved what the wrapper holds: read again, its next store sends the moved
		// element. When it cannot be read the wrapper stays older than its element, and a store
		// of it is refused instead of moving the element back.
		if (applied)
			Reread(element);
	}
	return result;
}

bool Drawing::DeleteElement(const ElementRove& link)
{
	if (!link.IsOfOpenProject()) {
		lastError_ = OtherProjectError;
		return false;
	}
	// Another drawing's element is deleted where it lives: its index here names another element.
	Drawing* home = HomeOf(link);
	if (home != this) {
		const bool done = home->DeleteElement(link);
		lastError_ = home->GetLastError();
		return done;
	}
	ElementHeadRecord head;
	std::memset(&head, 0, sizeof head);
	// The head first: resolving the link's index may make its own drawing current.
	link.MakeElemHead(head, false);
	if (!MakeCurrentFor())
		return false;
	GSHandle heads = MemAllocHandle(sizeof head);
	std::memcpy(*heads, &head, sizeof head);
	lastError_ = HostApi::DeleteElements(heads, 1);
	MemFreeHandle(heads);
	return lastError_ == NoError;
}

std::vector<Drawing::Share> Drawing::SplitByHome(const ElemRefList& list)
{
	std::vector<Share> shares;
	for (UInt32 i = 0; i < list.GetCount(); ++i) {
		Drawing* home = this;
		if (list[i] != nullptr) {
			// A link met through a proxy sends the proxy's head, and the proxy lives in its drawing.
			Drawing* proxyHome = list[i]->GetSecondDrawing();
			home = list[i]->GetOwnerType().typeID == ElementRove::ProxyType && proxyHome != nullptr ? proxyHome
																							   : HomeOf(*list[i]);
		}
		auto found = std::find_if(shares.begin(), shares.end(), [home](const Share& share) { return share.home == home; });
		if (found == shares.end())
			found = shares.insert(shares.end(), Share{home, {}});
		found->positions.push_back(i);
	}
	return shares;
}

namespace {

// A new handle of the heads at the positions, in their order.
GSHandle HeadsAt(GSConstHandle heads, const std::vector<UInt32>& positions)
{
	GSHandle part = MemAllocHandle(static_cast<GSSize>(positions.size() * sizeof(ElementHeadRecord)));
	if (part == nullptr)
		throw std::bad_alloc();
	for (std::size_t i = 0; i < positions.size(); ++i)
		std::memcpy(*part + i * sizeof(ElementHeadRecord), *heads + positions[i] * sizeof(ElementHeadRecord),
					sizeof(ElementHeadRecord));
	return part;
}

}  // namespace

bool Drawing::DeleteElements(const ElementCollection& collection)
{
	if (!MakeCurrentFor())
		return false;
	std::unique_ptr<ElemRefList> list(collection.NewRefList());
	lastError_ = NoError;
	if (list == nullptr || list->GetCount() == 0)
		return true;
	if (AnyOfOtherProject(*list)) {
		lastError_ = OtherProjectError;
		return false;
	}
	GSHandle heads = list->ToHeadHandle(true);
	// Each element is deleted in the drawing where it lives: sent here, another drawing's head would
	// name whatever element has its index here. The first failure is the last error.
	for (const Share& share : SplitByHome(*list)) {
		GSHandle part = HeadsAt(heads, share.positions);
		// Made current after the heads: resolving a link's index may make its own drawing current.
		GSErrCode answer = NotCurrentError;
		if (share.home->MakeCurrent()) {
			const Int32 count = static_cast<Int32>(share.positions.size());
			answer = HostApi::DeleteElements(part, count);
			// A host may refuse a whole list for one head that names no element: each is sent
			// alone then, so the rest go whatever the host does with the list, and the first
			// refusal is the reason.
			if (answer != NoError && count > 1) {
				answer = NoError;
				for (Int32 i = 0; i < count; ++i) {
					GSHandle one = HeadsAt(part, std::vector<UInt32>(1, static_cast<UInt32>(i)));
					const GSErrCode alone = HostApi::DeleteElements(one, 1);
					MemFreeHandle(one);
					if (answer == NoError)
						answer = alone;
				}
			}
		}
		MemFreeHandle(part);
		if (lastError_ == NoError)
			lastError_ = answer;
	}
	MemFreeHandle(heads);
	return lastError_ == NoError;
}

bool Drawing::ElementToolOperation(UInt32 code, const ElementCollection& collection)
{
	if (!MakeCurrentFor())
		return false;
	std::unique_ptr<ElemRefList> list(collection.NewRefList());
	if (list == nullptr || list->GetCount() == 0)
		return true;
	if (AnyOfOtherProject(*list)) {
		lastError_ = OtherProjectError;
		return false;
	}
	const std::vector<Share> shares = SplitByHome(*list);
	// One group is of one drawing.
	if (code == FourCharCode("GRUP") && shares.size() > 1) {
		lastError_ = ManyDrawingsError;
		return false;
	}
	GSHandle heads = list->ToHeadHandle(true);
	const Int32 count = static_cast<Int32>(list->GetCount());
	// Each element is handled in the drawing where it lives, drawing by drawing in list order.
	lastError_ = NoError;
	for (const Share& share : shares) {
		GSHandle part = HeadsAt(heads, share.positions);
		if (!share.home->MakeCurrent()) {
			lastError_ = NotCurrentError;
		} else {
			lastError_ = HostApi::Tool(part, static_cast<Int32>(share.positions.size()), code, nullptr);
			for (std::size_t i = 0; lastError_ == NoError && i < share.positions.size(); ++i)
				std::memcpy(*heads + share.positions[i] * sizeof(ElementHeadRecord),
							*part + i * sizeof(ElementHeadRecord), sizeof(ElementHeadRecord));
		}
		MemFreeHandle(part);
		if (lastError_ != NoError)
			break;
	}
	if (lastError_ == NoError)
		const_cast<ElementCollection&>(collection).UpdateFromHeads(heads, count);
	MemFreeHandle(heads);
	return lastError_ == NoError;
}

bool Drawing::Group(const ElementCollection& collection)
{
	return ElementToolOperation(FourCharCode("GRUP"), collection);
}

bool Drawing::Ungroup(const ElementCollection& collection)
{
	return ElementToolOperation(FourCharCode("UGRP"), collection);
}

bool Drawing::Lock(const ElementCollection& collection)
{
	return ElementToolOperation(FourCharCode("LOCK"), collection);
}

bool Drawing::Unlock(const ElementCollection& collection)
{
	return ElementToolOperation(FourCharCode("ULCK"), collection);
}

bool Drawing::ToolOFR1(const ElementCollection& collection)
{
	return ElementToolOperation(FourCharCode("OFR1"), collection);
}

bool Drawing::ToolOFR0(const ElementCollection& collection)
{
	return ElementToolOperation(FourCharCode("OFR0"), collection);
}

bool Drawing::ToolOBA1(const ElementCollection& collection)
{
	return ElementToolOperation(FourCharCode("OBA1"), collection);
}

bool Drawing::ToolOBA0(const ElementCollection& collection)
{
	return ElementToolOperation(FourCharCode("OBA0"), collection);
}

namespace {

bool ApplyHeads(Drawing& drawing, UInt32 selector, const ElemRefList& list)
{
	bool all = true;
	for (const ElementRove* link : list) {
		// A link of a project closed since names no element of this one.
		if (!link->IsOfOpenProject()) {
			all = false;
			continue;
		}
		ElementHeadRecord head;
		std::memset(&head, 0, sizeof head);
		link->GetElemHead(head);
		// The head names its element in the drawing where it lives.
		Drawing* home = drawing.HomeOf(*link);
		if (!home->MakeCurrent() || HostApi::Database(selector, &head, nullptr) != NoError)
			all = false;
	}
	return all;
}

}  // namespace

bool Drawing::ApplyHDEE(const ElemRefList& list)
{
	return ApplyHeads(*this, FourCharCode("HDEE"), list);
}

bool Drawing::ApplyDRWE(const ElemRefList& list)
{
	return ApplyHeads(*this, FourCharCode("DRWE"), list);
}

// The database itself

String Drawing::GetName()
{
	if (!MakeCurrent())
		return String();
	std::unique_ptr<DatabaseInfoRecord> record(new DatabaseInfoRecord);
	FillInfo(*record, *this);
	if (HostApi::Database(FourCharCode("GDBI"), record.get(), nullptr) != NoError)
		return String();
	return UnicodeField(record->name);
}

String Drawing::GetTitle()
{
	if (!MakeCurrent())
		return String();
	std::unique_ptr<DatabaseInfoRecord> record(new DatabaseInfoRecord);
	FillInfo(*record, *this);
	if (HostApi::Database(FourCharCode("GDBI"), record.get(), nullptr) != NoError)
		return String();
	return UnicodeField(record->title);
}

void Drawing::ZoomToBox(const Cube& box)
{
	if (!MakeCurrent())
		return;
	Cube normal(box);
	normal.Normalise();
	HostBox2D zoom{normal.Min().GetX(), normal.Min().GetY(), normal.Max().GetX(), normal.Max().GetY()};
	HostApi::Automation(FourCharCode("ZOOM"), &zoom, nullptr);
}

void Drawing::ZoomToPoints(const CadPoint& first, const CadPoint& second)
{
	if (!MakeCurrent())
		return;
	HostBox2D zoom{first.GetX(), first.GetY(), second.GetX(), second.GetY()};
	HostApi::Automation(FourCharCode("ZOOM"), &zoom, nullptr);
}

GSErrCode Drawing::ZoomToFit()
{
	if (!MakeCurrent())
		return HostErrMissing;
	return HostApi::Automation(FourCharCode("DOOM"), nullptr, nullptr);
}

Cube* Drawing::GetExtent(bool whole)
{
	HostBox2D box{0.0, 0.0, 0.0, 0.0};
	if (DatabaseCall(FourCharCode(whole ? "GEX2" : "GZOM"), &box, nullptr) != NoError)
		return nullptr;
	return new Cube(box);
}

double Drawing::GetScale()
{
	double scale = 0.0;
	if (DatabaseCall(FourCharCode("GSCL"), &scale, nullptr) != NoError)
		return 0.0;
	return scale;
}

double Drawing::GetPixelSize()
{
	ScreenPointRecord pixel{0, 0};
	HostCoord2D first{0.0, 0.0}, second{0.0, 0.0};
	if (HostApi::Database(FourCharCode("PTOC"), &pixel, &first) != NoError)
		return 0.0;
	pixel.v = 100;
	if (HostApi::Database(FourCharCode("PTOC"), &pixel, &second) != NoError)
		return 0.0;
	return std::hypot(second.x - first.x, second.y - first.y) / 100.0;
}

GSErrCode Drawing::Redraw()
{
	return DatabaseCall(FourCharCode("DRDB"), nullptr, nullptr);
}

GSErrCode Drawing::Rebuild(Int32 value)
{
	if (!MakeCurrent())
		return HostErrMissing;
	RebuildRecord record{value, 0};
	return HostApi::Automation(FourCharCode("RBLD"), &record, nullptr);
}

GSErrCode Drawing::RebuildDatabase()
{
	return DatabaseCall(FourCharCode("RBDB"), nullptr, nullptr);
}

// Iterators

Drawing::iterator Drawing::begin(bool storeOnRelease, const Filter& filter, IterationObserver* observer)
{
	std::unique_ptr<Filter> own(filter.Clone());
	ElementRove link(0, filter.typeKey.typeID == 0 ? element_id(1, 0) : filter.typeKey, nullptr);
	Element* first = StepElement(link, true, *own);
	return iterator(first, own.release(), storeOnRelease, observer);
}

Drawing::iterator Drawing::end()
{
	return iterator();
}

Drawing::reverse_iterator Drawing::rbegin(const Filter& filter)
{
	std::unique_ptr<Filter> own(filter.Clone());
	ElementRove link(CountElements(AnyTypeKey, false, false),
					 filter.typeKey.typeID == 0 ? element_id(45, 0) : filter.typeKey, nullptr);
	Element* first = StepElement(link, false, *own);
	return reverse_iterator(first, own.release(), true);
}

Drawing::reverse_iterator Drawing::rend()
{
	return reverse_iterator();
}

Drawing::const_iterator Drawing::cbegin(const Filter& filter)
{
	std::unique_ptr<Filter> own(filter.Clone());
	ElementRove link(0, filter.typeKey.typeID == 0 ? element_id(1, 0) : filter.typeKey, nullptr);
	Element* first = StepElement(link, true, *own);
	return const_iterator(first, own.release());
}

Drawing::const_iterator Drawing::cend()
{
	return const_iterator();
}

}  // namespace morvanix
