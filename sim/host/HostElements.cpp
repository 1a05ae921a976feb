#include "sim/host/HostElements.h"

#include <cstring>
#include <string>

#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostStore.h"
#include "sim/host/SimHost.h"

namespace sim {

namespace {

bool SameGuid(const ElementHeadRecord& head, const GS::Guid& guid)
{
	return std::memcmp(head.guid, &guid, sizeof head.guid) == 0;
}

// Frees a field as the memory manager knows it; memory it does not know is not the host's.
void DisposeField(GSHandle& field)
{
	if (field == nullptr)
		return;
	if (BMTest::IsLiveHandle(field)) {
		BMKillHandle(&field);
	} else {
		GSPtr pointer = reinterpret_cast<GSPtr>(field);
		if (BMTest::IsLivePointer(pointer))
			BMKillPtr(&pointer);
	}
	field = nullptr;
}

GSErrCode GetElement(ElementHeadRecord* head)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetElement", head != nullptr ? std::to_string(head->typeID) + " " +
															   std::to_string(head->index)
														 : std::string("-"),
							  error);
	if (host == nullptr)
		return error;
	if (head == nullptr)
		return HostErrBadParameters;
	const HostElement* element = host->Store().Elements().Find(host->Store().Services().currentDatabase,
															   static_cast<UInt8>(head->typeID), head->index);
	if (element == nullptr)
		return HostErrMissing;
	*head = element->head;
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
	first(*memo);
	for (GSHandle& field : memo->fields)
		DisposeField(field);
	std::memset(memo, 0, sizeof *memo);
	return NoError;
}

GSErrCode DisposeElementMemo(ElementMemoRecord* memo)
{
	return DisposeMemo("DisposeElementMemo", memo, [](ElementMemoRecord& record) {
		// The pointer block of byte 124 holds four handles of its own.
		GSPtr block = reinterpret_cast<GSPtr>(record.fields[MemoField(124)]);
		if (block != nullptr && BMTest::IsLivePointer(block) &&
			BMGetPtrSize(block) >= static_cast<GSSize>(sizeof(ElementMemoBlock124))) {
			for (GSHandle& handle : reinterpret_cast<ElementMemoBlock124*>(block)->handles)
				DisposeField(handle);
		}
	});
}

GSErrCode DisposeHandleBlock(AttributeMemoRecord* memo)
{
	return DisposeMemo("DisposeHandleBlock", memo, [](AttributeMemoRecord&) {});
}

// 'GIDH': the identities of the GUIDs of a handle in the current database.
GSErrCode ElementIds(SimHost& host, void* first, void* second)
{
	auto* guids = static_cast<GSHandle*>(first);
	auto* out = static_cast<GSHandle*>(second);
	if (guids == nullptr || *guids == nullptr || out == nullptr || !BMTest::IsLiveHandle(*guids))
		return HostErrBadParameters;
	const GSSize size = BMGetHandleSize(*guids);
	if (size % static_cast<GSSize>(sizeof(GS::Guid)) != 0)
		return HostErrBadParameters;
	const GSSize count = size / static_cast<GSSize>(sizeof(GS::Guid));
	GSHandle answer = BMAllocateHandle(count * static_cast<GSSize>(sizeof(ElementIdsRecord)), BMFlagClear, 0);
	if (answer == nullptr)
		return BMErrMemoryFull;
	const HostDatabase& database = host.Store().Services().currentDatabase;
	for (GSSize i = 0; i < count; ++i) {
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), **guids + i * static_cast<GSSize>(sizeof guid), sizeof guid);
		ElementIdsRecord entry{};
		if (const HostElement* element = host.Store().Elements().Find(database, guid)) {
			entry.typeID = static_cast<UInt8>(element->head.typeID);
			entry.variation = element->head.variation;
			entry.index = element->head.index;
		}
		std::memcpy(*answer + i * static_cast<GSSize>(sizeof entry), &entry, sizeof entry);
	}
	*out = answer;
	return NoError;
}

}  // namespace

bool HostDatabaseLess::operator()(const HostDatabase& a, const HostDatabase& b) const
{
	if (a.type != b.type)
		return a.type < b.type;
	if (a.index != b.index)
		return a.index < b.index;
	return a.id < b.id;
}

Int32 HostElements::Add(const HostDatabase& database, UInt8 typeID, const GS::Guid& guid, UInt32 variation)
{
	std::vector<HostElement>& elements = byDatabase[database];
	Int32 index = 1;
	for (const HostElement& element : elements) {
		if (element.head.typeID == typeID && element.head.index >= index)
			index = element.head.index + 1;
	}
	HostElement element;
	element.head.typeID = typeID;
	element.head.variation = variation;
	element.head.index = index;
	std::memcpy(element.head.guid, static_cast<const void*>(&guid), sizeof element.head.guid);
	elements.push_back(element);
	return index;
}

const HostElement* HostElements::Find(const HostDatabase& database, const GS::Guid& guid) const
{
	auto found = byDatabase.find(database);
	if (found == byDatabase.end())
		return nullptr;
	for (const HostElement& element : found->second) {
		if (SameGuid(element.head, guid))
			return &element;
	}
	return nullptr;
}

const HostElement* HostElements::Find(const HostDatabase& database, UInt8 typeID, Int32 index) const
{
	auto found = byDatabase.find(database);
	if (found == byDatabase.end())
		return nullptr;
	for (const HostElement& element : found->second) {
		if (element.head.typeID == typeID && element.head.index == index)
			return &element;
	}
	return nullptr;
}

void InstallHostElements(HostFunctionTable& table)
{
	table.GetElement = &GetElement;
	table.DisposeElementMemo = &DisposeElementMemo;
	table.DisposeHandleBlock = &DisposeHandleBlock;
}

bool HostElementsDatabase(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error)
{
	if (selector != FourCharCode("GIDH"))
		return false;
	error = ElementIds(host, first, second);
	return true;
}

bool HostElementsGoodies(UInt32 selector, void* first, void* second, GSErrCode& error)
{
	if (selector != FourCharCode("NTOE"))
		return false;
	// Neighbour kinds and the element types they stand for.
	static const std::map<Int32, Int32> types = {
		{1, 1},   {5, 2},   {6, 3},   {10, 4},  {12, 5},  {13, 6},  {14, 7},  {15, 8},  {17, 9},
		{21, 10}, {27, 11}, {28, 12}, {29, 13}, {31, 14}, {32, 15}, {33, 16}, {34, 17}, {38, 18},
		{40, 19}, {44, 21}, {46, 22}, {48, 23}, {50, 24}, {51, 25}, {53, 26}, {55, 29}, {57, 31}};
	const auto* kind = static_cast<const Int32*>(first);
	auto* type = static_cast<Int32*>(second);
	auto found = kind != nullptr ? types.find(*kind) : types.end();
	if (type == nullptr || found == types.end()) {
		error = HostErrBadParameters;
		return true;
	}
	*type = found->second;
	error = NoError;
	return true;
}

}  // namespace sim
