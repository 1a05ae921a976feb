// The Drawing's element lookups and walks: the filter, counting, stepping from index to index and
// across types, turning an index into a wrapper, the cached selection, proxies and linked elements.
#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/core/memory/Memory.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/elements/GuidOperations.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// The highest type id that an any-type count or walk visits; both begin at 1, because 0 is the
// any-type key.
constexpr UInt8 LastType = 45;

bool IsAnyType(element_id type)
{
	return type.typeID == 0;
}

// Copied byte by byte: the byte array of a host record need not be aligned as a GUID must be.
GS::Guid GuidOfBytes(const UInt8* bytes)
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof guid);
	return guid;
}

// The host holds an add-on data block for the link's element.
bool HasAddOnData(const ElementRove& link)
{
	ElementHeadRecord head;
	link.MakeElemHead(head, false);
	ElementUserDataRecord record;
	std::memset(&record, 0, sizeof record);
	if (HostApi::GetElementUserData(&head, &record, 0) != NoError)
		return false;
	// Noted before the handle is freed, since the pointer says nothing afterwards.
	const bool has = record.dataHandle != nullptr;
	MemFreeHandle(record.dataHandle);
	return has;
}

// Whatever store LoadMemo leaves in the pointer is deleted here, whether loading returns or
// throws; the exception itself goes on to the caller.
void LoadAllMemoParts(Element& element)
{
	ElementMemoStore* store = nullptr;
	try {
		element.LoadMemo(allMemoParts, store);
	} catch (...) {
		delete store;
		throw;
	}
	delete store;
}

}  // namespace

// Filter

Drawing::Filter::Filter(UInt32 hostFlags, element_id typeKey, bool selectedOnly, bool resume, bool withAddOnData)
	: hostFlags(hostFlags), typeKey(typeKey), resume(resume), selectedOnly(selectedOnly), withAddOnData(withAddOnData)
{
}

// Host flags of 0 make RovePassesFilter skip the host's test; GetElement still asks the host, with
// 0.
Drawing::Filter::Filter(element_id typeKey, bool selectedOnly, bool resume, bool withAddOnData)
	: Filter(0, typeKey, selectedOnly, resume, withAddOnData)
{
}

Drawing::Filter::Filter(bool selectedOnly, bool withAddOnData) : Filter(0, AnyTypeKey, selectedOnly, false, withAddOnData)
{
}

// GetElement asks this once the wrapper exists but before it loads the memo parts, so an answer
// must not depend on them.
bool Drawing::Filter::Accept(const Element&) const
{
	return true;
}

// The cheap type test comes first and the add-on data question, which fetches a handle from the
// host, last. Neither the selection nor Accept is looked at here; GetElement covers both.
bool Drawing::RovePassesFilter(const ElementRove& link, const Filter& filter)
{
	const element_id type = link.GetTypeID();
	if (!IsAnyType(filter.typeKey) && !filter.typeKey.Matches(type))
		return false;
	if (filter.hostFlags != 0 && !HostApi::FilterElement(type.typeID, link.GetIndex(), filter.hostFlags, link.GetVariation()))
		return false;
	return !filter.withAddOnData || HasAddOnData(link);
}

// Counting

Int32 Drawing::CountElements(element_id typeKey, bool selectedOnly, bool passingOnly)
{
	// The host counts in its current database, so without this the number would be another
	// drawing's.
	if (!MakeCurrent())
		return 0;
	// Counting needs no order, so the cached selection is left unsorted. passingOnly has no effect
	// on this branch.
	if (selectedOnly) {
		LoadSelection(false);
		if (IsAnyType(typeKey))
			return static_cast<Int32>(selection_->GetCount());
		Int32 count = 0;
		for (const ElementRove* link : *selection_) {
			if (typeKey.Matches(link->GetTypeID()))
				++count;
		}
		return count;
	}
	// The any-type key gives the range 1 to 45, any other key just its own type: a key of type 33
	// runs from 33 to 33.
	const UInt8 first = IsAnyType(typeKey) ? 1 : typeKey.typeID;
	const UInt8 last = IsAnyType(typeKey) ? LastType : typeKey.typeID;
	Int32 total = 0;
	for (Int32 type = first; type <= last; ++type) {
		Int32 count = 0;
		// A type the host cannot count adds nothing, and the other types are still counted.
		if (HostApi::GetElementCount(type, &count) != NoError)
			continue;
		if (!passingOnly) {
			total += count;
			continue;
		}
		// Host indexes start at 1, so the count itself is the last valid index.
		for (Int32 index = 1; index <= count; ++index) {
			if (HostApi::FilterElement(type, index, 0, 0))
				++total;
		}
	}
	return total;
}

// Stepping

bool Drawing::NextKindType(ElementRove&)
{
	// A plain drawing knows no further type, so a walk bound to one type ends here even when the
	// filter crosses types. InteriorElevation overrides this.
	return false;
}

// A typed filter overrules the type of the start link while the index stays: a link at index 0
// with a filter of type 33 makes the forward walk begin at element 1 of type 33.
void Drawing::MakeStepRove(ElementRove& out, const ElementRove& link, const Filter& filter)
{
	out = link;
	if (!IsAnyType(filter.typeKey))
		out.SetTypeID(filter.typeKey);
}

// Moves the link to the nearest element in the given direction that GetElement accepts and returns
// a new wrapper, which the caller owns. At the end of the walk it returns null and leaves the link
// as it was.
Element* Drawing::StepElement(ElementRove& link, bool forward, Filter& filter)
{
	// A link without a drawing is this drawing's; one re-targeted from a proxy steps on in the
	// proxy's drawing, else a cut plane's walk would go on in the plan.
	const bool fromProxy =
		link.GetOwnerType().typeID == ElementRove::ProxyType && !link.GetOwnerDatabase().IsNone();
	if (fromProxy || !link.GetDatabase().IsNone()) {
		Drawing* other = fromProxy ? link.GetSecondDrawing() : link.GetDrawing();
		// The other drawing works out the same owner from the link and finds itself, so the
		// hand-over happens once.
		if (other != nullptr && other != this)
			return other->StepElement(link, forward, filter);
	}
	if (!MakeCurrent())
		return nullptr;
	ElementRove step;
	MakeStepRove(step, link, filter);
	// The walk moves by index; a GUID left from the start would answer for index 0 below.
	step.SetGuid(GS::Guid(), this);
	if (filter.selectedOnly)
		LoadSelection(false);
	// Indexes are bounded by the host's count of the type, also for a selected-only walk: the
	// selected elements of a type may lie anywhere below it.
	auto bound = [this](const ElementRove& at) { return CountElements(at.GetTypeID(), false, false); };
	// A resumed forward walk reuses the count noted at its last hit and saves a host question.
	// That count belongs to the type of that hit, so such a filter has to go on from the link it
	// last returned.
	Int32 count = forward && filter.resume && filter.cursor != 0 ? filter.cursor : bound(step);
	for (;;) {
		if (forward) {
			step.SetIndex(step.GetIndex() + 1);
			// A loop, as types without elements are passed over. From index 5 of 5 in type 3 the
			// step is 6; type 4 with a count of 0 fails at index 1, and type 5 with a count of 2
			// stops the loop at index 1.
			while (step.GetIndex() > count) {
				if (IsAnyType(step.GetTypeID()))
					return nullptr;
				if (!IsAnyType(filter.typeKey)) {
					// The index that NextKindType leaves is taken as it is; only the bound is
					// renewed below.
					if (!filter.crossTypes || !NextKindType(step))
						return nullptr;
				} else {
					// Past type 45 the walk wraps to the any-type key, where it ends.
					if (step.GetTypeID().typeID >= LastType)
						return nullptr;
					const UInt8 next = step.GetTypeID().typeID + 1;
					step.SetTypeID(element_id(next, 0));
					step.SetNeigID(0);
					// This turn's increment is already spent, so the new type starts directly at
					// its first element.
					step.SetIndex(1);
				}
				count = bound(step);
			}
		} else {
			step.SetIndex(step.GetIndex() - 1);
			// An empty type sets the index to 0 and the loop goes on to the type before. From
			// index 1 of type 5, with type 4 empty and 7 elements in type 3, the step lands on
			// index 7 of type 3.
			while (step.GetIndex() <= 0) {
				if (IsAnyType(step.GetTypeID()))
					return nullptr;
				if (!IsAnyType(filter.typeKey)) {
					if (!filter.crossTypes || !NextKindType(step))
						return nullptr;
					count = bound(step);
				} else {
					if (step.GetTypeID().typeID <= 1)
						return nullptr;
					const UInt8 previous = step.GetTypeID().typeID - 1;
					step.SetTypeID(element_id(previous, 0));
					step.SetNeigID(0);
					count = bound(step);
					step.SetIndex(count);
				}
			}
		}
		// The bound of an untyped link is the total over all types, so its index can pass the
		// loops above although it names no element.
		if (IsAnyType(step.GetTypeID()))
			return nullptr;
		// A rejected index just leads to the next turn. GetElement resolves a proxy in a copy, so
		// the step keeps its place in the walk and the next call can go on from it.
		if (Element* element = GetElement(step, &filter)) {
			filter.cursor = count;
			link = step;
			return element;
		}
	}
}

// Turns a link into a new wrapper owned by the caller, or null when the link cannot be resolved,
// the filter rejects it or the host does not return the element. With a selected-only filter the
// link is replaced by its equal from the selection.
Element* Drawing::GetElement(ElementRove& link, const Filter* filter)
{
	if (filter != nullptr && filter->selectedOnly) {
		// The binary search below needs the list sorted by the same comparison.
		LoadSelection(true);
		ElementRove* const* begin = selection_->begin();
		ElementRove* const* end = selection_->end();
		ElementRove* const* found =
			std::lower_bound(begin, end, &link, [](const ElementRove* a, const ElementRove* b) { return *a < *b; });
		// The search yields the first entry not less than the link; if the link is less than that
		// entry, it is not selected.
		if (found == end || link < **found)
			return nullptr;
		link = **found;
	}
	// A copy, because following a proxy rewrites type, index and drawing, and the caller's link
	// must keep its own.
	ElementRove resolved(link);
	const bool resolvedOk = ResolveRove(resolved, this, filter != nullptr && filter->crossTypes);
	if (project_ == nullptr || project_->GetCurrentDatabase() == nullptr || !resolvedOk)
		return nullptr;
	const element_id type = resolved.GetTypeID();
	// Tested after resolving: with crossTypes set, a proxy is judged by the type of its target.
	if (filter != nullptr && !IsAnyType(filter->typeKey) && !filter->typeKey.Matches(type))
		return nullptr;
	if (!HostApi::FilterElement(type.typeID, resolved.GetIndex(), filter != nullptr ? filter->hostFlags : 0,
								resolved.GetVariation()))
		return nullptr;
	if (filter != nullptr && filter->withAddOnData && !HasAddOnData(resolved))
		return nullptr;
	ElementRecord record;
	std::memset(&record, 0, sizeof record);
	record.head.typeID = type.typeID;
	record.head.index = resolved.GetIndex();
	// With the GUID the link holds, the index reads its element only: not another that took it since.
	ElementHeadRecord held;
	resolved.GetElemHeadPart(held);
	std::memcpy(record.head.guid, held.guid, sizeof held.guid);
	if (HostApi::GetElement(&record) != NoError)
		return nullptr;
	// The record names the element; the resolved link keeps what it knows of a proxy.
	ElementRove made(record.head, resolved.GetDrawing());
	made.SetOwnerType(resolved.GetOwnerType());
	made.SetOwnerIndex(resolved.GetOwnerIndex());
	made.SetOwnerGuid(resolved.GetOwnerGuid());
	made.SetOwnerDatabase(resolved.GetOwnerDatabase());
	// Held by the smart pointer until the end, so a rejection or an exception from the memo load
	// deletes the wrapper.
	std::unique_ptr<Element> element(CreateWrapper(record, made));
	if (element == nullptr)
		return nullptr;
	if (filter != nullptr && !filter->Accept(*element))
		return nullptr;
	if (!IsMemoDeferred())
		LoadAllMemoParts(*element);
	return element.release();
}

// Asks by GUID first and falls back to reading by type and index, without a filter. The caller
// owns the result. Proxies are not followed, so a proxy's link yields the proxy element.
Element* Drawing::FindElement(const ElementRove& link)
{
	if (!link.IsOfOpenProject()) {
		lastError_ = OtherProjectError;
		return nullptr;
	}
	// Without our database current the index fallback below would read another database's element.
	if (!MakeCurrent())
		return nullptr;
	ElementRove resolved(link);
	if (ResolveRove(resolved, this, false)) {
		GS::Guid guid = resolved.GetGuid();
		if (IsGuidSet(guid)) {
			ElementRecord record;
			std::memset(&record, 0, sizeof record);
			if (HostApi::Database(FourCharCode("GEFA"), &guid, &record) == NoError) {
				std::unique_ptr<Element> element(CreateWrapper(record, ElementRove(record.head, resolved.GetDrawing())));
				if (element != nullptr) {
					if (!IsMemoDeferred() && !Element::creatingFromMemo)
						LoadAllMemoParts(*element);
					return element.release();
				}
			}
		}
	}
	// Starts again from the link as given, not from the resolved copy, whose owner fields have
	// been rewritten.
	ElementRove copy(link);
	return GetElement(copy, nullptr);
}

// Selection

void Drawing::ResolveSelectionIndexes()
{
	// One host question for the whole selection instead of one per link; each link takes what the
	// host answers for its GUID exactly as resolving it alone would, an index of 0 when nothing.
	const UInt32 count = selection_->GetCount();
	if (count == 0 || !MakeCurrent())
		return;
	// The GUIDs lie in selection order, so entry i of the answer belongs to link i.
	GSHandle guids = MemAllocHandle(static_cast<GSSize>(count * sizeof(GS::Guid)));
	GSHandle answer = nullptr;
	for (UInt32 i = 0; i < count; ++i) {
		const GS::Guid& guid = (*selection_)[i]->GetGuid();
		std::memcpy(*guids + i * sizeof guid, static_cast<const void*>(&guid), sizeof guid);
	}
	if (HostApi::Database(FourCharCode("GIDH"), &guids, &answer) == NoError) {
		const GSSize answered = MemHandleSize(answer) / static_cast<GSSize>(sizeof(ElementIdsRecord));
		// An answer shorter than the selection updates only its own part: with 5 links and 3
		// entries, links 3 and 4 keep what they had.
		for (UInt32 i = 0; i < count && static_cast<GSSize>(i) < answered; ++i) {
			ElementIdsRecord entry;
			std::memcpy(&entry, *answer + i * sizeof entry, sizeof entry);
			ElementRove& link = *(*selection_)[i];
			link.SetTypeID(element_id(entry.typeID));
			link.SetVariation(entry.variation);
			link.SetIndex(entry.index);
		}
	}
	MemFreeHandle(answer);
	MemFreeHandle(guids);
}

// Reads the selection from the host once and keeps it. A failed read leaves an empty list, which
// counts as loaded while it exists. Sorting waits until a caller needs it.
void Drawing::LoadSelection(bool sorted)
{
	if (selection_ == nullptr) {
		selection_ = new ElemRefList(1000);
		selectionUnsorted_ = true;
		if (!MakeCurrent())
			return;
		SelectionInfoRecord info;
		std::memset(&info, 0, sizeof info);
		GSHandle neighbours = nullptr;
		if (HostApi::GetSelection(&info, &neighbours) == NoError) {
			try {
				const GSSize count = MemHandleSize(neighbours) / static_cast<GSSize>(sizeof(ElementNeigRecord));
				for (GSSize i = 0; i < count; ++i) {
					ElementNeigRecord record;
					std::memcpy(&record, *neighbours + i * static_cast<GSSize>(sizeof record), sizeof record);
					ElementRove* link = new ElementRove(record, nullptr);
					link->SetDrawing(this);
					selection_->Append(link);
				}
				// Resolving rewrites type and index inside the links, so it has to come before any
				// sorting.
				ResolveSelectionIndexes();
			} catch (...) {
				MemFreeHandle(neighbours);
				MemFreeHandle(info.region);
				throw;
			}
		}
		MemFreeHandle(neighbours);
		MemFreeHandle(info.region);
	}
	if (sorted && selectionUnsorted_) {
		std::sort(selection_->begin(), selection_->end(),
				  [](const ElementRove* a, const ElementRove* b) { return *a < *b; });
		selectionUnsorted_ = false;
	}
}

// Proxies

bool Drawing::ResolveRove(ElementRove& link, Drawing* drawing, bool followProxy)
{
	if (link.GetDatabase().IsNone())
		link.SetDrawing(drawing);
	if (link.GetTypeID().typeID != ElementRove::ProxyType) {
		if (Drawing* own = link.GetDrawing())
			own->MakeCurrent();
		link.SetOwnerType(AnyTypeKey);
		link.SetOwnerIndex(0);
		link.SetOwnerDatabase(DatabaseRef());
		return true;
	}
	if (drawing == nullptr || !drawing->MakeCurrent())
		return false;
	ElementRecord record;
	std::memset(&record, 0, sizeof record);
	record.head.typeID = ElementRove::ProxyType;
	record.head.index = link.GetIndex();
	ElementHeadRecord held;
	link.GetElemHeadPart(held);
	std::memcpy(record.head.guid, held.guid, sizeof held.guid);
	if (HostApi::GetElement(&record) != NoError)
		return false;
	const auto& proxy = reinterpret_cast<const ProxyElementRecord&>(record);
	const GS::Guid target = GuidOfBytes(proxy.targetGuid);
	if (!followProxy) {
		link.SetOwnerType(element_id(proxy.targetType, 0));
		link.SetOwnerGuid(target);
		link.SetOwnerDatabase(DatabaseRef());
		return true;
	}
	Drawing* plan = drawing->GetProject() != nullptr ? drawing->GetProject()->GetPlan() : nullptr;
	link.SetOwnerType(element_id(ElementRove::ProxyType, 0));
	// The proxy's index and drawing are noted before the lines below overwrite them with the
	// target's.
	link.SetOwnerIndex(static_cast<UInt32>(link.GetIndex()));
	link.SetSecondDrawing(drawing);
	link.SetTypeID(element_id(proxy.targetType, 0));
	link.SetOwnerGuid(GuidOfBytes(proxy.head.guid));
	link.SetGuid(target, plan);
	element_id type;
	UInt32 word = 0;
	// The proxy record gives only type and GUID of its target, so the plan looks up the index;
	// without a plan it is 0.
	link.SetIndex(plan != nullptr ? plan->GetElementIds(target, type, word) : 0);
	link.SetDrawing(plan);
	// The link now names an element of the plan, and the caller's next host questions are answered
	// from the current database.
	if (plan != nullptr)
		plan->MakeCurrent();
	return true;
}

// Links

void Drawing::GetLinkedElements(const ElementRove& link, ElemRefList& out)
{
	// The host answers for its current database: another one's links are no answer for ours. The
	// GUID is resolved first, as that may ask the link's own drawing.
	const GS::Guid guid = link.GetGuid();
	if (!MakeCurrentFor())
		return;
	GSHandle guids = nullptr;
	Int32 count = 0;
	// Failure and an element without links both append nothing; the last error tells them apart.
	lastError_ = HostApi::GetLinkedElements(guid, &guids, &count);
	if (lastError_ != NoError || count <= 0) {
		MemFreeHandle(guids);
		return;
	}
	GSHandle answer = nullptr;
	// One question fetches type and index for all GUIDs. An answer too short for the count is not
	// used, and the links are then made from the GUIDs alone.
	const bool identified = HostApi::Database(FourCharCode("GIDH"), &guids, &answer) == NoError &&
							MemHandleSize(answer) >= count * static_cast<GSSize>(sizeof(ElementIdsRecord));
	try {
		out.Reserve(out.GetCount() + static_cast<UInt32>(count));
		// The handle's real size limits the loop as well, in case the count promises more GUIDs
		// than it holds.
		for (Int32 i = 0; i < count && MemHandleSize(guids) >= (i + 1) * static_cast<GSSize>(sizeof(GS::Guid)); ++i) {
			const GS::Guid guid = GuidOfBytes(reinterpret_cast<const UInt8*>(*guids) + i * sizeof(GS::Guid));
			if (identified) {
				ElementIdsRecord entry;
				std::memcpy(&entry, *answer + i * static_cast<GSSize>(sizeof entry), sizeof entry);
				out.Append(new ElementRove(guid, entry.index, element_id(entry.typeID, 0), 0, this));
			} else {
				out.Append(new ElementRove(guid, this));
			}
		}
	} catch (...) {
		MemFreeHandle(answer);
		MemFreeHandle(guids);
		throw;
	}
	MemFreeHandle(answer);
	MemFreeHandle(guids);
}

}  // namespace morvanix
