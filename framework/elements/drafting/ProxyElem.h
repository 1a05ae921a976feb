// A proxy element (type 29): what stands for a model element in a section, elevation, interior
// elevation or 3D document.
#pragma once

#include "framework/elements/RecordElement.h"

namespace morvanix {

class ProxyElem : public RecordElement {
public:
	static constexpr UInt8 TypeID = 29;
	using RecordElement::RecordElement;
	Element* Clone() const override { return new ProxyElem(*this); }
	static Element* Create(const ElementRecord& record, const ElementRove& rove);
	// The GUID of the model element it stands for.
	GS::Guid GetTargetGuid() const;
};

}  // namespace morvanix
