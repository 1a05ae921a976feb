// The registration of the element wrappers' factories with the drawings' factory registry, made
// once when the add-on builds its parts.
#pragma once

namespace morvanix {

// Registers the factory of every element wrapper beyond the drawings' core ones: the text block's
// (type 15) so far.
void RegisterElementFactories();

}  // namespace morvanix
