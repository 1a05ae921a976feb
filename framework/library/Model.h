// The project's 3D model database (database type 4). Its bounds wait for the box they build.
#pragma once

#include "framework/model/Drawing.h"

namespace morvanix {

class Model : public Drawing {
public:
	static constexpr Int32 DatabaseType = 4;

	explicit Model(Project* project) : Drawing(project, DatabaseType, 0, 0) {}
	String GetTypeName() const override;
};

}  // namespace morvanix
