// Decides which of a picked point's candidate positions a path takes; the default takes any.
#pragma once

#include "platform/gsroot/HostNew.h"

namespace morvanix {

class PolyPoint;

class PathGuide : public GS::HostAllocated {
public:
	virtual ~PathGuide() = default;
	// A new point is about to be judged.
	virtual bool Begin(const PolyPoint& point);
	virtual bool Accept(const PolyPoint& candidate);
};

}  // namespace morvanix
