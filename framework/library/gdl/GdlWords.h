// GDL's own words: its statements and keywords, operators, functions, constants and the host's
// global variables. A script reads such a word as GDL's, never as a parameter of the part, so a
// part may not make one its parameter's name.
#pragma once

namespace morvanix {

namespace GdlWords {

// True for a word of GDL, compared as GDL compares names (ignoring ASCII case); the global
// variables and interface statements count by their families (every name beginning "GLOB_",
// "SYMB_", "WIDO_", "WALL_", "COLU_", "BEAM_", "SLAB_", "ROOF_", "MESH_", "SHEL_", "ROOM_",
// "LIGHT_" or "UI_").
bool IsReserved(const char* name);

}  // namespace GdlWords

}  // namespace morvanix
