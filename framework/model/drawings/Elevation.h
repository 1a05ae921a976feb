// An elevation (database type 10); the plan's elevation marker (type 33) refers to it.
#pragma once

#include "framework/model/drawings/CutPlane.h"

namespace morvanix {

class Elevation : public CutPlane {
public:
	static constexpr Int32 DatabaseType = 10;

	Elevation(Project* project, Int16 index, Int32 id) : CutPlane(project, index, id) {}

	String GetTypeName() const override;
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 20; }
	void GetReferenceType(Int16& type) const override { type = 33; }
};

}  // namespace morvanix
