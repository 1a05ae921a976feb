// The 3D form of one element: its bodies read from the host's 3D data, each with its box and the
// outlines of its faces. Copies share the bodies.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadPolygon;
class Cube;
class Drawing;

class Element3D : public GS::HostAllocated {
public:
	// One body: its box and each face's outer outline.
	struct BodyData {
		HostBox3D box{};
		std::vector<std::vector<CadPoint>> faces;
	};

	// Reads the element's bodies with the drawing (null: the floor plan) current; a host error
	// leaves a form without bodies.
	Element3D(const ElementRove& element, Drawing* drawing);
	Element3D(const Element3D& other) = default;
	virtual ~Element3D() = default;
	virtual Element3D* Clone() const { return new Element3D(*this); }
	virtual const Element3DRove& GetRove() const { return link; }

	Int32 GetBodyCount() const { return static_cast<Int32>(bodies->size()); }
	bool IsEmpty() const { return GetBodyCount() == 0; }
	// The union of the bodies' boxes (owned), null without bodies.
	Cube* GetBounds() const;
	// Faces of a body; std::out_of_range for a body beyond the list.
	Int32 GetFaceCount(Int32 body) const;
	// The face's outline as a closed polygon, replacing what the polygon held.
	void GetFacePolygon(Int32 body, Int32 face, CadPolygon& polygon) const;

private:
	const BodyData& Body(Int32 body) const;

	Element3DRove link;
	boost::shared_ptr<std::vector<BodyData>> bodies;
};

}  // namespace morvanix
