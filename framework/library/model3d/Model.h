// The project's 3D model database (database type 4).
#pragma once

#include <memory>

#include "framework/model/drawings/Drawing.h"

namespace morvanix {

class Cube;

class Model : public Drawing {
public:
	static constexpr Int32 DatabaseType = 4;

	explicit Model(Project* project) : Drawing(project, 0, 0) {}
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 0; }
	String GetTypeName() const override;

	// A new box from the host 3D model's box record, or none when the host has no 3D model.
	// Allocation failure throws GS::OutOfMemoryException.
	std::unique_ptr<Cube> GetBounds() const;
};

}  // namespace morvanix
