// A 3D document (database type 13): it shows model elements through proxies (type 29), which a walk of one type goes on with.
#pragma once

#include "framework/model/drawings/Drawing.h"

namespace morvanix {

class Document3D : public Drawing {
public:
	static constexpr Int32 DatabaseType = 13;

	Document3D(Project* project, Int16 index, Int32 id) : Drawing(project, index, id) {}

	String GetTypeName() const override;
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 23; }
	bool NextKindType(ElementRove& link) override;
	void MakeStepRove(ElementRove& out, const ElementRove& link, const Filter& filter) override;
};

}  // namespace morvanix
