// The project file's "ifc" lines as the writer gives them (the reader's forms, sim/host/project/
// ProjectFile.h): per element GUID in key order its properties, attributes and classification
// references. A property whose values its kind's words cannot tell (typed fields that are not what
// the value's text makes, as the framework writes them, a text the words would read otherwise, a
// value in a place its kind does not use) is written in its raw form, every held value with all its
// fields:
//
//     ifc @w1 property set="S" name="N" raw single single "IfcReal" "" 0 0 1.5
//
// "raw", the value kind (single, list, bounded, enum, table, or its number), then for each value
// its place (single, lower, upper, list, enum, selected, defining, defined), type name, text,
// boolean (0 or 1), integer and real, in the host's order. An attribute whose value flag or flag,
// and a classification reference whose set flags, are not what its texts make carry them as keys
// (hasvalue=, flag=; nameset=, locationset=, itemset=).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gsroot/Guid.h"

namespace sim {

struct HostIFC;
struct HostIFCProperty;

// A text of the file into a text field of the IFC records: one of the field's full width fills it
// without a terminator, as the host may hold it; a longer one is cut as the host cuts it.
void PutIFCText(char* buffer, std::size_t size, const std::string& text);

// guidText: the file's word for a GUID ("@name" or "{GUID}").
void WriteIFCLines(std::ostream& out, const HostIFC& ifc, const std::function<std::string(const GS::Guid&)>& guidText);

// Reader: the values of a raw property from the words after "raw" into property (its names are
// set by the caller); false with the reason for a bad kind, place, count of words or number.
bool ReadRawIFCProperty(const std::vector<std::string>& words, HostIFCProperty& property, std::string& error);

}  // namespace sim
