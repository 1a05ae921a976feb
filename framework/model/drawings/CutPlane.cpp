/*
 * Relates the elements seen in a cut plane to the model elements behind them. Each proxy element
 * in the cut plane's database carries the GUID of its target, and ForEachProxy reads them all so
 * that AttachProxies and FindProxies can match them against a list in one pass. FindProxy and
 * FindReference instead walk a drawing with a filter and return a clone that the caller owns.
 */
#include "framework/model/drawings/CutPlane.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "framework/elements/drafting/CutPlaneReference.h"
#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/ProxyStepping.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

struct GuidHash {
	std::size_t operator()(const GS::Guid& guid) const
	{
		UInt64 words[2];
		std::memcpy(words, static_cast<const void*>(&guid), sizeof words);
		// Multiplying one half first keeps the order of the halves significant: a plain XOR would
		// give 3 for both (1, 2) and (2, 1), and 0 for any two equal halves.
		return std::hash<UInt64>()(words[0] ^ (words[1] * 0x9E3779B97F4A7C15ull));
	}
};

// Accepts the plan's marker that refers to one cut plane.
class IsCutPlaneRef : public Drawing::Filter {
public:
	IsCutPlaneRef(element_id type, DatabaseId ref) : Filter(type, false, false, false), refIndex(ref.index), refId(ref.id)
	{
	}
	Filter* Clone() const override { return new IsCutPlaneRef(*this); }
	bool Accept(const Element& element) const override
	{
		const auto* reference = dynamic_cast<const CutPlaneReference*>(&element);
		if (reference == nullptr)
			return false;
		// Index and id must both agree for the marker to count as this cut plane's.
		const DatabaseId ref = reference->GetViewDatabaseId();
		return ref.index == refIndex && ref.id == refId;
	}

	Int16 refIndex;
	Int32 refId;
};

// Accepts the element whose GUID is the target's (the model element a proxy resolves to).
class IsElementProxy : public Drawing::Filter {
public:
	explicit IsElementProxy(const ElementRove& target) : Filter(false, false), target(target) {}
	Filter* Clone() const override { return new IsElementProxy(*this); }
	bool Accept(const Element& element) const override
	{
		return const_cast<Element&>(element).GetRove().GetGuid() == target.GetGuid();
	}

	ElementRove target;
};

struct ProxyEntry {
	Int32 index;
	GS::Guid proxyGuid;
	GS::Guid targetGuid;
};

// Every proxy of the cut plane in index order: its index, own GUID and target's GUID.
template <typename Visit>
void ForEachProxy(CutPlane& cutPlane, Visit visit)
{
	// The count and element requests below name no database, so the cut plane must be the current
	// one. If it cannot be, nothing is visited and callers see no proxies.
	if (!cutPlane.MakeCurrent())
		return;
	Int32 count = 0;
	if (HostApi::GetElementCount(ElementRove::ProxyType, &count) != NoError)
		return;
	std::unique_ptr<ElementRecord> record(new ElementRecord);
	for (Int32 index = 1; index <= count; ++index) {
		// The one record is reused, so it is cleared before each request to keep the previous
		// element's data out.
		std::memset(record.get(), 0, sizeof *record);
		record->head.typeID = ElementRove::ProxyType;
		record->head.index = index;
		// An element that cannot be read is skipped, and the later ones keep their own indices.
		if (HostApi::GetElement(record.get()) != NoError)
			continue;
		const auto& proxy = reinterpret_cast<const ProxyElementRecord&>(*record);
		ProxyEntry entry;
		entry.index = index;
		std::memcpy(static_cast<void*>(&entry.proxyGuid), proxy.head.guid, sizeof entry.proxyGuid);
		std::memcpy(static_cast<void*>(&entry.targetGuid), proxy.targetGuid, sizeof entry.targetGuid);
		visit(entry);
	}
}

}  // namespace

Element* CutPlane::FindElement(const ElementRove& link)
{
	// A link marked by AttachProxies has this cut plane as its second drawing; its element is
	// fetched from the link's own drawing, not from here.
	Drawing* own = link.GetDrawing();
	if (own != nullptr && link.GetSecondDrawing() == this)
		return own->FindElement(link);
	return Drawing::FindElement(link);
}

bool CutPlane::NextKindType(ElementRove& link)
{
	return NextProxyType(link);
}

void CutPlane::MakeStepRove(ElementRove& out, const ElementRove& link, const Filter&)
{
	ProxyStepRove(*this, out, link);
}

void CutPlane::AttachProxies(ElemRefList& list, CutPlane& cutPlane)
{
	// Each GUID of the list to its first link, resolved once; then each proxy matches in O(1).
	std::unordered_map<GS::Guid, ElementRove*, GuidHash> first;
	// Since emplace keeps the existing entry, a later link with the same GUID is left unmarked.
	first.reserve(list.GetCount());
	for (ElementRove* link : list)
		first.emplace(link->GetGuid(), link);
	ForEachProxy(cutPlane, [&](const ProxyEntry& proxy) {
		auto found = first.find(proxy.targetGuid);
		if (found == first.end())
			return;
		ElementRove& link = *found->second;
		// The link is changed in place. If proxies 4 and 9 share a target, the link ends up with
		// 9, whereas FindProxies keeps 4.
		link.SetSecondDrawing(&cutPlane);
		link.SetOwnerIndex(static_cast<UInt32>(proxy.index));
		link.SetOwnerGuid(proxy.proxyGuid);
		link.SetOwnerType(element_id(ElementRove::ProxyType, 0));
	});
}

CutPlaneReference* CutPlane::FindReference()
{
	Drawing* plan = GetProject() != nullptr ? GetProject()->GetPlan() : nullptr;
	if (plan == nullptr)
		return nullptr;
	Int16 type = 0;
	GetReferenceType(type);
	IsCutPlaneRef filter(element_id(static_cast<UInt8>(type), 0), GetDatabaseId());
	filter.crossTypes = false;
	Drawing::const_iterator it = plan->cbegin(filter);
	if (it.AtEnd())
		return nullptr;
	// Accept passes only CutPlaneReference elements, which the cast relies on. The clone lets the
	// result outlive the iterator.
	return static_cast<CutPlaneReference*>(it->Clone());
}

Element* CutPlane::FindProxy(const ElementRove& link)
{
	IsElementProxy filter(link);
	Drawing::const_iterator it = cbegin(filter);
	return it.AtEnd() ? nullptr : it->Clone();
}

// The result follows proxy order, not list order: for a list A, B and proxies 1 to B, 2 to A and 3
// to B, it holds 1 and 2. Without matches it is an empty list rather than null, and the caller
// owns it.
ElemRefList* CutPlane::FindProxies(const ElemRefList& list)
{
	// Each GUID of the list to its first position; a matched position is not matched again.
	std::unordered_map<GS::Guid, UInt32, GuidHash> first;
	first.reserve(list.GetCount());
	for (UInt32 i = 0; i < list.GetCount(); ++i)
		first.emplace(list[i]->GetGuid(), i);
	std::vector<bool> matched(list.GetCount(), false);
	std::unique_ptr<ElemRefList> proxies(new ElemRefList);
	ForEachProxy(*this, [&](const ProxyEntry& proxy) {
		auto found = first.find(proxy.targetGuid);
		if (found == first.end() || matched[found->second])
			return;
		matched[found->second] = true;
		// The new link names the proxy itself, with its own GUID and index in this cut plane, not
		// the target element.
		proxies->Append(new ElementRove(proxy.proxyGuid, proxy.index, element_id(ElementRove::ProxyType, 0), 0, this));
	});
	return proxies.release();
}

}  // namespace morvanix
