// The host's plain geometry records: coordinates, vertices, colours, transformations, boxes and the
// edit-operation records. Plain C layouts; the offsets are fixed by the host.
#pragma once

#include <cstddef>

#include "platform/gsroot/GSTypes.h"

struct HostCoord2D {
	double x;
	double y;
};

struct HostCoord3D {
	double x;
	double y;
	double z;
};

// A vertex of a 3D body: the coordinates follow a 16-byte header.
struct HostVertex3D {
	UInt8 header[16];
	double x;
	double y;
	double z;
};

struct HostRGB {
	double red;
	double green;
	double blue;
};

// Rows 0 to 2 of a 4x4 transformation, row by row (the fourth column is the translation).
struct HostTransform3x4 {
	double tmx[12];
};

struct HostBox2D {
	double xMin;
	double yMin;
	double xMax;
	double yMax;
};

struct HostBox3D {
	double xMin;
	double yMin;
	double xMax;
	double yMax;
	double zMin;
	double zMax;
};

// One edit operation as the host records it for an element (drag, rotate, mirror, stretch).
struct HostEditRecord {
	UInt32 kind;  // 'DRAG', 'ROTZ', 'MIRR', 'STRE' or 0
	bool flag;
	UInt8 pad[3];
	HostCoord2D origin;
	HostCoord3D begin;
	HostCoord3D end;
	HostCoord3D fourth;
	UInt8 rest[64];
};

// The edit operation in progress, as the host reports it while an element is being edited.
struct HostEditOperation {
	UInt32 kind;  // 'DRAG', 'ROTZ', 'MIRR', 'STRE' or any other code
	UInt32 pad;
	HostCoord2D coord;      // rotation origin, drag offset (x, y) or stretch point
	double rotCos;          // cosine and sine of the rotation angle
	double rotSin;
	double offsetZ;         // the drag offset's z
	HostCoord2D mirrorStart;
	HostCoord2D mirrorVector;
	UInt8 rest[72];
};

static_assert(sizeof(HostCoord2D) == 16, "2D coordinate");
static_assert(offsetof(HostCoord2D, y) == 8, "2D coordinate");
static_assert(sizeof(HostCoord3D) == 24, "3D coordinate");
static_assert(offsetof(HostCoord3D, y) == 8 && offsetof(HostCoord3D, z) == 16, "3D coordinate");
static_assert(sizeof(HostVertex3D) == 40, "3D vertex");
static_assert(offsetof(HostVertex3D, x) == 16 && offsetof(HostVertex3D, y) == 24 && offsetof(HostVertex3D, z) == 32,
			  "3D vertex");
static_assert(sizeof(HostRGB) == 24, "RGB");
static_assert(offsetof(HostRGB, green) == 8 && offsetof(HostRGB, blue) == 16, "RGB");
static_assert(sizeof(HostTransform3x4) == 96, "3x4 transformation");
static_assert(sizeof(HostBox2D) == 32, "2D box");
static_assert(offsetof(HostBox2D, yMin) == 8 && offsetof(HostBox2D, xMax) == 16 && offsetof(HostBox2D, yMax) == 24,
			  "2D box");
static_assert(sizeof(HostBox3D) == 48, "3D box");
static_assert(offsetof(HostBox3D, yMin) == 8 && offsetof(HostBox3D, xMax) == 16 && offsetof(HostBox3D, yMax) == 24 &&
				  offsetof(HostBox3D, zMin) == 32 && offsetof(HostBox3D, zMax) == 40,
			  "3D box");
static_assert(sizeof(HostEditRecord) == 160, "edit record");
static_assert(offsetof(HostEditRecord, kind) == 0 && offsetof(HostEditRecord, flag) == 4 &&
				  offsetof(HostEditRecord, origin) == 8 && offsetof(HostEditRecord, begin) == 24 &&
				  offsetof(HostEditRecord, end) == 48 && offsetof(HostEditRecord, fourth) == 72 &&
				  offsetof(HostEditRecord, rest) == 96,
			  "edit record");
static_assert(sizeof(HostEditOperation) == 152, "current edit operation");
static_assert(offsetof(HostEditOperation, coord) == 8 && offsetof(HostEditOperation, rotCos) == 24 &&
				  offsetof(HostEditOperation, rotSin) == 32 && offsetof(HostEditOperation, offsetZ) == 40 &&
				  offsetof(HostEditOperation, mirrorStart) == 48 && offsetof(HostEditOperation, mirrorVector) == 64 &&
				  offsetof(HostEditOperation, rest) == 80,
			  "current edit operation");
