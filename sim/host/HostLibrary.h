// The stand-in host's library list and host texts (HostLibraryParts::libraries, markedLibrary,
// hostTexts), answered through the Environment, Automation and Goodies entries (each logged by
// its entry and failable as that entry's calls are):
// - Automation 'LLIB' (GSHandle of 64-byte HostLibraryLocation records, null for none): the
//   locations' paths become the libraries, in order; the marked one stays marked where it is still listed (else
//   none). All or nothing: HostErrBadParameters for a handle that is not whole records or a record
//   without a location.
// - Environment 'ALIB' (const IO::Location*): appends the folder (one already listed changes
//   nothing); HostErrBadParameters for none or an empty path.
// - Goodies 'GLUI' (const Int16* code, char text[HostTextSize]): the code's text, cut to fit with
//   its terminator between whole characters; HostErrMissing (and an empty text) for a code
//   without one.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace sim {

class SimHost;

// Each answers its selectors and returns true; false for another selector.
bool HostLibraryListAutomation(SimHost& host, UInt32 selector, void* record, GSErrCode& error);
bool HostLibraryListEnvironment(SimHost& host, UInt32 selector, void* record, GSErrCode& error);
bool HostTextGoodies(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error);

}  // namespace sim
