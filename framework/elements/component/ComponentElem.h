// The base of the element wrappers whose host element places a library part: the link to the
// part, the element's parameters and its gables as memo parts (bits 4 and 2), and the part's
// source and name. An element that is not in the host database yet takes its part's default
// parameters.
#pragma once

#include "framework/core/text/String.h"
#include "framework/elements/component/GableMemo.h"
#include "framework/library/parameters/ComponentParameterMemo.h"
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
	ComponentElem& operator=(const ComponentElem&) = delete;
	~ComponentElem() override;

	// The parameter "zzyzx".
	double GetHeight() override { return GetZzyzx(); }
	// Gables and parameters from the store, which is made from the element's host memo when none
	// is given (the caller then owns it); without one, the parameters are the part's defaults.
	void LoadMemo(UInt32 mask, ElementMemoStore*& store) override;
	// A new memo block with the gables and parameters (their bits in mask), or null when either
	// part could not be written.
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	virtual bool IsFlagC() const { return false; }
	// Takes the component link and refreshes the parameters from that part (the two flags as
	// ReloadFromLibrary has them); the cached source of the old part is dropped. Wrappers that
	// place parts of one kind refuse another (WrongPartError) and change nothing.
	virtual bool SetComponent(const ComponentRove& component, bool full, bool reload);
	virtual void SetFlagC(bool) {}

	// Both memo parts load through the element.
	void LoadFrom(UInt32 mask, MemoStore*& temporary) override;
	const ComponentRove& GetComponentRove() const override { return component; }
	// Writes the element's record and memo as the host tool's defaults. Not called when the record
	// says it carries memo data and no memo could be made.
	bool ChangeDefaults() override;
	// Opens the element's own parameters when it is in the database, else the tool defaults'.
	void FillOpenRecord(ParameterOpenRecord& record, bool& forDefaults) override;
	// A change of the element's parameters answers as every element-level call: its last error.
	void TakeChangeAnswer(GSErrCode error) override { ReportResult(error); }

	// True when the link names a part (an index) of a library.
	bool HasComponent() const;
	// The part's source, asked of the link's library once it can give one; the element keeps it.
	ComponentSource* GetSource();
	// The part's name: the source's, else the host's for the element, else empty.
	String& GetName(String& out);
	// Asks the host to redraw the element.
	bool Refresh();

protected:
	ComponentRove component;

private:
	ComponentSource* source = nullptr;
};

}  // namespace morvanix
