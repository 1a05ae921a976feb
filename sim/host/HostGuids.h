// The GUIDs the stand-in host gives what it makes: new elements, a new curtain wall's parts and new
// groups. They are numbered (CreatedGuid), so that a session's transcript and a test's log read the
// same at every run; the count (HostServices::createdElements) goes on from the highest number the
// open project ever held or was given (HostElements::givenNumber, kept in its file where what it
// holds no longer tells it), and passes over a number whose GUID an element already has. A delete
// never gives a number back: a project saved by one run and opened by another never gets an
// identity twice.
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

// The highest number of the host's numbering that any GUID the store's project names holds.
UInt32 HighestHeldNumber(const HostStore& store);
// Takes what the project holds into its given number, once a project: before anything of it is
// deleted or made.
void KnowHeldNumbers(HostStore& store);

}  // namespace sim
