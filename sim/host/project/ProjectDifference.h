// What tells a project the store holds from the one a project file read back: everything the file
// keeps, compared to the bit (records and memo parts byte for byte, numbers by their bits). What
// the file does not keep is left out: the session's state (menus, undo steps, the open parameter
// edit, the created part, 3D snapshots, the host's own texts) and the names "@name" gives GUIDs.
// A text of a record whose contract is a terminated text (IFC data) compares to its terminator;
// quantities compare with missing bytes read as 0, as the host answers them.
#pragma once

#include <string>

namespace sim {

class HostStore;

// The first difference between the two projects, named ("element {GUID} of plan 0,0: record byte
// 113"); empty when they are the same.
std::string ProjectDifference(const HostStore& held, const HostStore& read);

}  // namespace sim
