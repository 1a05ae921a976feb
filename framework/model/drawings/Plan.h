// The floor plan (database type 1): a Drawing that knows the project's storeys, loaded once per
// host callback.
#pragma once

#include "framework/geometry/basics/List.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Storey.h"

namespace morvanix {

class StoreyList : public List<Storey> {
public:
	StoreyList() = default;
	StoreyList(const StoreyList& other) = default;
	StoreyList* Clone() const override { return new StoreyList(*this); }
	// The first storey of that index; null for none.
	Storey* FindByIndex(Int16 index) const;
	// The first storey of that name; null for none.
	Storey* FindByName(const String& name) const;
};

class Plan : public Drawing {
public:
	static constexpr Int32 DatabaseType = 1;

	explicit Plan(Project* project) : Drawing(project, 0, 0) {}
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 2; }
	~Plan() override;

	// The Drawing's reset, and the storeys are dropped.
	void Reset() override;
	String GetTypeName() const override;
	// The current storey's number, and "-" and its name when it has one; empty without a current
	// storey.
	String GetName() override;
	// The storey of the host's current storey index as of the load; null for none.
	virtual Storey* GetCurrentStorey();
	// Makes the plan current, then the storey ('CSTO'); the host's answer goes to the last error.
	virtual bool SetCurrentStorey(const Storey& storey, bool option);

	// Loads the storeys ('GSTO') unless loaded; a failed load leaves an empty list until the reset.
	bool LoadStoreys();
	Int32 GetStoreyCount();
	Storey* GetStoreyByIndex(Int16 index);
	Storey* GetStoreyByName(const String& name);
	// The index of the first and of the last storey; 0 without storeys.
	Int16 GetFirstStoreyIndex();
	Int16 GetLastStoreyIndex();
	Int16 GetCurrentStoreyIndex() const { return currentStoreyIndex; }

private:
	StoreyList* storeys = nullptr;
	Int16 currentStoreyIndex = 0;
};

}  // namespace morvanix
