// What windows and doors share when they start from the host tool's defaults: the default record's
// leading part taken over the embedded one, and the part index the defaults leave.
#pragma once

#include "platform/gsroot/GSTypes.h"

struct ElementMemoRecord;

namespace morvanix {

class Joinery;

namespace openings {

// The host's default element of the wrapper's type (and its memo, when one is given) over the
// leading part of the embedded record; a failed request leaves the record as it was and false.
bool TakeDefaultRecord(Joinery& joinery, ElementMemoRecord* memo);
// The defaults with the head's memo flag set and the part index of the wrapper's own library link.
// False with the record untouched when the host's read fails.
bool LoadDefaultRecord(Joinery& joinery);
// The memo flag and the part index alone (a new element whose defaults the host did not give).
void StampDefaultRecord(Joinery& joinery);

}  // namespace openings
}  // namespace morvanix
