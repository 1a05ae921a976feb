// The project file's "ifc" lines as the writer gives them (the reader's forms, sim/host/project/
// ProjectFile.h): per element GUID in key order its properties, attributes and classification
// references. Only data a line reads back to exactly is written: a value whose typed fields are
// not what its text makes, or an attribute or reference whose set flags disagree with its texts,
// is left out (as the host's own typed data cannot be told in a line).
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "platform/gsroot/Guid.h"

namespace sim {

struct HostIFC;

// guidText: the file's word for a GUID ("@name" or "{GUID}").
void WriteIFCLines(std::ostream& out, const HostIFC& ifc, const std::function<std::string(const GS::Guid&)>& guidText);

}  // namespace sim
