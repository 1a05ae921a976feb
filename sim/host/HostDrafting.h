// The stand-in host's part for the drafting elements: which element memo fields a memo-part mask
// names when an element is changed or created, which field is a pointer block rather than a
// handle.
//
// - Mask bit 0x1 names the polygon fields (bytes 0-12: coordinates, contour ends, arcs, vertex
//   ids); 0x800 the placed drawing's data block (byte 76, a pointer block handed out and taken as
//   such); 0x8000 a marker's cut line (byte 96). allMemoParts names every field (a group's bytes at
//   56, a picture's encoded image at 68 come with it).
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

namespace sim {

// The drafting bits of the mask name the field.
bool DraftingMaskSelects(UInt32 mask, UInt32 field);
// The field holds a pointer block, not a handle.
bool IsPointerBlockField(UInt32 field);
// A new pointer block of the bytes; null when the memory manager fails.
GSHandle NewPointerField(const char* bytes, std::size_t size);

}  // namespace sim
