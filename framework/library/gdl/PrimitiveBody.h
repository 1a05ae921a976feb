// The 3D bodies of an element as a drawing primitive: written as GDL body-building text, the
// vertices, edges, face normals, faces and the closing "body" line of every body. No 2D script.
#pragma once

#include <memory>

#include "framework/library/gdl/Primitive.h"

namespace morvanix {

class Element3D;

class PrimitiveBody : public Primitive {
public:
	// Holds the bodies (may be null) as long as the primitive lives.
	PrimitiveBody(const std::shared_ptr<Element3D>& source, bool draw2D, bool draw3D);

	// The box of all bodies, null without bodies.
	std::unique_ptr<Cube> GetBounds() const override;
	bool Write3DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent) override;

private:
	std::shared_ptr<Element3D> source;
};

}  // namespace morvanix
