// The 3D form of one element: its bodies, each with vertices, edges and faces, with counting,
// indexed access, bounds and the faces' outlines and areas. Read from the host's 3D data into own
// records, or handed over as ready body views. Copies share the bodies.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/library/model3d/Body.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadPolygon;
class Cube;
class Drawing;

class Element3D : public GS::HostAllocated {
public:
	class BodyDataList : public GS::HostAllocated {
	public:
		virtual ~BodyDataList() = default;
		std::vector<boost::shared_ptr<BodyData>> bodies;
	};
	typedef std::vector<boost::shared_ptr<Body>> BodyViewList;

	// Reads the element's bodies with the drawing (null: the floor plan) current; a host error
	// leaves a form without bodies. Bodies that cannot be read whole are left out.
	Element3D(const ElementRove& element, Drawing* drawing);
	// Takes ready body views over.
	explicit Element3D(const boost::shared_ptr<BodyViewList>& views);
	Element3D(const Element3D& other) = default;
	virtual ~Element3D() = default;
	virtual Element3D* Clone() const { return new Element3D(*this); }
	virtual const Element3DRove& GetRove() const { return link; }

	Int32 GetBodyCount() const;
	bool IsEmpty() const { return GetBodyCount() == 0; }
	// std::out_of_range for an index beyond the list.
	Body GetBody(Int32 body) const;
	// Of one body, or summed over all (AllOfBody3D).
	Int32 GetVertexCount(Int32 body) const;
	Int32 GetEdgeCount(Int32 body) const;
	Int32 GetFaceCount(Int32 body) const;
	CadPoint GetVertex(Int32 body, Int32 index) const { return GetBody(body).GetVertex(index); }
	Edge GetEdge(Int32 body, Int32 index) const { return GetBody(body).GetEdge(index); }
	Face GetFace(Int32 body, Int32 index) const { return GetBody(body).GetFace(index); }
	Line GetEdgeLine(Int32 body, Int32 edge) const { return GetBody(body).GetEdgeLine(edge); }
	// The union of the bodies' boxes (owned), null without bodies.
	Cube* GetBounds() const;
	// The face's outline with its holes, replacing what the polygon held.
	void GetFacePolygon(Int32 body, Int32 face, CadPolygon& polygon) const;
	// The face's area in its own plane, holes subtracted.
	double GetFaceArea(Int32 body, Int32 face) const;

private:
	// Every edge learns its faces: the two highest-numbered faces that use it.
	static void AssignFaces(BodyData& body);

	Element3DRove link;
	boost::shared_ptr<BodyDataList> bodyList;
	boost::shared_ptr<BodyViewList> viewList;
};

}  // namespace morvanix
