// The floor plan (database type 1): a Drawing that knows the project's storeys, loaded once per
// host callback.
#pragma once

#include "framework/geometry/basics/List.h"
#include "framework/model/Drawing.h"
#include "framework/model/Storey.h"

namespace morvanix {

class StoreyList : public List<Storey> {
public:
	StoreyList() = default;
	StoreyList(const StoreyList& other) = default;
	StoreyList* Clone() const override { return new StoreyList(*this); }
	// The first storey of that index; null for none.
	Storey* FindByIndex(Int16 index) const;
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

	// Loads the storeys ('GSTO') unless loaded; a failed load leaves an empty list until the reset.
	bool LoadStoreys();
	Int32 GetStoreyCount();
	Storey* GetStoreyByIndex(Int16 index);
	Int16 GetCurrentStoreyIndex() const { return currentStoreyIndex; }

private:
	StoreyList* storeys = nullptr;
	Int16 currentStoreyIndex = 0;
};

}  // namespace morvanix
