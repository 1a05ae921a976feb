// Records of the drawing databases' host calls: the layout record (Environment 'GLAY', 'CLAY'),
// the screen-to-model conversion (Database 'PTOC') and the
// database lists ('GSDI' ...).
//
// Calls and their arguments:
// - Database 'GSDI', 'GDDI', 'GEDI', 'GIED', 'GLDI', 'GMDI', 'GWDI', 'GD3D' (null, GSHandle* out): a
//   new handle of DatabaseUnitId entries, the kind's databases in the host's order.
// - Database 'GDBI' (DatabaseInfoRecord* in and out: type and id in; title, name and a layout's
//   master out), 'NDAT' (record: type 5, master and name in; the new id out), 'DDAT' (record in).
// - Database 'GSCL' (double* out), 'GEX2' and 'GZOM' (HostBox2D* out), 'PTOC' (ScreenPointRecord*
//   in, HostCoord2D* out), 'DRDB' and 'RBDB' (null), 'HDEE' and 'DRWE' (ElementHeadRecord* in).
// - Automation 'ZOOM' (HostBox2D* in), 'DOOM' (null), 'RBLD' (RebuildRecord* in).
// - Environment 'GLAY' (LayoutRecord* out, const DatabaseUnitId* in), 'CLAY' (LayoutRecord* in,
//   const DatabaseUnitId* in).
#pragma once

#include "platform/gsroot/GSTypes.h"

#include <cstddef>

// The host's record of a layout: its name, a second text and whether that text is in use.
constexpr Int32 LayoutTextSize = 256;
struct LayoutRecord {
	char name[LayoutTextSize];  // 8-bit text, terminated within the field when shorter
	char hostFields[48];
	char secondText[LayoutTextSize];
	UInt8 secondTextInUse;
	char hostFields2[39];
};
static_assert(offsetof(LayoutRecord, name) == 0, "");
static_assert(offsetof(LayoutRecord, secondText) == 304, "");
static_assert(offsetof(LayoutRecord, secondTextInUse) == 560, "");
static_assert(sizeof(LayoutRecord) == 600, "");

// A point of the window in pixels, for 'PTOC'.
struct ScreenPointRecord {
	Int16 h;
	Int16 v;
};
static_assert(offsetof(ScreenPointRecord, v) == 2, "");
static_assert(sizeof(ScreenPointRecord) == 4, "");

// Automation 'RBLD'.
struct RebuildRecord {
	Int32 value;
	Int32 hostField;
};
static_assert(sizeof(RebuildRecord) == 8, "");

#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"

// The plan's markers of sections and elevations (CutPlaneMarkerRecord) live with the drafting records.
#include "platform/api/DraftingRecords.h"
