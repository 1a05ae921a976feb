// The project's 3D model database (database type 4): the host's 3D model, made on first use and
// dropped by Reset, and the lookup of the model's materials.
#pragma once

#include <memory>

#include "framework/library/model3d/FinishLookup.h"
#include "framework/model/drawings/Drawing.h"

namespace GSModeler {
class Model;
}

namespace morvanix {

class Cube;
class Element3D;
class ModelProxy;

class Model : public Drawing, public FinishLookup {
public:
	static constexpr Int32 DatabaseType = 4;

	explicit Model(Project* project);
	~Model() override;
	Model(const Model&) = delete;
	Model& operator=(const Model&) = delete;

	// Drops the host model; the next query makes it again.
	void Reset() override;
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 0; }
	String GetTypeName() const override;

	// The host's 3D model, made on first use; null when the host has none.
	const GSModeler::Model* GetHostModel() const;
	// The host model's element count, 0 without a model.
	Int32 GetElementCount() const;
	// The element at the 0-based index, new and the caller's; null without a model.
	Element3D* GetElement3D(Int32 index);
	// What steps through the elements, made on first use and kept as long as the model.
	ModelProxy& GetProxy();

	// A new box from the host 3D model's box record, or none when the host has no 3D model.
	// Allocation failure throws GS::OutOfMemoryException.
	std::unique_ptr<Cube> GetBounds() const;

	using FinishLookup::GetFinish;

private:
	mutable std::unique_ptr<GSModeler::Model> hostModel;
	std::unique_ptr<ModelProxy> proxy;
};

}  // namespace morvanix
