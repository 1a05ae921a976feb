// The 3D form of one element: its bodies, each with vertices, edges and faces, with counting,
// indexed access, bounds, line intersection and the faces' outlines and areas. Read from the host's
// 3D data into own records, served by an element of the host's 3D model, or handed over as ready
// body views. Copies share the bodies.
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
class IntersectList;
class Model;

class Element3D : public GS::HostAllocated {
public:
	class BodyDataList : public GS::HostAllocated {
	public:
		virtual ~BodyDataList() = default;
		std::vector<boost::shared_ptr<Body::Data>> bodies;
	};
	typedef std::vector<boost::shared_ptr<Body>> BodyViewList;

	// Reads the element's bodies with the drawing (null: the floor plan) current; a host error, or
	// a body range starting below 1, leaves a form without bodies. Bodies that cannot be read whole
	// are left out; the walk ends at the first body whose record the host does not answer.
	Element3D(const ElementRove& element, Drawing* drawing);
	// The element of the host's 3D model numbered the link's model element index + 1, read through
	// GetModel; the link then names the element whose GUID the model element carries. No model or
	// no such element: a form without bodies.
	explicit Element3D(const Element3DRove& link);
	// Takes ready body views over.
	explicit Element3D(const boost::shared_ptr<BodyViewList>& views);
	Element3D(const Element3D& other) = default;
	virtual ~Element3D() = default;
	virtual Element3D* Clone() const { return new Element3D(*this); }
	virtual const Element3DRove& GetRove() const { return link; }

	// The host 3D model that serves the bodies: the one found before; else the model of the link's
	// owner (a model proxy); else the element's database when that is the 3D model; else the
	// current project's. Null when there is none.
	const GSModeler::Model* GetModel() const;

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
	// Offers the crossing of the line with every edge (bodies and edges last to first) to the list,
	// the edge being operand 0 with the body in its filter's subIndex and the edge in its index;
	// the number of points the list took.
	Int32 IntersectEdges(const Line& line, IntersectList& list, double tolerance) const;
	// The face's outline with its holes, replacing what the polygon held.
	void GetFacePolygon(Int32 body, Int32 face, CadPolygon& polygon) const;
	// The face's area in its own plane, holes subtracted.
	double GetFaceArea(Int32 body, Int32 face) const;

private:
	// Every edge learns its faces: the two highest-numbered faces that use it.
	static void AssignFaces(Body::Data& body);

	// The 3D model database whose host model serves the bodies, or null.
	Model* FindModelDatabase() const;

	Element3DRove link;
	// Keeps the model's snapshot for the bodies served from it.
	boost::shared_ptr<GSModeler::Element> hostElement;
	boost::shared_ptr<BodyDataList> bodyList;
	boost::shared_ptr<BodyViewList> viewList;
};

}  // namespace morvanix
