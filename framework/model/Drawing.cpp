/*
 * Ties a drawing to the host database it stands for. The element queries first make that database
 * current through the project, then call the host and copy the answer out of its raw records.
 * Library and specification are borrowed from the project, so a drawing without a project gives
 * null for both and empty results for the queries.
 */
#include "framework/model/Drawing.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/core/memory/Memory.h"
#include "framework/model/ElemRefList.h"
#include "framework/model/Element.h"
#include "framework/model/ElementMemoStore.h"
#include "framework/model/ElementRove.h"
#include "framework/model/Project.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/Guid.h"

namespace morvanix {

// Both bytes are 0, so IsEmpty() holds for this key.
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

Drawing::Drawing(Project* project, Int32 databaseType, Int16 index, Int32 id)
	: project_(project), databaseType_(databaseType)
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
	// Cleared so that the destructor or a second reset does not delete the list again.
	selection_ = nullptr;
}

String Drawing::GetName() const
{
	return String();
}

String Drawing::GetTypeName() const
{
	return String("Drawing");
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
	// An answer shorter than one record counts as not found: the result is 0, and type and word
	// keep the caller's values.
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
	if (!MakeCurrent())
		return GS::Guid();
	ElementRecord record;
	// Zeroed first, so the type and index set below are the only fields that name the element.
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

}  // namespace morvanix
