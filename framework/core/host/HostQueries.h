// Small questions to the host's environment call about the open project and the user's place.
// Each turns a host failure into a neutral answer and frees what the host created for it.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// The place angle ('GPLA'); pi/2 when the host fails.
double GetPlaceAngle();

// Text fields of the project notes ('GPRN'), at most 256 characters; "" when the host fails.
String GetProjectNotesName();
String GetProjectNotesField1024();
String GetProjectNotesField1536();
String GetProjectNotesField1792();

// The project information ('PROJ').
// True unless the host answers that no project is open.
bool GetProjectInfoFlag();
// A shared (teamwork) project.
bool IsSharedProject();
// The teamwork user's id, 0 outside a shared project or when the host fails.
Int16 GetTeamworkUserId();
// The host's word at byte 4, 0 outside a shared project or when the host fails.
UInt32 GetProjectInfoWord();
// The name of the teamwork user ('SHAR'); "" outside a shared project, when the host fails or
// lists no user of that id.
String GetTeamworkUserName();

}  // namespace morvanix
