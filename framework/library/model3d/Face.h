// One face of a 3D body: its own record (normal, signed 1-based edge references with
// NoFace3D between contours, flags, material) and the view through which it is read.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/geometry/basics/Vector3.h"
#include "framework/library/model3d/Edge.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class BodyData;

// A convex piece of a face: its vertex indices. Readers of the host's data add none.
class SimpleFaceData : public GS::HostAllocated {
public:
	std::vector<Int32> vertices;
};

class FaceData : public GS::HostAllocated {
public:
	typedef std::vector<Int32> EdgeList;
	typedef std::vector<boost::shared_ptr<SimpleFaceData>> FacetList;

	Vector3 normal;
	boost::shared_ptr<EdgeList> edges{new EdgeList};
	boost::shared_ptr<FacetList> facets;  // made on the first facet added
	const BodyData* owner = nullptr;
	UInt32 status = 0;
	Int16 material = 0;
};

class Face {
public:
	typedef FaceData Data;

	explicit Face(const boost::shared_ptr<Data>& data) : data(data) {}

	// Bits 1 and 2 of the status, and 48 when either of bits 16 and 32 is set.
	UInt32 GetFlags() const;
	Int32 GetEdgeCount() const { return static_cast<Int32>(data->edges->size()); }
	// Signed: the 1-based signed reference; else the 0-based edge index. The separator stays
	// NoFace3D in both. std::out_of_range past the end.
	Int32 GetEdgeReference(Int32 k, bool isSigned) const;
	const Vector3& GetNormal() const { return data->normal; }
	Int16 GetMaterial() const { return data->material; }
	Int32 GetFacetCount() const { return data->facets != nullptr ? static_cast<Int32>(data->facets->size()) : 0; }
	const Data& GetData() const { return *data; }

private:
	boost::shared_ptr<Data> data;
};

}  // namespace morvanix
