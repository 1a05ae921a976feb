// What steps through the elements of a 3D model and produced the 3D links of them: it knows the
// model the elements are read from. 3D links hold it by address.
#pragma once

#include <cstdint>

#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Element3D;
class Element3DRove;
class Model;

class ModelProxy : public GS::HostAllocated {
public:
	explicit ModelProxy(Model* model) : model(model) {}
	Model* GetModel() const { return model; }
	// The address a 3D link keeps for it, and back.
	std::uintptr_t AsOwner() const { return reinterpret_cast<std::uintptr_t>(this); }
	static ModelProxy* FromOwner(std::uintptr_t owner) { return reinterpret_cast<ModelProxy*>(owner); }

	// The model element after (forward) or before the link's, new and the caller's; null when the
	// model cannot be made current, before the first and after the last.
	Element3D* Step(const Element3DRove& link, bool forward) const;

private:
	Model* model;
};

}  // namespace morvanix
