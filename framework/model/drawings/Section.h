// A section (database type 2); the plan's section marker (type 25) refers to it.
#pragma once

#include "framework/model/drawings/CutPlane.h"

namespace morvanix {

class Section : public CutPlane {
public:
	static constexpr Int32 DatabaseType = 2;

	Section(Project* project, Int16 index, Int32 id) : CutPlane(project, index, id) {}

	String GetTypeName() const override;
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 3; }
	void GetReferenceType(Int16& type) const override { type = 25; }
};

}  // namespace morvanix
