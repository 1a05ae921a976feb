/*
 * Wraps a host record that stands in for an element of the floor plan, and finds that element
 * again through the type byte and GUID the record holds. Unlike the other elements here it has no
 * memo, so everything it knows is in the record.
 */
#include "framework/elements/drafting/ProxyElem.h"

#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/model/drawings/Drawing.h"

namespace morvanix {

using namespace drafting;

ProxyElem::ProxyElem() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadDefaults();
}

ProxyElem::ProxyElem(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

ProxyElem::ProxyElem(const ProxyElem& other) : Element(other), record(other.record) {}

ProxyElem::~ProxyElem() = default;

Element* ProxyElem::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<ProxyElem>(source, rove, TypeID);
}

GS::Guid ProxyElem::GetTargetGuid() const
{
	GS::Guid guid;
	// The record keeps the GUID as plain bytes, so they are copied into the object as they stand.
	std::memcpy(static_cast<void*>(&guid), ProxyRecord().targetGuid, sizeof guid);
	return guid;
}

Element* ProxyElem::GetTarget() const
{
	Drawing* plan = theHost.GetPlanDatabase();
	if (plan == nullptr)
		return nullptr;
	const UInt8 kind = ProxyRecord().targetType;
	element_id type(kind);
	UInt32 word = 0;
	// The lookup gives the element's index and fills word, and the link below needs both. Index 0
	// means the plan has no element of that type and GUID.
	const Int32 index = plan->GetElementIds(GetTargetGuid(), type, word);
	if (index == 0)
		return nullptr;
	const ElementRove link(index, element_id(kind, 0), plan, word);
	return plan->FindElement(link);
}

void ProxyElem::LoadDefaults()
{
	LoadHostRecord(*this, record, sizeof(ProxyElementRecord));
	record.head.memoFlag = 0;
	SetFrom(CadPoint());
}

ElementRecord* ProxyElem::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record);
}

ElementMemoRecord* ProxyElem::StoreMemo(UInt32& mask)
{
	// With no memo part there is nothing to hand out, so the mask is cleared and the result is
	// null.
	mask = 0;
	return nullptr;
}

}  // namespace morvanix
