// The registration of the element wrappers' factories with the drawings' factory registry, made
// once when the add-on builds its parts.
#pragma once

namespace morvanix {

// Registers the factory of every element wrapper there is. No wrapper exists yet beyond the
// drawings' core ones, so it registers nothing of its own.
void RegisterElementFactories();

}  // namespace morvanix
