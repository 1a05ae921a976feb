// The parameter memo of a library-part element or of a library part itself: besides the list, the
// part's own nominal sizes A and B (asked of the library once while the answer holds), typed
// access to "A", "B" and "zzyzx", reloading from the part's defaults, and changes made through the
// host's parameter editing so that the part's parameter script runs. The owner supplies the part's
// link, its defaults writer and whose parameters the host edits.
#pragma once

#include <vector>

#include "framework/library/parameters/ParameterMemo.h"
#include "framework/library/parameters/ParameterRove.h"

struct ParameterOpenRecord;

namespace morvanix {

class ComponentRove;

class ComponentParameterMemo : public ParameterMemo {
public:
	ComponentParameterMemo() = default;
	ComponentParameterMemo(const ComponentParameterMemo& other) = default;
	ComponentParameterMemo& operator=(const ComponentParameterMemo& other) = default;
	~ComponentParameterMemo() override = default;

	// The part's nominal sizes; 0.0 while no library query has succeeded.
	virtual double GetLibraryA();
	virtual double GetLibraryB();
	// The value of the length parameter "A", "B" or "zzyzx"; 0.0 when there is none.
	virtual double GetA();
	virtual double GetB();
	virtual double GetZzyzx();
	virtual const ComponentRove& GetComponentRove() const = 0;
	virtual void SetLibraryA(double value) { libraryA = value; }
	virtual void SetLibraryB(double value) { libraryB = value; }
	// Sets the length parameter of that name; nothing when there is none.
	virtual void SetA(double value);
	virtual void SetB(double value);
	virtual void SetZzyzx(double value);
	virtual bool ChangeParameter(const ParameterRove& link, bool forDefaults, bool changeDefaultsFirst);
	// The linked parameters' values to the host ('OPAR', 'CHGP' each, 'GPAR', 'CPAR'); the list then
	// takes the values the host gives back. True only when every step succeeded.
	virtual bool ChangeParameters(const std::vector<ParameterRove>& links, bool forDefaults, bool changeDefaultsFirst);
	// Refreshes the part's sizes and, with reload, the parameters from the part's defaults: keeping
	// the list's own set, or taking the part's set with the list's values. Without full, "A", "B"
	// and "ZZYZX" keep what they had.
	virtual void ReloadFromLibrary(bool full, bool reload, bool keepParameterSet);
	// Owner hooks: writes the owner as the host tool's defaults; fills the record that opens the
	// owner's parameters for editing (and may make the edit one of defaults). The plain memo writes
	// nothing and opens nobody's.
	virtual bool ChangeDefaults();
	virtual void FillOpenRecord(ParameterOpenRecord& record, bool& forDefaults);
	// Owner hook: told what each ChangeParameters answered: NoError, or its first step's failure
	// (the host's code; Element::NotWritableError for a parameter no change record carries;
	// Drawing::MemoNotWrittenError for parameters handed back that cannot be read). The plain memo
	// keeps none.
	virtual void TakeChangeAnswer(GSErrCode error);

	// The part's defaults into the store's parameter handle (the store owns it) and the sizes into
	// the cache, unless cached and useCache. True when the part's defaults are known.
	bool LoadLibraryDefaults(MemoStore& store, bool useCache);
	bool IsLibraryLoaded() const { return libraryLoaded; }

private:
	// Asks the library for the part's defaults; a failed query changes nothing. The cache's
	// validity; fetched tells whether this call put a defaults handle into the store.
	bool QueryLibrary(MemoStore& store, bool& fetched);
	double GetLength(const char* name);
	void SetLength(const char* name, double value);

	double libraryA = 0.0;
	double libraryB = 0.0;
	bool libraryLoaded = false;
};

}  // namespace morvanix
