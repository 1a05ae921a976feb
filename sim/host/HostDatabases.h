// The stand-in host's answers about the project's drawing databases (HostServices::databases). The calls and their records: platform/api/DrawingRecords.h.
// - The list selectors answer the databases of their type in the order they were added ('GLDI'
//   layouts, 'GMDI' master layouts).
// - 'GDBI' fills title (byte 24), name (byte 536) and a layout's master (bytes 16-23).
// - 'NDAT' makes a layout (type 5; its master must be listed) with the next id of the layouts'
//   and masters' one id space; 'DDAT' deletes a database and its elements (not the plan or model).
// - 'GSCL', 'GEX2', 'GZOM', 'DRDB', 'RBDB', 'ZOOM', 'DOOM' act on the current database; 'PTOC' on
//   the current window's: pixel (h, v) is (zoom xMin + h * pixelSize, zoom yMax - v * pixelSize).
// - 'HDEE' and 'DRWE' answer HostErrMissing for an element the current database does not hold.
#pragma once

#include <string>

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace sim {

class SimHost;

// True when the selector is one of these (the answer in error).
bool HostDatabasesDatabase(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error);
bool HostDatabasesAutomation(SimHost& host, UInt32 selector, void* record, GSErrCode& error);
bool HostDatabasesEnvironment(SimHost& host, UInt32 selector, void* record, void* second, GSErrCode& error);

// "xMin,yMin xMax,yMax", as the call log shows a box.
std::string BoxText(const HostBox2D& box);

}  // namespace sim
