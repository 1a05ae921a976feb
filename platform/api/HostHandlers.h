// The handlers the add-on installs with the host. Each answers 0 to the host.
#pragma once

#include "platform/gsroot/GSTypes.h"

struct MenuParamsRecord;
struct ModuleDataRecord;
struct ElementNotifyRecord;

typedef GSErrCode (*MenuHandler)(const MenuParamsRecord* params);
// The parameter list (goodies 'GCLP', ...), where the handler may write its answer, silent mode.
typedef GSErrCode (*CommandHandler)(GSHandle parameters, void* result, bool silent);
typedef GSErrCode (*ModuleDataMergeHandler)(Int32 mergeMode, const char* moduleName, const ModuleDataRecord* current,
											const ModuleDataRecord* incoming, ModuleDataRecord* destination);
typedef GSErrCode (*ProjectNotificationHandler)(UInt32 notification);
typedef GSErrCode (*ElementHandler)(const ElementNotifyRecord* notification);
