// The element factory registry of the Drawing: factories by element type, tried in key order until
// one takes the record. A priority registry is searched first; nothing in the framework fills it.
#include <map>
#include <memory>

#include "framework/elements/drafting/CutPlaneReference.h"
#include "framework/elements/drafting/Group.h"
#include "framework/elements/drafting/ProxyElem.h"
#include "framework/elements/shapes/Object.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

namespace {

// Type byte first; variations only when both are set, so a zero variation is equivalent to every
// variation of its type.
struct ElementIdLess {
	bool operator()(const element_id& a, const element_id& b) const
	{
		if (a.typeID != b.typeID)
			return a.typeID < b.typeID;
		return a.variation != 0 && b.variation != 0 && a.variation < b.variation;
	}
};

class CreatorList : public GS::HostAllocated {
public:
	virtual ~CreatorList() = default;

	void Register(Drawing::Creator creator, element_id type)
	{
		auto range = entries.equal_range(type);
		for (auto it = range.first; it != range.second; ++it) {
			if (it->second == creator)
				return;
		}
		// After the entries of equivalent keys.
		entries.insert(range.second, std::make_pair(type, creator));
	}

	Element* Create(const ElementRecord& record, const ElementRove& rove) const
	{
		const element_id key(static_cast<UInt8>(record.head.typeID), 0);
		auto range = entries.equal_range(key);
		for (auto it = range.first; it != range.second; ++it) {
			if (Element* made = it->second(record, rove))
				return made;
		}
		return nullptr;
	}

private:
	std::multimap<element_id, Drawing::Creator, ElementIdLess> entries;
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
