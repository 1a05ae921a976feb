// One measured value of an element: a quantity query with only that value's mask byte set. Nothing
// is cached; a failing host reads 0.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class ElementRove;

double QueryQuantity(const ElementRove& rove, std::size_t byte);
Int32 QueryQuantityInt32(const ElementRove& rove, std::size_t byte);

}  // namespace morvanix
