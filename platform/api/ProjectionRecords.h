// The host's 3D projection record and its two parameter blocks (perspective and parallel view).
// Only the fields named here are read; the other bytes are the host's and are carried unchanged.
#pragma once

#include <cstddef>

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

// A perspective camera looking at a target (224 bytes).
struct HostPerspectiveBlock {
	UInt8 head[32];
	double rollAngle;  // about the view axis, radians
	double distance;   // camera to target
	double cameraZ;
	double targetZ;
	UInt8 middle[64];
	HostCoord2D camera;
	HostCoord2D target;
	UInt8 tail[64];
};

// A parallel view (288 bytes): the view transformation and its inverse, each the first three rows of a
// 4x4 matrix. The inverse maps view coordinates to model coordinates.
struct HostParallelBlock {
	UInt8 head[32];
	HostTransform3x4 view;
	HostTransform3x4 inverseView;
	UInt8 tail[64];
};

// The 3D window's projection (328 bytes): the perspective flag, then the block of its kind at byte 40.
struct HostProjection3D {
	bool isPerspective;
	UInt8 pad[39];
	union {
		HostPerspectiveBlock perspective;
		HostParallelBlock parallel;
		UInt8 block[288];
	};
};

static_assert(sizeof(HostPerspectiveBlock) == 224, "perspective block");
static_assert(offsetof(HostPerspectiveBlock, rollAngle) == 32 && offsetof(HostPerspectiveBlock, distance) == 40 &&
				  offsetof(HostPerspectiveBlock, cameraZ) == 48 && offsetof(HostPerspectiveBlock, targetZ) == 56 &&
				  offsetof(HostPerspectiveBlock, camera) == 128 && offsetof(HostPerspectiveBlock, target) == 144,
			  "perspective block");
static_assert(sizeof(HostParallelBlock) == 288, "parallel block");
static_assert(offsetof(HostParallelBlock, view) == 32 && offsetof(HostParallelBlock, inverseView) == 128,
			  "parallel block");
static_assert(sizeof(HostProjection3D) == 328, "3D projection record");
static_assert(offsetof(HostProjection3D, isPerspective) == 0 && offsetof(HostProjection3D, perspective) == 40 &&
				  offsetof(HostProjection3D, parallel) == 40 && offsetof(HostProjection3D, block) == 40,
			  "3D projection record");
