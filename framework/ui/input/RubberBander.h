// Draws the feedback of a running path input while the host tracks the cursor; the default draws
// nothing. Tools derive their own (a box, a line).
#pragma once

#include "platform/gsroot/HostNew.h"

namespace morvanix {

class PolyPoint;

class RubberBander : public GS::HostAllocated {
public:
	virtual ~RubberBander() = default;
	// Each host input of the path is about to start.
	virtual void Begin();
	// lastVertex: the path's last vertex as resolved against the point (the origin on an empty
	// path); point: the adjusted cursor; track: the host only tracks the cursor; guided: the guide
	// accepted the point.
	virtual void Draw(const PolyPoint& lastVertex, const PolyPoint& point, bool track, bool guided);
};

}  // namespace morvanix
