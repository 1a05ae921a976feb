// The base of the element wrappers whose host element places a library part: the link to the
// part, the element's parameters and its gables as memo parts (bits 4 and 2). An element that is
// not in the host database yet takes its part's default parameters.
#pragma once

#include "framework/elements/GableMemo.h"
#include "framework/library/ComponentParameterMemo.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/elements/Element.h"

namespace morvanix {

class ComponentSource;

class ComponentElem : public Element, public ComponentParameterMemo, public GableMemo {
public:
	static constexpr UInt32 GableMask = GableMemo::MemoMask;
	static constexpr UInt32 ParameterMask = ComponentParameterMemo::MemoMask;
	// The memo block's parameter and gable handles.
	static constexpr UInt32 ParameterMemoByte = 16;
	static constexpr UInt32 GableMemoByte = 20;

	ComponentElem(const ElementRove& rove, const ComponentRove& component);
	// Both memo parts and the component link; the source is fetched anew.
	ComponentElem(const ComponentElem& other);
	~ComponentElem() override;

	// Gables and parameters from the store, which is made from the element's host memo when none
	// is given (the caller then owns it); without one, the parameters are the part's defaults.
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// A new memo block with the gables and parameters (their bits in mask), or null when either
	// part could not be written.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	virtual bool IsFlagC() const { return false; }
	// Takes the component link.
	virtual bool SetComponent(const ComponentRove& component, bool full, bool reload);
	virtual void SetFlagC(bool) {}

	// Both memo parts load through the element.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	const ComponentRove& GetComponentRove() const override { return component; }

protected:
	ComponentRove component;

private:
	// The library part's source, made on first asking; never copied.
	ComponentSource* source = nullptr;
};

}  // namespace morvanix
