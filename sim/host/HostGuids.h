// The GUIDs the stand-in host gives what it makes: new elements, a new curtain wall's parts and new
// groups. They are numbered (CreatedGuid), so that a session's transcript and a test's log read the
// same at every run; the count (HostServices::createdElements) goes on from the highest number any
// GUID of the open project holds, and passes over a number whose GUID an element already has. A
// project saved by one run and opened by another so never gets an identity twice.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"

namespace sim {

class HostStore;

// The GUID of number n of the host's numbering.
GS::Guid CreatedGuid(UInt32 number);
// The number of a GUID of that numbering; 0 for any other GUID.
UInt32 CreatedNumber(const GS::Guid& guid);

// A GUID no element of the store's project holds, nor any GUID its records, links, connections,
// selections, names and IFC data name: the next number of the count.
GS::Guid NewHostGuid(HostStore& store);

}  // namespace sim
