/*
 * Decides whether a name is taken by the script language, so that it cannot serve as a parameter
 * name. The name is copied in lower case and tested first against the family prefixes, then
 * against the table of whole words. A prefix match reserves every longer name too, while a table
 * entry reserves just itself. A new table word must be lower case and in its strcmp place, or the
 * search can miss it and its neighbours.
 */
#include "framework/library/gdl/GdlWords.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace morvanix {

namespace GdlWords {

namespace {

// Lower case and sorted, for a binary search.
const char* const Words[] = {
	"abs", "acs", "add", "add2", "addgroup", "addx", "addy", "addz", "all", "and", "application_query", "arc",
	"arc2", "armc", "arme", "asn", "atn", "base", "binary", "binaryprop", "bitand", "bitor", "bitset", "bittest",
	"block", "body", "bprism_", "breakpoint", "brick", "bwall_", "call", "callfunction", "ceil", "circle",
	"circle2", "close", "closeaddonscope", "cone", "coons", "coor", "cos", "cprism_", "croof_", "cslab_",
	"custom", "cutend", "cutform", "cutplane", "cutpoly", "cutpolya", "cutshape", "cwall_", "cylind", "define",
	"del", "deltop", "dim", "do", "drawindex", "drawing", "drawing2", "drawing3", "edge", "elbow", "ellips", "else",
	"end", "endgroup", "endif", "endparagraph", "endwhile", "exit", "exor", "exp", "extrude", "extrudedshell",
	"file_dependence", "fill", "for", "fprism_", "frac", "fragment2", "get", "gosub", "goto", "group",
	"hideparameter", "hotarc", "hotarc2", "hotline", "hotline2", "hotspot", "hotspot2", "hprism_", "if", "ind",
	"initaddonscope", "input", "int", "isectgroup", "isectlines", "killgroup", "lgt", "libraryglobal", "light",
	"lin_", "line2", "line_property", "line_type", "lock", "log", "mass", "material", "max", "mesh", "min",
	"mod", "model", "mul", "mul2", "mulx", "mulx2", "muly", "muly2", "mulz", "next", "not", "nsp", "ntr", "open",
	"or", "output", "paragraph", "parameters", "pen", "pgon", "pi", "picture", "picture2", "pipg", "placegroup",
	"plane", "plane_", "poly", "poly2", "poly2_", "poly2_a", "poly2_b", "poly_", "polyroof", "preparefunction",
	"print", "prism", "prism_", "project2", "put", "pyramid", "radius", "range", "rect", "rect2", "repeat", "req",
	"request", "resol", "return", "returned_parameters", "revolve", "revolvedshell", "richtext", "richtext2",
	"rnd", "rot", "rot2", "rotx", "roty", "rotz", "round_int", "ruled", "ruledshell", "sect_attrs", "sect_fill",
	"set", "sgn", "shadow", "sin", "slab", "slab_", "sphere", "spline2", "spline2a", "split", "sprism_", "sqr",
	"step", "str", "strlen", "strstr", "strsub", "strtolower", "strtoupper", "stw", "style", "subgroup", "sweep",
	"sweepgroup", "tan", "teve", "text", "text2", "textblock", "textblock_", "texture", "then", "to", "tolerance",
	"tube", "tubea", "until", "use", "values", "vardim1", "vardim2", "vartype", "vect", "vert", "volume3d",
	"wall_", "while", "xform", "xwall_",
};

// The host's global variables come in families that no part's parameter may join: the
// environment's, the placed part's, and those of the elements a label or an opening reads.
const char* const Families[] = {"glob_", "symb_", "wido_", "wall_", "colu_", "beam_", "slab_", "roof_",
								"mesh_", "shel_", "room_", "light_", "ui_"};

// Compares the characters; without it the search would order the entries by pointer address. In
// this order '2' comes before '_' and '_' before the letters, so "poly2" precedes "poly_" and
// "poly_" precedes "polyroof".
bool Less(const char* a, const char* b)
{
	return std::strcmp(a, b) < 0;
}

}  // namespace

bool IsReserved(const char* name)
{
	// A std::string must not be built from a null pointer.
	if (name == nullptr)
		return false;
	std::string lower(name);
	// Folds A to Z alone, whatever the locale; other bytes, such as those of UTF-8 letters, stay
	// unchanged.
	for (char& c : lower)
		c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
	for (const char* family : Families) {
		// Compares at most the prefix's length: "wall_x" matches "wall_", but "wall" is too short
		// to match and goes on to the table.
		if (lower.compare(0, std::strlen(family), family) == 0)
			return true;
	}
	// Whole words only: "PEN" is found as "pen", "pens" is not.
	return std::binary_search(std::begin(Words), std::end(Words), lower.c_str(), Less);
}

}  // namespace GdlWords

}  // namespace morvanix
