// What produced a 3D link of a model element: it knows the model the element is read from. 3D
// links hold it by address.
#pragma once

#include <cstdint>

#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Model;

class ModelProxy : public GS::HostAllocated {
public:
	explicit ModelProxy(Model* model) : model(model) {}
	Model* GetModel() const { return model; }
	// The address a 3D link keeps for it, and back.
	std::uintptr_t AsOwner() const { return reinterpret_cast<std::uintptr_t>(this); }
	static ModelProxy* FromOwner(std::uintptr_t owner) { return reinterpret_cast<ModelProxy*>(owner); }

private:
	Model* model;
};

}  // namespace morvanix
