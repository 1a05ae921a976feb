// The registration of the element wrappers' factories with the drawings' factory registry, made
// once when the add-on builds its parts. Running it again adds nothing.
#pragma once

namespace morvanix {

// The 2D block, the 3D block and the curtain-wall block, in that order.
void RegisterElementFactories();

// Each block registers its factories in its table order, each into the registry's default map.
void Register2DElementFactories();
void Register3DElementFactories();
void RegisterCurtainWallFactories();

}  // namespace morvanix
