/*
 * The registration step has an empty body, so calling it changes nothing.
 */
#include "framework/model/ElementFactories.h"

namespace morvanix {

void RegisterElementFactories()
{
}

}  // namespace morvanix
