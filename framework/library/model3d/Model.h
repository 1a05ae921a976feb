// The project's 3D model database (database type 4): the host's 3D model, made on first use and
// dropped by Reset, and the lookup of the model's materials.
#pragma once

#include <memory>

#include "framework/library/model3d/FinishLookup.h"
#include "framework/model/drawings/Drawing.h"

#include "platform/modeler/ModelFunctionTable.h"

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

	// Drops the host model; the next query makes it again from the kept sight.
	void Reset() override;
	// The project's floor plan: what element links of the model's elements name.
	Drawing* AsDrawing() override;
	Int32 GetDatabaseType() const override { return DatabaseType; }
	Int32 GetKindCode() const override { return 0; }
	String GetTypeName() const override;

	// The host's 3D model, made on first use from the 3D window's sight; null without a model
	// function table or a sight. A table of another version throws GS::GSException (-7003).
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
	// The material of the model's 3D material index (1..count) with its texture; other indices,
	// and any without a model, are taken for attribute indices.
	Finish GetFinish(Int32 modelIndex) const override;

	// Steps the model's elements in order; end without a host model.
	class const_iterator {
	public:
		const_iterator() = default;
		const_iterator(ModelProxy* proxy, Element3D* element);
		const_iterator(const const_iterator& other);
		const_iterator& operator=(const const_iterator& other);
		~const_iterator();

		const Element3D& operator*() const { return *element; }
		const Element3D* operator->() const { return element; }
		// forward for begin, backward for rbegin; past the last: end.
		const_iterator& Next(bool forward);
		const_iterator& operator++() { return Next(true); }
		const_iterator& operator--() { return Next(false); }
		bool operator==(const const_iterator& other) const;
		bool operator!=(const const_iterator& other) const { return !(*this == other); }

	private:
		ModelProxy* proxy = nullptr;
		Element3D* element = nullptr;
	};
	const_iterator begin();
	// From the last element; step it with --.
	const_iterator rbegin();
	const_iterator end() const { return const_iterator(); }

private:
	void ReleaseHostModel() const;

	mutable std::unique_ptr<GSModeler::Model> hostModel;
	mutable Modeler::SightPtr sight;
	std::unique_ptr<ModelProxy> proxy;
	// The table the host model was made with; it releases it.
	mutable const GSModeler::ModelFunctionTable* table = nullptr;
};

}  // namespace morvanix
