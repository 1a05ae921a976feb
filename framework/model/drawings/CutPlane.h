// The base of the cut views (sections and elevations): they show model elements through proxy
// elements (type 29). Links are mapped to and from those proxies here, and a walk of one type goes
// on with the proxies.
#pragma once

#include "framework/model/drawings/Drawing.h"

namespace morvanix {

class CutPlaneReference;

class CutPlane : public Drawing {
public:
	CutPlane(Project* project, Int16 index, Int32 id) : Drawing(project, index, id) {}

	// Slot 3: a link re-targeted from one of this cut plane's proxies is found by its own drawing.
	Element* FindElement(const ElementRove& link) override;
	// Slot 53: after the elements of one type, the proxies.
	bool NextKindType(ElementRove& link) override;
	// Slot 54: a link re-targeted from one of this cut plane's proxies steps on from the proxy.
	void MakeStepRove(ElementRove& out, const ElementRove& link, const Filter& filter) override;
	// Slot 56: the element type of the plan's marker of this kind.
	virtual void GetReferenceType(Int16& type) const = 0;

	// Each link of the list that a proxy of the cut plane stands for remembers that proxy (owner
	// type 29, its index and GUID, the cut plane); a later proxy of the same element wins.
	static void AttachProxies(ElemRefList& list, CutPlane& cutPlane);
	// The plan's marker that refers to this cut plane; null for none. Owned by the caller.
	CutPlaneReference* FindReference();
	// The proxy of this cut plane that stands for the link's element; null for none.
	Element* FindProxy(const ElementRove& link);
	// The links of the proxies that stand for the list's elements, each element matched once, in
	// the cut plane's order. Owned by the caller.
	ElemRefList* FindProxies(const ElemRefList& list);
};

}  // namespace morvanix
