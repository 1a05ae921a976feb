// A worksheet (database type 12).
#pragma once

#include "framework/model/drawings/Drawing.h"

namespace morvanix {

// Differs from its base only in type name, database type and kind code; project, index and id go
// straight to Drawing.
class Worksheet : public Drawing {
public:
	static constexpr Int32 DatabaseType = 12;

	Worksheet(Project* project, Int16 index, Int32 id) : Drawing(project, index, id) {}

	String GetTypeName() const override;
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 22; }
};

}  // namespace morvanix
