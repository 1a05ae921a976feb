// How the drawings that hold proxy elements (type 29: interior elevations, 3D documents, sections
// and elevations) step: after the elements of one type the walk goes on with the proxies, and a
// link re-targeted from one of the drawing's proxies steps on from that proxy.
#pragma once

#include "framework/model/elements/ElementRove.h"

namespace morvanix {

class Drawing;

// False for a link already of type 29; else the link becomes the first proxy (type 29, index 1).
bool NextProxyType(ElementRove& link);
// The proxy's own link (re-targeted from nothing) when the link was re-targeted from a proxy of
// the drawing; else a plain copy.
void ProxyStepRove(const Drawing& drawing, ElementRove& out, const ElementRove& link);

}  // namespace morvanix
