// Memo stores over the host definitions of an attribute, for the attributes that carry a memo
// part (composite structures, zone categories).
#pragma once

#include "platform/gsroot/GSTypes.h"

struct AttributeMemoRecord;

namespace morvanix {

class AttributeMemoStore;
class AttributeRove;

// A new store that owns the definitions (taken; freed here when the store cannot be made).
AttributeMemoStore* WrapDefinitions(AttributeMemoRecord* definitions);
// A new store over the attribute's definitions from its database; null without a database or
// definitions. A request the host could not answer for want of memory throws the host's
// out-of-memory exception.
AttributeMemoStore* LoadDefinitions(const AttributeRove& link);
// Whether the last definitions request of the link's database failed for another reason than the
// attribute holding none: such an answer says nothing of the attribute's memo part.
bool DefinitionsRequestFailed(const AttributeRove& link);
// Whether a memo load forces its part to read: unless memo parts are kept as they are, a part
// not loaded or without content is forced (flag 4 added to the flags).
UInt32 ForceFlags(UInt32 flags, bool loaded, bool hasData);
constexpr UInt32 ForceLoadFlag = 4;

}  // namespace morvanix
