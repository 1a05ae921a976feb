// The host's attribute records: the fixed header at the start of every one, the records of each
// attribute type after it, and their union, the size of the largest. The host's 32-bit layout is
// kept where a record holds no pointer; the material record, which ends with a pointer, keeps its
// field order and grows.
#pragma once

#include <cstddef>

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace IO {
class Location;
}

constexpr std::size_t HostAttributeHeaderSize = 288;
constexpr std::size_t HostAttributeNameSize = HostAttributeHeaderSize - 8;
constexpr std::size_t HostAttributeRecordSize = 984;

// Host attribute types.
constexpr Int32 HostAttributeTypeCount = 17;

struct HostAttributeHeader {
	Int32 typeID;
	Int16 index;
	UInt16 flags;
	char name[HostAttributeNameSize];
};

static_assert(offsetof(HostAttributeHeader, typeID) == 0, "");
static_assert(offsetof(HostAttributeHeader, index) == 4, "");
static_assert(offsetof(HostAttributeHeader, flags) == 6, "");
static_assert(offsetof(HostAttributeHeader, name) == 8, "");
static_assert(sizeof(HostAttributeHeader) == HostAttributeHeaderSize, "");

struct HostPenRecord {
	HostAttributeHeader header;
	HostRGB colour;
	double width;
	char hostFields[128];
};
static_assert(offsetof(HostPenRecord, colour) == 288, "");
static_assert(offsetof(HostPenRecord, colour) + offsetof(HostRGB, green) == 296, "");
static_assert(offsetof(HostPenRecord, colour) + offsetof(HostRGB, blue) == 304, "");
static_assert(offsetof(HostPenRecord, width) == 312, "");
static_assert(sizeof(HostPenRecord) == 448, "");

struct HostLayerRecord {
	HostAttributeHeader header;
	char hostFields[8];
};
static_assert(sizeof(HostLayerRecord) == 296, "");

struct HostLineTypeRecord {
	HostAttributeHeader header;
	char hostFields[32];
};
static_assert(sizeof(HostLineTypeRecord) == 320, "");

struct HostFillRecord {
	HostAttributeHeader header;
	char hostFields[696];
};
static_assert(sizeof(HostFillRecord) == 984, "");

struct HostCompositeRecord {
	HostAttributeHeader header;
	char hostFields[16];
};
static_assert(sizeof(HostCompositeRecord) == 304, "");

struct HostFontRecord {
	HostAttributeHeader header;
	char hostFields[16];
};
static_assert(sizeof(HostFontRecord) == 304, "");

// A city's place: two angles in minutes and a third value.
struct HostCityRecord {
	HostAttributeHeader header;
	Int16 valueA;
	Int16 valueB;
	Int16 valueC;
	char hostFields[2];
};
static_assert(offsetof(HostCityRecord, valueA) == 288, "");
static_assert(offsetof(HostCityRecord, valueB) == 290, "");
static_assert(offsetof(HostCityRecord, valueC) == 292, "");
static_assert(sizeof(HostCityRecord) == 296, "");

constexpr std::size_t HostZoneCodeSize = 16;
constexpr std::size_t HostZoneStampNameSize = 32;

struct HostZoneCategoryRecord {
	HostAttributeHeader header;
	char code[HostZoneCodeSize];
	char stampName[HostZoneStampNameSize];
	HostRGB colour;
};
static_assert(offsetof(HostZoneCategoryRecord, code) == 288, "");
static_assert(offsetof(HostZoneCategoryRecord, stampName) == 304, "");
static_assert(offsetof(HostZoneCategoryRecord, colour) == 336, "");
static_assert(sizeof(HostZoneCategoryRecord) == 360, "");

constexpr std::size_t HostTextureNameSize = 256;

// A surface material. The texture file's location belongs to the record: whoever holds the record
// deletes it (IO::DeleteLocationCopy).
struct HostMaterialRecord {
	HostAttributeHeader header;
	Int32 materialType;
	Int16 ambient;       // percentages, 0 to 100
	Int16 diffuse;
	Int16 specular;
	Int16 transparency;
	Int16 shininess;                // 0 to 10000
	Int16 transparencyAttenuation;  // 0 to 400
	UInt16 emissionAttenuation;     // 0 to 65535
	HostRGB surfaceColour;
	HostRGB specularColour;
	HostRGB emissionColour;
	Int16 textureStatus;  // bit 12: has a texture; bits 10 and 11: texture options
	UInt8 textureState;
	double textureSize;
	char16_t textureName[HostTextureNameSize];
	IO::Location* textureLocation;
};
static_assert(offsetof(HostMaterialRecord, materialType) == 288, "");
static_assert(offsetof(HostMaterialRecord, ambient) == 292, "");
static_assert(offsetof(HostMaterialRecord, shininess) == 300, "");
static_assert(offsetof(HostMaterialRecord, emissionAttenuation) == 304, "");
static_assert(sizeof(HostMaterialRecord) <= HostAttributeRecordSize, "");

// An arrow's settings (not an attribute of its own).
struct HostArrowRecord {
	Int32 arrowType;
	Int16 pen;
	double size;
};
static_assert(offsetof(HostArrowRecord, pen) == 4, "");
static_assert(offsetof(HostArrowRecord, size) == 8, "");

// Room for any attribute record; the header is common to all.
union HostAttributeRecord {
	HostAttributeHeader header;
	HostPenRecord pen;
	HostLayerRecord layer;
	HostLineTypeRecord lineType;
	HostFillRecord fill;
	HostCompositeRecord composite;
	HostFontRecord font;
	HostCityRecord city;
	HostZoneCategoryRecord zoneCategory;
	HostMaterialRecord material;
	char bytes[HostAttributeRecordSize];
};
static_assert(sizeof(HostAttributeRecord) == HostAttributeRecordSize, "");
