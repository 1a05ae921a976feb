// What the iterators over a Drawing need: an element's link, the drawing of a link, storing an
// element back and the step. Include it where a Drawing's iterators are used.
#pragma once

#include "framework/model/attributes/DatabaseIterator.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"

namespace morvanix {

template <>
struct IterationTraits<Drawing, Element, ElementRove, Drawing::Filter> {
	static ElementRove LinkOf(const Element& element) { return const_cast<Element&>(element).GetRove(); }
	// A link re-targeted from a proxy steps on in the proxy's drawing.
	static Drawing* OwnerOf(const ElementRove& link)
	{
		if (link.GetOwnerType().typeID == ElementRove::ProxyType && link.GetSecondDrawing() != nullptr)
			return link.GetSecondDrawing();
		return link.GetDrawing();
	}
	// Stored by the drawing that holds the element itself.
	static void Store(Drawing& drawing, Element& element)
	{
		Drawing* own = element.GetRove().GetDrawing();
		(own != nullptr ? *own : drawing).StoreElement(element, false);
	}
	static Element* Step(Drawing& drawing, const ElementRove& link, bool forward, Drawing::Filter* filter)
	{
		ElementRove at(link);
		return drawing.StepElement(at, forward, *filter);
	}
};

}  // namespace morvanix
