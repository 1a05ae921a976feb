// The project file's attributes beyond what their own statements tell (ProjectFile.h): "layer" and
// "zonecategory" lines give a layer's name and flags and a zone category's name and stamp; an
// attribute of another type, or one that holds more (other fields, definitions, a texture file),
// is written whole in its raw form:
//
//     attribute TYPE INDEX bytes=HEX [definitions.FIELD=HEX]... [texture="C:\\path"]
//
// bytes: the record's bytes up to its last non-zero one (a material's location pointer is never
// kept); definitions: the definitions' handles by memo field; texture: a material's texture file.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace sim {

struct HostAttribute;
struct HostAttributes;

// Whether the "layer" line of the layer at that index, or the "zonecategory" line of the zone
// category, makes the very attribute (so no "attribute" line is needed).
bool LayerLineTells(Int16 index, const HostAttribute& layer);
bool ZoneCategoryLineTells(Int16 index, const HostAttribute& category);

// Writer: an "attribute" line for every attribute that its own statement does not tell.
void WriteAttributeLines(std::ostream& out, const HostAttributes& attributes);

// Reader: the attribute of an "attribute" line (the words after the keyword: type and index, then
// key=value pairs); false with the reason for a bad type, index, key or hex, bytes past the record
// or an attribute given twice.
bool ReadAttributeStatement(HostAttributes& attributes, const std::vector<std::pair<std::string, std::string>>& words,
							std::string& error);

}  // namespace sim
