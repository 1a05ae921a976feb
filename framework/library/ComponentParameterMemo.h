// The parameter memo of a placed library part: besides the parameter list, the part's own nominal
// A and B sizes (asked of the library once while the query succeeds) and typed access to the
// parameters "A", "B" and "zzyzx". The owner names the part through GetComponentRove and loads
// the memo (LoadFrom).
#pragma once

#include "framework/library/ParameterMemo.h"

namespace morvanix {

class ComponentRove;
class MemoStore;

class ComponentParameterMemo : public ParameterMemo {
public:
	ComponentParameterMemo() = default;
	ComponentParameterMemo(const ComponentParameterMemo& other) = default;
	ComponentParameterMemo& operator=(const ComponentParameterMemo& other) = default;
	~ComponentParameterMemo() override = default;

	// The part's nominal sizes; 0.0 while no library query has succeeded.
	virtual double GetLibraryA();
	virtual double GetLibraryB();
	// A length parameter's value at (0, 0); 0.0 when the part has no such length parameter.
	virtual double GetA();
	virtual double GetB();
	virtual double GetZzyzx();
	virtual const ComponentRove& GetComponentRove() const = 0;
	virtual void SetLibraryA(double value) { libraryA = value; }
	virtual void SetLibraryB(double value) { libraryB = value; }
	// Sets a length parameter's value at (0, 0); a missing one is not added.
	virtual void SetA(double value);
	virtual void SetB(double value);
	virtual void SetZzyzx(double value);

	// The part's default parameters into the store's parameter handle, and its nominal sizes; with
	// useCache nothing is asked once they are known. True when they are known.
	bool LoadLibraryDefaults(MemoStore& store, bool useCache);

protected:
	double libraryA = 0.0;
	double libraryB = 0.0;
	bool libraryLoaded = false;

private:
	// Asks the library for the part's defaults; the handle goes to the store.
	void QueryLibrary(MemoStore& store);
	double GetLength(const char* name);
	void SetLength(const char* name, double value);
};

}  // namespace morvanix
