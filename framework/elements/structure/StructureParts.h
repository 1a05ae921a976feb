// What walls, columns and beams share: their host quantities asked one value at a time, and their
// gable memo part read from and written to the element's host memo.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "platform/gsroot/GSTypes.h"

struct ElementMemoRecord;

namespace morvanix {

class Element;
class ElementMemoStore;
class ElementRove;
class GableMemo;

namespace structure {

// The host's value at that byte of the element's quantity record (0.0 when the host fails); the
// values at several bytes are asked in one query and summed.
double HostQuantity(const ElementRove& link, std::initializer_list<std::size_t> offsets);
// The 32-bit integer at that byte.
Int32 HostQuantityInt32(const ElementRove& link, std::size_t offset);

// The element's gables from the store, made from the element's host memo when none is given (the
// caller then owns it); false when there is no memo (the gables are then as ElementPattern::NoMemo
// leaves them).
bool LoadGables(Element& element, GableMemo& gables, UInt32 mask, ElementMemoStore*& store);
// A new host memo holding the gables (bit 2 in mask when it got them), or null when they could not
// be written.
ElementMemoRecord* StoreGables(GableMemo& gables, UInt32& mask);

}  // namespace structure
}  // namespace morvanix
