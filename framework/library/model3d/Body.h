// One 3D body: its own record read from the host's 3D data (vertices in model coordinates, edges
// and faces, with the body's box, flags, pen and material) and the view through which it is read,
// over own data or over a body of the host's 3D model.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/library/model3d/Edge.h"
#include "framework/library/model3d/Face.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"
#include "platform/modeler/Model.h"

namespace morvanix {

class Builder;
class CadPolygon;
class FinishLookup;

// Counts over the whole body rather than one face.
constexpr Int32 AllOfBody3D = 2147483647;

class Body {
public:
	// The body's own record (below).
	class Data;

	// Own data; face materials are attribute indices (null materials: the host's attributes).
	explicit Body(const boost::shared_ptr<Data>& data, const FinishLookup* materials = nullptr)
		: data(data), materials(materials)
	{
	}
	// A body of the host's 3D model, its materials looked up in materials.
	Body(const GSModeler::Body& host, const FinishLookup* materials) : host(host), materials(materials) {}

	Int32 GetVertexCount() const;
	Int32 GetEdgeCount() const;
	Int32 GetFaceCount() const;
	// std::out_of_range for an index outside the lists.
	CadPoint GetVertex(Int32 index) const;
	Edge GetEdge(Int32 index) const;
	Face GetFace(Int32 index) const;
	// The edge at position k of the face; an empty view for the separator between contours.
	Edge GetFaceEdge(Int32 face, Int32 k) const;
	// Own data: the stored flags; a host body: bit 2 of its flags, and bit 1 when set and the body
	// has a face.
	UInt32 GetStatus() const;
	Int16 GetPen() const;
	Int32 GetMaterialIndex() const;
	Cube GetBounds() const;
	// From the edge's first vertex to its second.
	Line GetEdgeLine(Int32 edge) const;
	// The face's outline as a closed ring, its holes as sub-polygons (a hole that crosses itself is
	// left out), and no repeated vertex (within 0.00001); replaces what the polygon held.
	void GetFacePolygon(Int32 face, CadPolygon& polygon) const;
	// The face's area in its own plane: the outline's less its holes'.
	double GetFaceArea(Int32 face) const;

private:
	// The contours of the face: the start vertex of each reference, a new contour after each
	// separator.
	std::vector<std::vector<CadPoint>> Contours(Int32 face) const;

	boost::shared_ptr<Data> data;
	GSModeler::Body host;
	const FinishLookup* materials = nullptr;
};

class Face::Data : public GS::HostAllocated {
public:
	typedef std::vector<Int32> EdgeList;
	typedef std::vector<boost::shared_ptr<SimpleFaceData>> FacetList;

	Vector3 normal;
	boost::shared_ptr<EdgeList> edges{new EdgeList};
	boost::shared_ptr<FacetList> facets;  // made on the first facet added
	const Body::Data* owner = nullptr;
	UInt32 status = 0;
	Int16 material = 0;
};

class Body::Data : public GS::HostAllocated {
public:
	typedef std::vector<boost::shared_ptr<Face::Data>> FaceList;
	typedef std::vector<boost::shared_ptr<Edge::Data>> EdgeList;
	typedef std::vector<boost::shared_ptr<CadPoint>> VertList;

	// An empty body (no face list).
	Data() = default;
	// Reads the host body of that number; a body that cannot be read whole keeps no lists, nor does
	// one whose counts are not positive or one with a face whose edge range starts below 1.
	explicit Data(Int32 hostBody);
	Data(const Data&) = delete;
	Data& operator=(const Data&) = delete;
	virtual ~Data() = default;

	bool HasFaces() const { return faces != nullptr; }
	// The host answered the body's record (whether or not the body could then be read).
	bool WasAnswered() const { return answered; }
	Int32 GetFaceCount() const { return faces != nullptr ? static_cast<Int32>(faces->size()) : 0; }
	// The whole body's (AllOfBody3D), else the number of edge references of that face.
	Int32 GetVertexCount(Int32 face = AllOfBody3D) const;
	Int32 GetEdgeCount(Int32 face = AllOfBody3D) const;
	// std::out_of_range for an index outside the list.
	const CadPoint& GetVertex(Int32 index) const;
	const boost::shared_ptr<Edge::Data>& GetEdge(Int32 index) const;
	const boost::shared_ptr<Face::Data>& GetFace(Int32 index) const;
	// As Body::GetFacePolygon.
	void GetFacePolygon(Int32 face, CadPolygon& polygon) const;

	Cube bounds;
	boost::shared_ptr<FaceList> faces;
	boost::shared_ptr<EdgeList> edges;
	boost::shared_ptr<VertList> vertices;
	UInt32 status = 0;
	Int16 pen = 0;
	Int16 material = 0;

private:
	bool answered = false;
};

inline Int32 Body::GetVertexCount() const
{
	return data != nullptr ? data->GetVertexCount() : host.GetVertexCount();
}

inline Int32 Body::GetEdgeCount() const
{
	return data != nullptr ? data->GetEdgeCount() : host.GetEdgeCount();
}

inline Int32 Body::GetFaceCount() const
{
	return data != nullptr ? data->GetFaceCount() : host.GetPolygonCount();
}

inline Int16 Body::GetPen() const
{
	return data != nullptr ? data->pen : host.GetPen();
}

inline Int32 Body::GetMaterialIndex() const
{
	return data != nullptr ? data->material : host.GetMaterialIndex();
}

}  // namespace morvanix
