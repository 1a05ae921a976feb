// The plan's markers of sections (type 25) and elevations (type 33): each names the cut-plane
// drawing it refers to.
#pragma once

#include "framework/elements/RecordElement.h"
#include "framework/model/drawings/Drawing.h"

namespace morvanix {

class CutPlaneReference : public RecordElement {
public:
	using RecordElement::RecordElement;
	// The database id of the cut plane referred to.
	virtual DatabaseId GetCutPlaneRef() const;
};

class SectionReference : public CutPlaneReference {
public:
	static constexpr UInt8 TypeID = 25;
	using CutPlaneReference::CutPlaneReference;
	Element* Clone() const override { return new SectionReference(*this); }
	// The factory: a marker for a record of type 25, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);
};

class ElevationReference : public CutPlaneReference {
public:
	static constexpr UInt8 TypeID = 33;
	using CutPlaneReference::CutPlaneReference;
	Element* Clone() const override { return new ElevationReference(*this); }
	static Element* Create(const ElementRecord& record, const ElementRove& rove);
};

}  // namespace morvanix
