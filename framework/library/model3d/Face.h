// One face of a 3D body: its own record (normal, signed 1-based edge references with NoFace3D
// between contours, flags, material) and the view through which it is read, over own data or over
// a polygon of the host's 3D model, with the source its material is looked up in.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/geometry/basics/Vector3.h"
#include "framework/library/model3d/Edge.h"
#include "framework/model/attributes/Finish.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"
#include "platform/modeler/Model.h"

namespace morvanix {

class FinishLookup;

// A convex piece of a face: its vertex indices. Readers of the host's data add none.
class SimpleFaceData : public GS::HostAllocated {
public:
	std::vector<Int32> vertices;
};

class Face {
public:
	// The face's own record; it names the body record it belongs to, so it is defined with that
	// one, in Body.h.
	class Data;

	// Own data; its material is an attribute index (null materials: the host's attributes).
	explicit Face(const boost::shared_ptr<Data>& data, const FinishLookup* materials = nullptr)
		: data(data), materials(materials)
	{
	}
	// A polygon of the host's model; its material is the model's.
	Face(const GSModeler::Polygon& host, const FinishLookup* materials) : host(host), materials(materials) {}

	// Bits 1 and 2 of the status, and 48 when either of bits 16 and 32 is set.
	UInt32 GetFlags() const;
	Int32 GetEdgeCount() const;
	// Signed: the 1-based signed reference; else the 0-based edge index. The separator between
	// contours is NoFace3D in both. std::out_of_range past the end.
	Int32 GetEdgeReference(Int32 k, bool isSigned) const;
	Vector3 GetNormal() const;
	// The material's index as the data holds it (an attribute index, or the model's).
	Int32 GetMaterialIndex() const;
	// The material, looked up in the face's source.
	Finish GetMaterial() const;
	Int32 GetFacetCount() const;
	// The 0-based vertex indices of convex piece k; std::out_of_range past the end.
	std::vector<Int32> GetFacet(Int32 k) const;

private:
	boost::shared_ptr<Data> data;
	GSModeler::Polygon host;
	const FinishLookup* materials = nullptr;
};

}  // namespace morvanix
