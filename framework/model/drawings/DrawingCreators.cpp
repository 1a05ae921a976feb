// The element factory registry of the Drawing: factories by element type, tried in key order until
// one takes the record. A priority registry is searched first; nothing in the framework fills it.
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/elements/drafting/CutPlaneReference.h"
#include "framework/elements/drafting/Group.h"
#include "framework/elements/drafting/ProxyElem.h"
#include "framework/elements/shapes/Object.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

namespace {

// A zero variation is equivalent to every variation of its type; two set variations are ordered by
// variation. That is no strict weak ordering (5,3 ~ 5,0 ~ 5,4 but 5,3 < 5,4), so a type's entries
// are kept in one sequence and each new one goes where a multimap's insertion would put it: after
// every entry equivalent to it or before it in key order, before the entries after it in key order.
bool Equivalent(const element_id& a, const element_id& b)
{
	return a.typeID == b.typeID && (a.variation == 0 || b.variation == 0 || a.variation == b.variation);
}

// Both variations set, a's the smaller (the type bytes are equal within a sequence).
bool Before(const element_id& a, const element_id& b)
{
	return a.variation != 0 && b.variation != 0 && a.variation < b.variation;
}

class CreatorList : public GS::HostAllocated {
public:
	virtual ~CreatorList() = default;

	void Register(Drawing::Creator creator, element_id type)
	{
		std::vector<Entry>& entries = byType[type.typeID];
		for (const Entry& entry : entries) {
			if (entry.second == creator && Equivalent(entry.first, type))
				return;
		}
		// Back past the entries after it in key order, to the last one equivalent or before it.
		auto at = entries.end();
		while (at != entries.begin() && Before(type, std::prev(at)->first))
			--at;
		entries.emplace(at, type, creator);
	}

	// Every factory of the record's type byte, whatever its variation, in key order (equivalent
	// keys in registration order).
	Element* Create(const ElementRecord& record, const ElementRove& rove) const
	{
		auto found = byType.find(static_cast<UInt8>(record.head.typeID));
		if (found == byType.end())
			return nullptr;
		for (const Entry& entry : found->second) {
			if (Element* made = entry.second(record, rove))
				return made;
		}
		return nullptr;
	}

private:
	using Entry = std::pair<element_id, Drawing::Creator>;
	std::map<UInt8, std::vector<Entry>> byType;
};

CreatorList* mainCreators = nullptr;
CreatorList* priorityCreators = nullptr;

}  // namespace

void Drawing::RegisterCreator(Creator creator, bool priority, element_id type)
{
	CreatorList*& list = priority ? priorityCreators : mainCreators;
	if (list == nullptr)
		list = new CreatorList;
	list->Register(creator, type);
}

void Drawing::RegisterCoreCreators()
{
	RegisterCreator(&SectionReference::Create, false, element_id(SectionReference::TypeID));
	RegisterCreator(&ElevationReference::Create, false, element_id(ElevationReference::TypeID));
	RegisterCreator(&ProxyElem::Create, false, element_id(ProxyElem::TypeID));
	RegisterCreator(&Group::Create, false, element_id(Group::TypeID));
	RegisterCreator(&Object::Create, false, element_id(Object::TypeID));
}

namespace {

// Sets the flag for the scope, restoring what it was however the scope ends.
class CreatingFromMemo {
public:
	CreatingFromMemo() : previous_(Element::creatingFromMemo) { Element::creatingFromMemo = true; }
	~CreatingFromMemo() { Element::creatingFromMemo = previous_; }
	CreatingFromMemo(const CreatingFromMemo&) = delete;
	CreatingFromMemo& operator=(const CreatingFromMemo&) = delete;

private:
	bool previous_;
};

}  // namespace

Element* Drawing::CreateWrapper(const ElementRecord& record, const ElementRove& rove, ElementMemoStore* store)
{
	ElementRove link(rove);
	link.SetVariation(record.head.variation);
	Element* made = priorityCreators != nullptr ? priorityCreators->Create(record, link) : nullptr;
	if (made == nullptr && mainCreators != nullptr)
		made = mainCreators->Create(record, link);
	if (made == nullptr || store == nullptr)
		return made;
	std::unique_ptr<Element> element(made);
	CreatingFromMemo creating;
	ElementMemoStore* given = store;
	element->LoadMemo(allMemoParts, given);
	return element.release();
}

void Drawing::ReleaseCreators()
{
	delete mainCreators;
	mainCreators = nullptr;
	delete priorityCreators;
	priorityCreators = nullptr;
}

bool Drawing::HasCreators()
{
	return mainCreators != nullptr || priorityCreators != nullptr;
}

}  // namespace morvanix
