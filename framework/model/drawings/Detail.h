// A detail drawing (database type 3).
#pragma once

#include "framework/model/drawings/Drawing.h"

namespace morvanix {

class Detail : public Drawing {
public:
	static constexpr Int32 DatabaseType = 3;

	Detail(Project* project, Int16 index, Int32 id) : Drawing(project, index, id) {}

	String GetTypeName() const override;
	// Drawing's GetName and GetTitle send this number as the typeID of their host query, together
	// with the database's index and id.
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 4; }
};

}  // namespace morvanix
