/*
 * Checks that the run-time field tables, which describe each record by field name, offset, size
 * and kind, agree with the way the compiler lays out the structs. Macros built on offsetof and
 * sizeof fill one static list of expectations, and the first test walks that list and the tables
 * side by side by index, so both must keep the same order of records and of fields. The second
 * test looks records and fields up by name and holds a few offsets and sizes to literal numbers.
 * The third uses the tables for work on raw bytes: it visits the coordinates inside a record,
 * changes them in place and stops at a given byte length.
 */
#include "platform/api/FieldTable.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/GeometryRecords.h"
#include "platform/api/AttributeRecords.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/DrawingRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/EnvironmentRecord.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/MenuRecords.h"
#include "platform/api/Model3DRecords.h"
#include "platform/api/ModuleDataRecords.h"
#include "platform/api/PreferenceRecords.h"
#include "platform/api/PrimitiveRecords.h"
#include "platform/api/ProjectInfoRecord.h"
#include "platform/api/ProjectRecords.h"
#include "platform/api/ProjectionRecords.h"
#include "platform/api/QuantityRecords.h"
#include "platform/api/SpecialFolderRecord.h"
#include "platform/api/TextLineLengthRecord.h"
#include "platform/api/TextRecords.h"
#include "platform/api/ColumnRecords.h"
#include "platform/api/ObjectRecords.h"
#include "platform/api/ProfileRecords.h"
#include "platform/api/RoofRecords.h"
#include "platform/api/SlabRecords.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/WallRecords.h"
#include "platform/api/LibPartRecords.h"
#include "platform/api/ImageConvertRecord.h"
#include "platform/api/ZoneRecords.h"
#include "platform/api/DraftingRecords.h"
#include "platform/api/BeamRecords.h"
#include "platform/api/JoineryRecords.h"

namespace {
namespace field_table_test {

namespace {

// The expectation for one table field. It is an aggregate, so the macros and the few entries
// written by hand can fill it with a plain brace list in the order name, offset, size; reordering
// the members would swap offset and size without a compile error, since both are std::size_t.
struct MemberCheck {
	// Points at a string literal, made by the preprocessor or written in the list, so it lives as
	// long as the program and is never freed.
	const char* name;
	// Bytes from the start of the outermost record, also for a member that sits inside a nested
	// part. A nested part's own offset therefore has to be added before the value is stored here.
	std::size_t offset;
	// Bytes the field takes up. For an array member named through ZEL_MEMBER this is the whole
	// array; for one named through ZEL_ELEMENT it is a single element.
	std::size_t size;
};

// The expectation for one record: its name, its full size and its fields. The position in the list
// returned by Checks() matters as much as the name, because the test pairs expectations and tables
// by index and does not search for a match.
struct RecordCheck {
	// Compared as text with the table's own name, which makes a shifted or swapped pair of records
	// visible before its fields are compared.
	const char* record;
	// Taken with sizeof, so it includes any padding the compiler adds after the last member. It
	// can be larger than the end of the last field.
	std::size_t size;
	// Kept in the order of the table's fields, since the test compares entry i with field i. Two
	// fields exchanged on one side show up as name mismatches at both positions.
	std::vector<MemberCheck> members;
};

// Builds the expectation from the struct itself: #m turns the member's identifier into the
// expected field name, so renaming a struct member also changes the name its table must carry. The
// null pointer is never followed, because sizeof does not evaluate its operand; it merely gives an
// expression of the member's type. Neither offsetof nor sizeof can be applied to a bit-field, so a
// record described this way needs ordinary members.
#define ZEL_MEMBER(R, m) MemberCheck{#m, offsetof(R, m), sizeof(static_cast<R*>(nullptr)->m)}
// A field named apart from its member: one of an array, or one of a nested part named flat.
#define ZEL_NAMED(name, R, m) MemberCheck{name, offsetof(R, m), sizeof(static_cast<R*>(nullptr)->m)}
// Describes one element of an array member as a field of its own. The offset is the array's start
// plus i whole elements: were an array to start at byte 100 with 2-byte elements, index 2 would
// give 104. The names in the list count from 1 while i counts from 0, so "material3" goes with
// index 2. The index is not checked against the array's length here, so it has to be kept within
// the array by hand.
#define ZEL_ELEMENT(name, R, m, i) \
	MemberCheck{name, offsetof(R, m) + (i) * sizeof(static_cast<R*>(nullptr)->m[0]), sizeof(static_cast<R*>(nullptr)->m[0])}
// Names a member of the nested opening part as if it belonged directly to JoineryElementRecord,
// because that record's table lists those fields flat. Two offsets are added: where opening starts
// in the outer record, and where m starts in OpeningRecord. With the second alone, each field
// would be expected too early by the start of the opening. The size comes from OpeningRecord, as
// nesting does not change it.
#define ZEL_OPENING(m) \
	MemberCheck{#m, offsetof(JoineryElementRecord, opening) + offsetof(OpeningRecord, m), sizeof(static_cast<OpeningRecord*>(nullptr)->m)}

// Does the same for SkylightElementRecord. It needs a macro of its own because the outer type is
// fixed inside offsetof, and the two records place different members after the opening: depths
// come next in the joinery record, owner in the skylight record.
#define ZEL_SKYLIGHT(m)                                                                                   \
	MemberCheck{#m, offsetof(SkylightElementRecord, opening) + offsetof(OpeningRecord, m),                \
				sizeof(static_cast<OpeningRecord*>(nullptr)->m)}

// Every member of every record, in declaration order, as the compiler lays it out.
const std::vector<RecordCheck>& Checks()
{
	// Built once, on the first call, and then shared by later calls. The order of the records must
	// be that of AllRecordFields, and the order inside a record that of its table, so a new record
	// or member is entered at the same position on both sides. The filler entries of the two
	// records with an opening are written as plain numbers: "filler129" covers bytes 129 to 135,
	// "filler172" bytes 172 to 175 and "filler196" bytes 196 to 199. Unlike their neighbours they
	// do not follow the structs, so they need changing by hand if the opening moves or its members
	// shift.
	static const std::vector<RecordCheck> checks = {
	RecordCheck{"HostAttributeHeader", sizeof(HostAttributeHeader), {ZEL_MEMBER(HostAttributeHeader, typeID), ZEL_MEMBER(HostAttributeHeader, index), ZEL_MEMBER(HostAttributeHeader, flags), ZEL_MEMBER(HostAttributeHeader, name)}},
	RecordCheck{"HostPenRecord", sizeof(HostPenRecord), {ZEL_MEMBER(HostPenRecord, header), ZEL_MEMBER(HostPenRecord, colour), ZEL_MEMBER(HostPenRecord, width), ZEL_MEMBER(HostPenRecord, hostFields)}},
	RecordCheck{"HostLayerRecord", sizeof(HostLayerRecord), {ZEL_MEMBER(HostLayerRecord, header), ZEL_MEMBER(HostLayerRecord, hostFields)}},
	RecordCheck{"HostLineTypeRecord", sizeof(HostLineTypeRecord), {ZEL_MEMBER(HostLineTypeRecord, header), ZEL_MEMBER(HostLineTypeRecord, hostFields)}},
	RecordCheck{"HostFillRecord", sizeof(HostFillRecord), {ZEL_MEMBER(HostFillRecord, header), ZEL_MEMBER(HostFillRecord, hostFields)}},
	RecordCheck{"HostCompositeRecord", sizeof(HostCompositeRecord), {ZEL_MEMBER(HostCompositeRecord, header), ZEL_MEMBER(HostCompositeRecord, hostFields)}},
	RecordCheck{"HostFontRecord", sizeof(HostFontRecord), {ZEL_MEMBER(HostFontRecord, header), ZEL_MEMBER(HostFontRecord, hostFields)}},
	RecordCheck{"HostCityRecord", sizeof(HostCityRecord), {ZEL_MEMBER(HostCityRecord, header), ZEL_MEMBER(HostCityRecord, valueA), ZEL_MEMBER(HostCityRecord, valueB), ZEL_MEMBER(HostCityRecord, valueC), ZEL_MEMBER(HostCityRecord, hostFields)}},
	RecordCheck{"HostZoneCategoryRecord", sizeof(HostZoneCategoryRecord), {ZEL_MEMBER(HostZoneCategoryRecord, header), ZEL_MEMBER(HostZoneCategoryRecord, code), ZEL_MEMBER(HostZoneCategoryRecord, stampName), ZEL_MEMBER(HostZoneCategoryRecord, colour)}},
	RecordCheck{"HostMaterialRecord", sizeof(HostMaterialRecord), {ZEL_MEMBER(HostMaterialRecord, header), ZEL_MEMBER(HostMaterialRecord, materialType), ZEL_MEMBER(HostMaterialRecord, ambient), ZEL_MEMBER(HostMaterialRecord, diffuse), ZEL_MEMBER(HostMaterialRecord, specular), ZEL_MEMBER(HostMaterialRecord, transparency), ZEL_MEMBER(HostMaterialRecord, shininess), ZEL_MEMBER(HostMaterialRecord, transparencyAttenuation), ZEL_MEMBER(HostMaterialRecord, emissionAttenuation), ZEL_MEMBER(HostMaterialRecord, surfaceColour), ZEL_MEMBER(HostMaterialRecord, specularColour), ZEL_MEMBER(HostMaterialRecord, emissionColour), ZEL_MEMBER(HostMaterialRecord, textureStatus), ZEL_MEMBER(HostMaterialRecord, textureState), ZEL_MEMBER(HostMaterialRecord, textureSize), ZEL_MEMBER(HostMaterialRecord, textureName), ZEL_MEMBER(HostMaterialRecord, textureLocation)}},
	RecordCheck{"HostArrowRecord", sizeof(HostArrowRecord), {ZEL_MEMBER(HostArrowRecord, arrowType), ZEL_MEMBER(HostArrowRecord, pen), ZEL_MEMBER(HostArrowRecord, size)}},
	RecordCheck{"HostAttributeRecord", sizeof(HostAttributeRecord), {ZEL_MEMBER(HostAttributeRecord, header), ZEL_MEMBER(HostAttributeRecord, pen), ZEL_MEMBER(HostAttributeRecord, layer), ZEL_MEMBER(HostAttributeRecord, lineType), ZEL_MEMBER(HostAttributeRecord, fill), ZEL_MEMBER(HostAttributeRecord, composite), ZEL_MEMBER(HostAttributeRecord, font), ZEL_MEMBER(HostAttributeRecord, city), ZEL_MEMBER(HostAttributeRecord, zoneCategory), ZEL_MEMBER(HostAttributeRecord, material), ZEL_MEMBER(HostAttributeRecord, bytes)}},
	RecordCheck{"CommandParameterRecord", sizeof(CommandParameterRecord), {ZEL_MEMBER(CommandParameterRecord, index), ZEL_MEMBER(CommandParameterRecord, valueKind), ZEL_MEMBER(CommandParameterRecord, name), ZEL_MEMBER(CommandParameterRecord, flags), ZEL_MEMBER(CommandParameterRecord, hostFields), ZEL_MEMBER(CommandParameterRecord, intValue), ZEL_MEMBER(CommandParameterRecord, realValue), ZEL_MEMBER(CommandParameterRecord, textValue)}},
	RecordCheck{"DatabaseUnitId", sizeof(DatabaseUnitId), {ZEL_MEMBER(DatabaseUnitId, unused), ZEL_MEMBER(DatabaseUnitId, index), ZEL_MEMBER(DatabaseUnitId, id)}},
	RecordCheck{"DatabaseInfoRecord", sizeof(DatabaseInfoRecord), {ZEL_MEMBER(DatabaseInfoRecord, typeID), ZEL_MEMBER(DatabaseInfoRecord, hostField), ZEL_MEMBER(DatabaseInfoRecord, databaseUnId), ZEL_MEMBER(DatabaseInfoRecord, linkedUnId), ZEL_MEMBER(DatabaseInfoRecord, title), ZEL_MEMBER(DatabaseInfoRecord, name), ZEL_MEMBER(DatabaseInfoRecord, hostFields)}},
	RecordCheck{"LayoutRecord", sizeof(LayoutRecord), {ZEL_MEMBER(LayoutRecord, name), ZEL_MEMBER(LayoutRecord, hostFields), ZEL_MEMBER(LayoutRecord, secondText), ZEL_MEMBER(LayoutRecord, secondTextInUse), ZEL_MEMBER(LayoutRecord, hostFields2)}},
	RecordCheck{"ScreenPointRecord", sizeof(ScreenPointRecord), {ZEL_MEMBER(ScreenPointRecord, h), ZEL_MEMBER(ScreenPointRecord, v)}},
	RecordCheck{"RebuildRecord", sizeof(RebuildRecord), {ZEL_MEMBER(RebuildRecord, value), ZEL_MEMBER(RebuildRecord, hostField)}},
	RecordCheck{"CutPlaneMarkerRecord", sizeof(CutPlaneMarkerRecord), {ZEL_MEMBER(CutPlaneMarkerRecord, head), ZEL_MEMBER(CutPlaneMarkerRecord, pen), ZEL_MEMBER(CutPlaneMarkerRecord, hostField114), ZEL_MEMBER(CutPlaneMarkerRecord, bottom), ZEL_MEMBER(CutPlaneMarkerRecord, top), ZEL_MEMBER(CutPlaneMarkerRecord, linkedIndex), ZEL_MEMBER(CutPlaneMarkerRecord, pointCount), ZEL_MEMBER(CutPlaneMarkerRecord, directionKept), ZEL_MEMBER(CutPlaneMarkerRecord, hostField143), ZEL_MEMBER(CutPlaneMarkerRecord, cutPlane)}},
	RecordCheck{"ElementHeadRecord", sizeof(ElementHeadRecord), {ZEL_MEMBER(ElementHeadRecord, typeID), ZEL_MEMBER(ElementHeadRecord, variation), ZEL_MEMBER(ElementHeadRecord, index), ZEL_MEMBER(ElementHeadRecord, hostField), ZEL_MEMBER(ElementHeadRecord, guid), ZEL_MEMBER(ElementHeadRecord, stamp), ZEL_MEMBER(ElementHeadRecord, groupGuid), ZEL_MEMBER(ElementHeadRecord, secondGuid), ZEL_MEMBER(ElementHeadRecord, storey), ZEL_MEMBER(ElementHeadRecord, layer), ZEL_MEMBER(ElementHeadRecord, memoFlag), ZEL_MEMBER(ElementHeadRecord, drawOrder), ZEL_MEMBER(ElementHeadRecord, hostField78), ZEL_MEMBER(ElementHeadRecord, lockOwner), ZEL_MEMBER(ElementHeadRecord, headerWord), ZEL_MEMBER(ElementHeadRecord, hostFields)}},
	RecordCheck{"ElementRecord", sizeof(ElementRecord), {ZEL_MEMBER(ElementRecord, head)}},
	RecordCheck{"GroupElementRecord", sizeof(GroupElementRecord), {ZEL_MEMBER(GroupElementRecord, head), ZEL_MEMBER(GroupElementRecord, name), ZEL_MEMBER(GroupElementRecord, valueA), ZEL_MEMBER(GroupElementRecord, valueB)}},
	RecordCheck{"ProxyElementRecord", sizeof(ProxyElementRecord), {ZEL_MEMBER(ProxyElementRecord, head), ZEL_MEMBER(ProxyElementRecord, targetType), ZEL_MEMBER(ProxyElementRecord, hostFields), ZEL_MEMBER(ProxyElementRecord, targetGuid)}},
	RecordCheck{"ElementUserDataRecord", sizeof(ElementUserDataRecord), {ZEL_MEMBER(ElementUserDataRecord, dataVersion), ZEL_MEMBER(ElementUserDataRecord, platformSign), ZEL_MEMBER(ElementUserDataRecord, flags), ZEL_MEMBER(ElementUserDataRecord, zero), ZEL_MEMBER(ElementUserDataRecord, pad), ZEL_MEMBER(ElementUserDataRecord, dataHandle)}},
	RecordCheck{"SelectionInfoRecord", sizeof(SelectionInfoRecord), {ZEL_MEMBER(SelectionInfoRecord, kind), ZEL_MEMBER(SelectionInfoRecord, count), ZEL_MEMBER(SelectionInfoRecord, hostWords), ZEL_MEMBER(SelectionInfoRecord, box), ZEL_MEMBER(SelectionInfoRecord, hostWords2), ZEL_MEMBER(SelectionInfoRecord, region), ZEL_MEMBER(SelectionInfoRecord, hostFields)}},
	RecordCheck{"StoreyInfoRecord", sizeof(StoreyInfoRecord), {ZEL_MEMBER(StoreyInfoRecord, firstStorey), ZEL_MEMBER(StoreyInfoRecord, lastStorey), ZEL_MEMBER(StoreyInfoRecord, currentStorey), ZEL_MEMBER(StoreyInfoRecord, hostField), ZEL_MEMBER(StoreyInfoRecord, entries), ZEL_MEMBER(StoreyInfoRecord, hostFields)}},
	RecordCheck{"StoreyChangeRecord", sizeof(StoreyChangeRecord), {ZEL_MEMBER(StoreyChangeRecord, kind), ZEL_MEMBER(StoreyChangeRecord, index), ZEL_MEMBER(StoreyChangeRecord, hostField), ZEL_MEMBER(StoreyChangeRecord, keepView), ZEL_MEMBER(StoreyChangeRecord, hostFields)}},
	RecordCheck{"StoreyEntryRecord", sizeof(StoreyEntryRecord), {ZEL_MEMBER(StoreyEntryRecord, index), ZEL_MEMBER(StoreyEntryRecord, number), ZEL_MEMBER(StoreyEntryRecord, marked), ZEL_MEMBER(StoreyEntryRecord, level), ZEL_MEMBER(StoreyEntryRecord, name)}},
	RecordCheck{"ElementNeigRecord", sizeof(ElementNeigRecord), {ZEL_MEMBER(ElementNeigRecord, neigID), ZEL_MEMBER(ElementNeigRecord, hostField), ZEL_MEMBER(ElementNeigRecord, guid), ZEL_MEMBER(ElementNeigRecord, subIndex), ZEL_MEMBER(ElementNeigRecord, hostField2), ZEL_MEMBER(ElementNeigRecord, neigData)}},
	RecordCheck{"ElementIdsRecord", sizeof(ElementIdsRecord), {ZEL_MEMBER(ElementIdsRecord, typeID), ZEL_MEMBER(ElementIdsRecord, hostFields), ZEL_MEMBER(ElementIdsRecord, variation), ZEL_MEMBER(ElementIdsRecord, index)}},
	RecordCheck{"ElementNotifyRecord", sizeof(ElementNotifyRecord), {ZEL_MEMBER(ElementNotifyRecord, kind), ZEL_MEMBER(ElementNotifyRecord, hostField), ZEL_MEMBER(ElementNotifyRecord, head)}},
	RecordCheck{"ToolBoxItemRecord", sizeof(ToolBoxItemRecord), {ZEL_MEMBER(ToolBoxItemRecord, typeID), ZEL_MEMBER(ToolBoxItemRecord, variation), ZEL_MEMBER(ToolBoxItemRecord, hostFields)}},
	RecordCheck{"EnvironmentRecord", sizeof(EnvironmentRecord), {ZEL_MEMBER(EnvironmentRecord, request), ZEL_MEMBER(EnvironmentRecord, hostFields), ZEL_MEMBER(EnvironmentRecord, addonName), ZEL_MEMBER(EnvironmentRecord, addonDescription)}},
	RecordCheck{"HostCoord2D", sizeof(HostCoord2D), {ZEL_MEMBER(HostCoord2D, x), ZEL_MEMBER(HostCoord2D, y)}},
	RecordCheck{"HostCoord3D", sizeof(HostCoord3D), {ZEL_MEMBER(HostCoord3D, x), ZEL_MEMBER(HostCoord3D, y), ZEL_MEMBER(HostCoord3D, z)}},
	RecordCheck{"HostVertex3D", sizeof(HostVertex3D), {ZEL_MEMBER(HostVertex3D, header), ZEL_MEMBER(HostVertex3D, x), ZEL_MEMBER(HostVertex3D, y), ZEL_MEMBER(HostVertex3D, z)}},
	RecordCheck{"HostRGB", sizeof(HostRGB), {ZEL_MEMBER(HostRGB, red), ZEL_MEMBER(HostRGB, green), ZEL_MEMBER(HostRGB, blue)}},
	RecordCheck{"HostTransform3x4", sizeof(HostTransform3x4), {ZEL_MEMBER(HostTransform3x4, tmx)}},
	RecordCheck{"HostBox2D", sizeof(HostBox2D), {ZEL_MEMBER(HostBox2D, xMin), ZEL_MEMBER(HostBox2D, yMin), ZEL_MEMBER(HostBox2D, xMax), ZEL_MEMBER(HostBox2D, yMax)}},
	RecordCheck{"HostBox3D", sizeof(HostBox3D), {ZEL_MEMBER(HostBox3D, xMin), ZEL_MEMBER(HostBox3D, yMin), ZEL_MEMBER(HostBox3D, xMax), ZEL_MEMBER(HostBox3D, yMax), ZEL_MEMBER(HostBox3D, zMin), ZEL_MEMBER(HostBox3D, zMax)}},
	RecordCheck{"HostEditRecord", sizeof(HostEditRecord), {ZEL_MEMBER(HostEditRecord, kind), ZEL_MEMBER(HostEditRecord, flag), ZEL_MEMBER(HostEditRecord, pad), ZEL_MEMBER(HostEditRecord, origin), ZEL_MEMBER(HostEditRecord, begin), ZEL_MEMBER(HostEditRecord, end), ZEL_MEMBER(HostEditRecord, fourth), ZEL_MEMBER(HostEditRecord, rest)}},
	RecordCheck{"HostEditOperation", sizeof(HostEditOperation), {ZEL_MEMBER(HostEditOperation, kind), ZEL_MEMBER(HostEditOperation, pad), ZEL_MEMBER(HostEditOperation, coord), ZEL_MEMBER(HostEditOperation, rotCos), ZEL_MEMBER(HostEditOperation, rotSin), ZEL_MEMBER(HostEditOperation, offsetZ), ZEL_MEMBER(HostEditOperation, mirrorStart), ZEL_MEMBER(HostEditOperation, mirrorVector), ZEL_MEMBER(HostEditOperation, rest)}},
	RecordCheck{"LibPartParameterRecord", sizeof(LibPartParameterRecord), {ZEL_MEMBER(LibPartParameterRecord, typeID), ZEL_MEMBER(LibPartParameterRecord, typeMod), ZEL_MEMBER(LibPartParameterRecord, index), ZEL_MEMBER(LibPartParameterRecord, name), ZEL_MEMBER(LibPartParameterRecord, description), ZEL_MEMBER(LibPartParameterRecord, flags), ZEL_MEMBER(LibPartParameterRecord, dim1), ZEL_MEMBER(LibPartParameterRecord, dim2), ZEL_MEMBER(LibPartParameterRecord, realValue), ZEL_MEMBER(LibPartParameterRecord, textValue), ZEL_MEMBER(LibPartParameterRecord, arrayHandle)}},
	RecordCheck{"ParameterChangeRecord", sizeof(ParameterChangeRecord), {ZEL_MEMBER(ParameterChangeRecord, index), ZEL_MEMBER(ParameterChangeRecord, name), ZEL_MEMBER(ParameterChangeRecord, row), ZEL_MEMBER(ParameterChangeRecord, column), ZEL_MEMBER(ParameterChangeRecord, reserved), ZEL_MEMBER(ParameterChangeRecord, realValue), ZEL_MEMBER(ParameterChangeRecord, textValue)}},
	RecordCheck{"ParameterOpenRecord", sizeof(ParameterOpenRecord), {ZEL_MEMBER(ParameterOpenRecord, hostField), ZEL_MEMBER(ParameterOpenRecord, typeID), ZEL_MEMBER(ParameterOpenRecord, variation), ZEL_MEMBER(ParameterOpenRecord, index), ZEL_MEMBER(ParameterOpenRecord, libIndex), ZEL_MEMBER(ParameterOpenRecord, reserved)}},
	RecordCheck{"ParameterGetRecord", sizeof(ParameterGetRecord), {ZEL_MEMBER(ParameterGetRecord, a), ZEL_MEMBER(ParameterGetRecord, b), ZEL_MEMBER(ParameterGetRecord, parameters)}},
	RecordCheck{"ElementMemoRecord", sizeof(ElementMemoRecord), {ZEL_MEMBER(ElementMemoRecord, fields)}},
	RecordCheck{"AttributeMemoRecord", sizeof(AttributeMemoRecord), {ZEL_MEMBER(AttributeMemoRecord, fields)}},
	RecordCheck{"ElementMemoBlock124", sizeof(ElementMemoBlock124), {ZEL_MEMBER(ElementMemoBlock124, values), ZEL_MEMBER(ElementMemoBlock124, handles)}},
	RecordCheck{"PolygonCoordRecord", sizeof(PolygonCoordRecord), {ZEL_MEMBER(PolygonCoordRecord, x), ZEL_MEMBER(PolygonCoordRecord, y)}},
	RecordCheck{"PolygonArcRecord", sizeof(PolygonArcRecord), {ZEL_MEMBER(PolygonArcRecord, begin), ZEL_MEMBER(PolygonArcRecord, end), ZEL_MEMBER(PolygonArcRecord, angle)}},
	RecordCheck{"MenuItemRecord", sizeof(MenuItemRecord), {ZEL_MEMBER(MenuItemRecord, menuId), ZEL_MEMBER(MenuItemRecord, itemIndex), ZEL_MEMBER(MenuItemRecord, hostFields)}},
	RecordCheck{"MenuParamsRecord", sizeof(MenuParamsRecord), {ZEL_MEMBER(MenuParamsRecord, menuId), ZEL_MEMBER(MenuParamsRecord, filler), ZEL_MEMBER(MenuParamsRecord, itemIndex)}},
	RecordCheck{"Element3DInfoRecord", sizeof(Element3DInfoRecord), {ZEL_MEMBER(Element3DInfoRecord, firstBody), ZEL_MEMBER(Element3DInfoRecord, lastBody)}},
	RecordCheck{"Component3DRecord", sizeof(Component3DRecord), {ZEL_MEMBER(Component3DRecord, kind), ZEL_MEMBER(Component3DRecord, body), ZEL_MEMBER(Component3DRecord, number), ZEL_MEMBER(Component3DRecord, faceCount), ZEL_MEMBER(Component3DRecord, edgeCount), ZEL_MEMBER(Component3DRecord, vertexCount), ZEL_MEMBER(Component3DRecord, status), ZEL_MEMBER(Component3DRecord, pen), ZEL_MEMBER(Component3DRecord, material), ZEL_MEMBER(Component3DRecord, box), ZEL_MEMBER(Component3DRecord, transform), ZEL_MEMBER(Component3DRecord, firstFaceEdge), ZEL_MEMBER(Component3DRecord, lastFaceEdge), ZEL_MEMBER(Component3DRecord, vectorReference), ZEL_MEMBER(Component3DRecord, edgeReference), ZEL_MEMBER(Component3DRecord, vertex1), ZEL_MEMBER(Component3DRecord, vertex2), ZEL_MEMBER(Component3DRecord, point)}},
	RecordCheck{"ModuleDataRecord", sizeof(ModuleDataRecord), {ZEL_MEMBER(ModuleDataRecord, dataVersion), ZEL_MEMBER(ModuleDataRecord, platformSign), ZEL_MEMBER(ModuleDataRecord, dataHandle), ZEL_MEMBER(ModuleDataRecord, hostFields)}},
	RecordCheck{"ModuleIdRecord", sizeof(ModuleIdRecord), {ZEL_MEMBER(ModuleIdRecord, developerId), ZEL_MEMBER(ModuleIdRecord, localId)}},
	RecordCheck{"LengthPreferences", sizeof(LengthPreferences), {ZEL_MEMBER(LengthPreferences, lengthUnit), ZEL_MEMBER(LengthPreferences, hostFields)}},
	RecordCheck{"AreaPreferences", sizeof(AreaPreferences), {ZEL_MEMBER(AreaPreferences, hostFields), ZEL_MEMBER(AreaPreferences, areaUnit), ZEL_MEMBER(AreaPreferences, moreHostFields)}},
	RecordCheck{"VolumePreferences", sizeof(VolumePreferences), {ZEL_MEMBER(VolumePreferences, hostFields), ZEL_MEMBER(VolumePreferences, volumeUnit), ZEL_MEMBER(VolumePreferences, moreHostFields)}},
	RecordCheck{"PrimitiveHeadRecord", sizeof(PrimitiveHeadRecord), {ZEL_MEMBER(PrimitiveHeadRecord, kind), ZEL_MEMBER(PrimitiveHeadRecord, headerWord), ZEL_MEMBER(PrimitiveHeadRecord, hostField), ZEL_MEMBER(PrimitiveHeadRecord, pen), ZEL_MEMBER(PrimitiveHeadRecord, lineType)}},
	RecordCheck{"PrimitivePointRecord", sizeof(PrimitivePointRecord), {ZEL_MEMBER(PrimitivePointRecord, head), ZEL_MEMBER(PrimitivePointRecord, coord)}},
	RecordCheck{"PrimitiveLineRecord", sizeof(PrimitiveLineRecord), {ZEL_MEMBER(PrimitiveLineRecord, head), ZEL_MEMBER(PrimitiveLineRecord, begin), ZEL_MEMBER(PrimitiveLineRecord, end)}},
	RecordCheck{"PrimitiveArcRecord", sizeof(PrimitiveArcRecord), {ZEL_MEMBER(PrimitiveArcRecord, head), ZEL_MEMBER(PrimitiveArcRecord, origin), ZEL_MEMBER(PrimitiveArcRecord, radius), ZEL_MEMBER(PrimitiveArcRecord, beginAngle), ZEL_MEMBER(PrimitiveArcRecord, endAngle), ZEL_MEMBER(PrimitiveArcRecord, ratio), ZEL_MEMBER(PrimitiveArcRecord, mainAxisAngle)}},
	RecordCheck{"PrimitiveTextRecord", sizeof(PrimitiveTextRecord), {ZEL_MEMBER(PrimitiveTextRecord, head), ZEL_MEMBER(PrimitiveTextRecord, location), ZEL_MEMBER(PrimitiveTextRecord, size), ZEL_MEMBER(PrimitiveTextRecord, angle)}},
	RecordCheck{"PrimitivePolylineRecord", sizeof(PrimitivePolylineRecord), {ZEL_MEMBER(PrimitivePolylineRecord, head), ZEL_MEMBER(PrimitivePolylineRecord, pointCount), ZEL_MEMBER(PrimitivePolylineRecord, hostField)}},
	RecordCheck{"PrimitiveTriangleRecord", sizeof(PrimitiveTriangleRecord), {ZEL_MEMBER(PrimitiveTriangleRecord, head), ZEL_MEMBER(PrimitiveTriangleRecord, filled), ZEL_MEMBER(PrimitiveTriangleRecord, hostField), ZEL_MEMBER(PrimitiveTriangleRecord, coords)}},
	RecordCheck{"PrimitivePolygonRecord", sizeof(PrimitivePolygonRecord), {ZEL_MEMBER(PrimitivePolygonRecord, head), ZEL_MEMBER(PrimitivePolygonRecord, fillPen), ZEL_MEMBER(PrimitivePolygonRecord, filled), ZEL_MEMBER(PrimitivePolygonRecord, fillIsRGB), ZEL_MEMBER(PrimitivePolygonRecord, hostFields), ZEL_MEMBER(PrimitivePolygonRecord, fillRGB), ZEL_MEMBER(PrimitivePolygonRecord, colourTolerance), ZEL_MEMBER(PrimitivePolygonRecord, coordinateCount), ZEL_MEMBER(PrimitivePolygonRecord, contourCount), ZEL_MEMBER(PrimitivePolygonRecord, arcCount), ZEL_MEMBER(PrimitivePolygonRecord, hostField)}},
	RecordCheck{"PrimitiveHatchRecord", sizeof(PrimitiveHatchRecord), {ZEL_MEMBER(PrimitiveHatchRecord, fillPen), ZEL_MEMBER(PrimitiveHatchRecord, backgroundPen), ZEL_MEMBER(PrimitiveHatchRecord, fillIndex), ZEL_MEMBER(PrimitiveHatchRecord, contour), ZEL_MEMBER(PrimitiveHatchRecord, gradient), ZEL_MEMBER(PrimitiveHatchRecord, linearGradient), ZEL_MEMBER(PrimitiveHatchRecord, hostField), ZEL_MEMBER(PrimitiveHatchRecord, origin), ZEL_MEMBER(PrimitiveHatchRecord, matrix), ZEL_MEMBER(PrimitiveHatchRecord, innerRadius), ZEL_MEMBER(PrimitiveHatchRecord, distortion), ZEL_MEMBER(PrimitiveHatchRecord, hostFields)}},
	RecordCheck{"PrimitiveExtraRecord", sizeof(PrimitiveExtraRecord), {ZEL_MEMBER(PrimitiveExtraRecord, points), ZEL_MEMBER(PrimitiveExtraRecord, text), ZEL_MEMBER(PrimitiveExtraRecord, unicodeText), ZEL_MEMBER(PrimitiveExtraRecord, coordinates), ZEL_MEMBER(PrimitiveExtraRecord, contourEnds), ZEL_MEMBER(PrimitiveExtraRecord, arcs), ZEL_MEMBER(PrimitiveExtraRecord, hatch)}},
	RecordCheck{"ProjectInfoRecord", sizeof(ProjectInfoRecord), {ZEL_MEMBER(ProjectInfoRecord, projectFlag), ZEL_MEMBER(ProjectInfoRecord, sharedFlag), ZEL_MEMBER(ProjectInfoRecord, userId), ZEL_MEMBER(ProjectInfoRecord, infoWord), ZEL_MEMBER(ProjectInfoRecord, location), ZEL_MEMBER(ProjectInfoRecord, sharedLocation), ZEL_MEMBER(ProjectInfoRecord, hostFields)}},
	RecordCheck{"PlaceRecord", sizeof(PlaceRecord), {ZEL_MEMBER(PlaceRecord, hostValue), ZEL_MEMBER(PlaceRecord, longitude), ZEL_MEMBER(PlaceRecord, latitude), ZEL_MEMBER(PlaceRecord, altitude), ZEL_MEMBER(PlaceRecord, northAngle), ZEL_MEMBER(PlaceRecord, hostFields), ZEL_MEMBER(PlaceRecord, timeZone), ZEL_MEMBER(PlaceRecord, hostFields2)}},
	RecordCheck{"ProjectNotesRecord", sizeof(ProjectNotesRecord), {ZEL_MEMBER(ProjectNotesRecord, bytes)}},
	RecordCheck{"SharingInfoRecord", sizeof(SharingInfoRecord), {ZEL_MEMBER(SharingInfoRecord, userCount), ZEL_MEMBER(SharingInfoRecord, hostField), ZEL_MEMBER(SharingInfoRecord, users), ZEL_MEMBER(SharingInfoRecord, hostFields)}},
	RecordCheck{"TeamworkUserRecord", sizeof(TeamworkUserRecord), {ZEL_MEMBER(TeamworkUserRecord, hostFields), ZEL_MEMBER(TeamworkUserRecord, name), ZEL_MEMBER(TeamworkUserRecord, userId), ZEL_MEMBER(TeamworkUserRecord, hostFields2)}},
	RecordCheck{"OpenProjectRecord", sizeof(OpenProjectRecord), {ZEL_MEMBER(OpenProjectRecord, fileTypeId), ZEL_MEMBER(OpenProjectRecord, hostFlag), ZEL_MEMBER(OpenProjectRecord, useStoredLibrary), ZEL_MEMBER(OpenProjectRecord, hostField), ZEL_MEMBER(OpenProjectRecord, file)}},
	RecordCheck{"HostPerspectiveBlock", sizeof(HostPerspectiveBlock), {ZEL_MEMBER(HostPerspectiveBlock, head), ZEL_MEMBER(HostPerspectiveBlock, rollAngle), ZEL_MEMBER(HostPerspectiveBlock, distance), ZEL_MEMBER(HostPerspectiveBlock, cameraZ), ZEL_MEMBER(HostPerspectiveBlock, targetZ), ZEL_MEMBER(HostPerspectiveBlock, middle), ZEL_MEMBER(HostPerspectiveBlock, camera), ZEL_MEMBER(HostPerspectiveBlock, target), ZEL_MEMBER(HostPerspectiveBlock, tail)}},
	RecordCheck{"HostParallelBlock", sizeof(HostParallelBlock), {ZEL_MEMBER(HostParallelBlock, head), ZEL_MEMBER(HostParallelBlock, view), ZEL_MEMBER(HostParallelBlock, inverseView), ZEL_MEMBER(HostParallelBlock, tail)}},
	RecordCheck{"HostProjection3D", sizeof(HostProjection3D), {ZEL_MEMBER(HostProjection3D, isPerspective), ZEL_MEMBER(HostProjection3D, pad), ZEL_MEMBER(HostProjection3D, perspective), ZEL_MEMBER(HostProjection3D, parallel), ZEL_MEMBER(HostProjection3D, block)}},
	RecordCheck{"TextLineLengthRecord", sizeof(TextLineLengthRecord), {ZEL_MEMBER(TextLineLengthRecord, flag), ZEL_MEMBER(TextLineLengthRecord, flagByte), ZEL_MEMBER(TextLineLengthRecord, fontIndex), ZEL_MEMBER(TextLineLengthRecord, style), ZEL_MEMBER(TextLineLengthRecord, measure1), ZEL_MEMBER(TextLineLengthRecord, measure2), ZEL_MEMBER(TextLineLengthRecord, text)}},
	RecordCheck{"TextElementRecord", sizeof(TextElementRecord), {ZEL_MEMBER(TextElementRecord, head), ZEL_MEMBER(TextElementRecord, pen), ZEL_MEMBER(TextElementRecord, styleBits), ZEL_MEMBER(TextElementRecord, font), ZEL_MEMBER(TextElementRecord, hostField118), ZEL_MEMBER(TextElementRecord, anchor), ZEL_MEMBER(TextElementRecord, justification), ZEL_MEMBER(TextElementRecord, size), ZEL_MEMBER(TextElementRecord, spacing), ZEL_MEMBER(TextElementRecord, hostField144), ZEL_MEMBER(TextElementRecord, x), ZEL_MEMBER(TextElementRecord, y), ZEL_MEMBER(TextElementRecord, width), ZEL_MEMBER(TextElementRecord, height), ZEL_MEMBER(TextElementRecord, flag), ZEL_MEMBER(TextElementRecord, value), ZEL_MEMBER(TextElementRecord, hostField232)}},
	RecordCheck{"LabelElementRecord", sizeof(LabelElementRecord), {ZEL_MEMBER(LabelElementRecord, head), ZEL_MEMBER(LabelElementRecord, pen), ZEL_MEMBER(LabelElementRecord, styleBits), ZEL_MEMBER(LabelElementRecord, font), ZEL_MEMBER(LabelElementRecord, hostField118), ZEL_MEMBER(LabelElementRecord, anchor), ZEL_MEMBER(LabelElementRecord, justification), ZEL_MEMBER(LabelElementRecord, size), ZEL_MEMBER(LabelElementRecord, spacing), ZEL_MEMBER(LabelElementRecord, hostField144), ZEL_MEMBER(LabelElementRecord, symbolA), ZEL_MEMBER(LabelElementRecord, symbolB), ZEL_MEMBER(LabelElementRecord, hostField168), ZEL_MEMBER(LabelElementRecord, width), ZEL_MEMBER(LabelElementRecord, height), ZEL_MEMBER(LabelElementRecord, hostField224), ZEL_MEMBER(LabelElementRecord, symbolIndex), ZEL_MEMBER(LabelElementRecord, hostField272), ZEL_MEMBER(LabelElementRecord, kind), ZEL_MEMBER(LabelElementRecord, hostField348), ZEL_MEMBER(LabelElementRecord, flag), ZEL_MEMBER(LabelElementRecord, hostField377), ZEL_MEMBER(LabelElementRecord, symbolFont), ZEL_MEMBER(LabelElementRecord, symbolStyleBits), ZEL_MEMBER(LabelElementRecord, hostField382), ZEL_MEMBER(LabelElementRecord, symbolSize), ZEL_MEMBER(LabelElementRecord, hostField392), ZEL_MEMBER(LabelElementRecord, linePen), ZEL_MEMBER(LabelElementRecord, lineStyle), ZEL_MEMBER(LabelElementRecord, hostField404), ZEL_MEMBER(LabelElementRecord, anchorRow), ZEL_MEMBER(LabelElementRecord, hostField407), ZEL_MEMBER(LabelElementRecord, arrow), ZEL_MEMBER(LabelElementRecord, hostField424), ZEL_MEMBER(LabelElementRecord, begin), ZEL_MEMBER(LabelElementRecord, middle), ZEL_MEMBER(LabelElementRecord, end), ZEL_MEMBER(LabelElementRecord, hostField528)}},
	RecordCheck{"ColumnElementRecord", sizeof(ColumnElementRecord), {ZEL_MEMBER(ColumnElementRecord, head), ZEL_MEMBER(ColumnElementRecord, pen), ZEL_MEMBER(ColumnElementRecord, secondPen), ZEL_MEMBER(ColumnElementRecord, thirdPen), ZEL_MEMBER(ColumnElementRecord, fourthPen), ZEL_MEMBER(ColumnElementRecord, lineType), ZEL_MEMBER(ColumnElementRecord, material), ZEL_MEMBER(ColumnElementRecord, fill), ZEL_MEMBER(ColumnElementRecord, kindA), ZEL_MEMBER(ColumnElementRecord, circular), ZEL_MEMBER(ColumnElementRecord, flagA), ZEL_MEMBER(ColumnElementRecord, span), ZEL_MEMBER(ColumnElementRecord, hostField131), ZEL_MEMBER(ColumnElementRecord, origin), ZEL_MEMBER(ColumnElementRecord, width), ZEL_MEMBER(ColumnElementRecord, depth), ZEL_MEMBER(ColumnElementRecord, veneer), ZEL_MEMBER(ColumnElementRecord, height), ZEL_MEMBER(ColumnElementRecord, bottom), ZEL_MEMBER(ColumnElementRecord, axisAngle), ZEL_MEMBER(ColumnElementRecord, secondAngle), ZEL_MEMBER(ColumnElementRecord, measureA), ZEL_MEMBER(ColumnElementRecord, id), ZEL_MEMBER(ColumnElementRecord, hostField232)}},
	RecordCheck{"WallElementRecord", sizeof(WallElementRecord), {ZEL_MEMBER(WallElementRecord, head), ZEL_MEMBER(WallElementRecord, pen), ZEL_MEMBER(WallElementRecord, secondPen), ZEL_MEMBER(WallElementRecord, thirdPen), ZEL_MEMBER(WallElementRecord, fourthPen), ZEL_MEMBER(WallElementRecord, lineType), ZEL_MEMBER(WallElementRecord, structure), ZEL_MEMBER(WallElementRecord, materialA), ZEL_MEMBER(WallElementRecord, materialB), ZEL_MEMBER(WallElementRecord, materialC), ZEL_MEMBER(WallElementRecord, flagA), ZEL_MEMBER(WallElementRecord, flagB), ZEL_MEMBER(WallElementRecord, span), ZEL_MEMBER(WallElementRecord, hostField133), ZEL_MEMBER(WallElementRecord, kindA), ZEL_MEMBER(WallElementRecord, kindB), ZEL_MEMBER(WallElementRecord, kindC), ZEL_MEMBER(WallElementRecord, referenceLine), ZEL_MEMBER(WallElementRecord, begin), ZEL_MEMBER(WallElementRecord, end), ZEL_MEMBER(WallElementRecord, arcAngle), ZEL_MEMBER(WallElementRecord, thickness), ZEL_MEMBER(WallElementRecord, referenceOffset), ZEL_MEMBER(WallElementRecord, height), ZEL_MEMBER(WallElementRecord, bottom), ZEL_MEMBER(WallElementRecord, measureA), ZEL_MEMBER(WallElementRecord, id), ZEL_MEMBER(WallElementRecord, hostField248)}},
	RecordCheck{"BeamElementRecord", sizeof(BeamElementRecord), {ZEL_MEMBER(BeamElementRecord, head), ZEL_MEMBER(BeamElementRecord, pen), ZEL_MEMBER(BeamElementRecord, secondPen), ZEL_MEMBER(BeamElementRecord, thirdPen), ZEL_MEMBER(BeamElementRecord, fourthPen), ZEL_MEMBER(BeamElementRecord, lineType), ZEL_MEMBER(BeamElementRecord, secondLineType), ZEL_ELEMENT("material1", BeamElementRecord, materials, 0), ZEL_ELEMENT("material2", BeamElementRecord, materials, 1), ZEL_ELEMENT("material3", BeamElementRecord, materials, 2), ZEL_ELEMENT("material4", BeamElementRecord, materials, 3), ZEL_ELEMENT("material5", BeamElementRecord, materials, 4), ZEL_MEMBER(BeamElementRecord, fill), ZEL_MEMBER(BeamElementRecord, begin), ZEL_MEMBER(BeamElementRecord, end), ZEL_MEMBER(BeamElementRecord, height), ZEL_MEMBER(BeamElementRecord, bottom), ZEL_MEMBER(BeamElementRecord, measureA), ZEL_MEMBER(BeamElementRecord, id), ZEL_MEMBER(BeamElementRecord, hostField208)}},
	RecordCheck{"JoineryElementRecord", sizeof(JoineryElementRecord), {ZEL_MEMBER(JoineryElementRecord, head), ZEL_OPENING(pen), ZEL_OPENING(lineType), ZEL_OPENING(material), ZEL_OPENING(fill), ZEL_OPENING(penRole10), ZEL_OPENING(penRole11), ZEL_OPENING(penRole9), ZEL_OPENING(flagA), ZEL_OPENING(flagB), ZEL_OPENING(flagC), MemberCheck{"filler129", 129, 7}, ZEL_OPENING(width), ZEL_OPENING(height), ZEL_OPENING(id), ZEL_OPENING(libIndex), MemberCheck{"filler172", 172, 4}, ZEL_OPENING(linked), ZEL_OPENING(flagD), ZEL_OPENING(flagE), ZEL_OPENING(flagF), ZEL_OPENING(flagG), MemberCheck{"filler196", 196, 4}, ZEL_MEMBER(JoineryElementRecord, depths), ZEL_MEMBER(JoineryElementRecord, owner), ZEL_MEMBER(JoineryElementRecord, position), ZEL_MEMBER(JoineryElementRecord, lower)}},
	RecordCheck{"SkylightElementRecord", sizeof(SkylightElementRecord), {ZEL_MEMBER(SkylightElementRecord, head), ZEL_SKYLIGHT(pen), ZEL_SKYLIGHT(lineType), ZEL_SKYLIGHT(material), ZEL_SKYLIGHT(fill), ZEL_SKYLIGHT(penRole10), ZEL_SKYLIGHT(penRole11), ZEL_SKYLIGHT(penRole9), ZEL_SKYLIGHT(flagA), ZEL_SKYLIGHT(flagB), ZEL_SKYLIGHT(flagC), MemberCheck{"filler129", 129, 7}, ZEL_SKYLIGHT(width), ZEL_SKYLIGHT(height), ZEL_SKYLIGHT(id), ZEL_SKYLIGHT(libIndex), MemberCheck{"filler172", 172, 4}, ZEL_SKYLIGHT(linked), ZEL_SKYLIGHT(flagD), ZEL_SKYLIGHT(flagE), ZEL_SKYLIGHT(flagF), ZEL_SKYLIGHT(flagG), MemberCheck{"filler196", 196, 4}, ZEL_MEMBER(SkylightElementRecord, owner), ZEL_ELEMENT("value1", SkylightElementRecord, values, 0), ZEL_ELEMENT("value2", SkylightElementRecord, values, 1), ZEL_ELEMENT("value3", SkylightElementRecord, values, 2), ZEL_MEMBER(SkylightElementRecord, filler228), ZEL_MEMBER(SkylightElementRecord, anchor), ZEL_ELEMENT("length1", SkylightElementRecord, lengths, 0), ZEL_ELEMENT("length2", SkylightElementRecord, lengths, 1)}},
	RecordCheck{"WallConnectionRecord", sizeof(WallConnectionRecord), {ZEL_MEMBER(WallConnectionRecord, guid), ZEL_MEMBER(WallConnectionRecord, flag), ZEL_MEMBER(WallConnectionRecord, filler)}},
	RecordCheck{"WallRelationRecord", sizeof(WallRelationRecord), {ZEL_MEMBER(WallRelationRecord, coordinates), ZEL_MEMBER(WallRelationRecord, contourEnds), ZEL_MEMBER(WallRelationRecord, arcs), ZEL_MEMBER(WallRelationRecord, coordinateCount), ZEL_MEMBER(WallRelationRecord, contourCount), ZEL_MEMBER(WallRelationRecord, arcCount), ZEL_MEMBER(WallRelationRecord, countWord), ZEL_MEMBER(WallRelationRecord, lists), ZEL_MEMBER(WallRelationRecord, listCounts), ZEL_MEMBER(WallRelationRecord, filler)}},
	RecordCheck{"ElementQuantityRecord", sizeof(ElementQuantityRecord), {ZEL_MEMBER(ElementQuantityRecord, bytes)}},
	RecordCheck{"ElementQuantityHead", sizeof(ElementQuantityHead), {ZEL_MEMBER(ElementQuantityHead, values), ZEL_MEMBER(ElementQuantityHead, zero)}},
	RecordCheck{"QuantityParameterRecord", sizeof(QuantityParameterRecord), {ZEL_MEMBER(QuantityParameterRecord, precision), ZEL_MEMBER(QuantityParameterRecord, hostFields)}},
	RecordCheck{"HostFlagIdsRecord", sizeof(HostFlagIdsRecord), {ZEL_MEMBER(HostFlagIdsRecord, flags), ZEL_MEMBER(HostFlagIdsRecord, filler), ZEL_MEMBER(HostFlagIdsRecord, id1), ZEL_MEMBER(HostFlagIdsRecord, id2)}},
	RecordCheck{"HostFlaggedIdRecord", sizeof(HostFlaggedIdRecord), {ZEL_MEMBER(HostFlaggedIdRecord, id), ZEL_MEMBER(HostFlaggedIdRecord, flag), ZEL_MEMBER(HostFlaggedIdRecord, filler)}},
	RecordCheck{"HostLibPartRecord", sizeof(HostLibPartRecord), {ZEL_MEMBER(HostLibPartRecord, typeID), ZEL_MEMBER(HostLibPartRecord, index), ZEL_MEMBER(HostLibPartRecord, documentName), ZEL_MEMBER(HostLibPartRecord, fileName), ZEL_MEMBER(HostLibPartRecord, ownId), ZEL_MEMBER(HostLibPartRecord, secondId), ZEL_MEMBER(HostLibPartRecord, fromLink), ZEL_MEMBER(HostLibPartRecord, flag1), ZEL_MEMBER(HostLibPartRecord, flag2), ZEL_MEMBER(HostLibPartRecord, filler1), ZEL_MEMBER(HostLibPartRecord, word), ZEL_MEMBER(HostLibPartRecord, kind), ZEL_MEMBER(HostLibPartRecord, filler2), ZEL_MEMBER(HostLibPartRecord, filler3), ZEL_MEMBER(HostLibPartRecord, location), ZEL_MEMBER(HostLibPartRecord, filler4)}},
	RecordCheck{"HostSectionHeader", sizeof(HostSectionHeader), {ZEL_MEMBER(HostSectionHeader, code), ZEL_MEMBER(HostSectionHeader, subIdent), ZEL_MEMBER(HostSectionHeader, filler), ZEL_MEMBER(HostSectionHeader, length)}},
	RecordCheck{"HostLibPartDetails", sizeof(HostLibPartDetails), {ZEL_MEMBER(HostLibPartDetails, flag), ZEL_MEMBER(HostLibPartDetails, hostFields)}},
	RecordCheck{"HostLibraryLocation", sizeof(HostLibraryLocation), {ZEL_MEMBER(HostLibraryLocation, location), ZEL_MEMBER(HostLibraryLocation, filler)}},
	RecordCheck{"HostLibraryListRecord", sizeof(HostLibraryListRecord), {ZEL_MEMBER(HostLibraryListRecord, count), ZEL_MEMBER(HostLibraryListRecord, marked), ZEL_MEMBER(HostLibraryListRecord, locations)}},
	RecordCheck{"HostImageConvertRecord", sizeof(HostImageConvertRecord), {ZEL_MEMBER(HostImageConvertRecord, input), ZEL_MEMBER(HostImageConvertRecord, outputMimeType), ZEL_MEMBER(HostImageConvertRecord, output), ZEL_MEMBER(HostImageConvertRecord, flag), ZEL_MEMBER(HostImageConvertRecord, filler1), ZEL_MEMBER(HostImageConvertRecord, value), ZEL_MEMBER(HostImageConvertRecord, filler2)}},
	RecordCheck{"PolygonCountsRecord", sizeof(PolygonCountsRecord), {ZEL_MEMBER(PolygonCountsRecord, coordinateCount), ZEL_MEMBER(PolygonCountsRecord, contourCount), ZEL_MEMBER(PolygonCountsRecord, arcCount), ZEL_MEMBER(PolygonCountsRecord, word)}},
	RecordCheck{"CurtainWallElementRecord", sizeof(CurtainWallElementRecord), {ZEL_MEMBER(CurtainWallElementRecord, head), ZEL_MEMBER(CurtainWallElementRecord, pen), ZEL_MEMBER(CurtainWallElementRecord, secondPen), ZEL_MEMBER(CurtainWallElementRecord, thirdPen), ZEL_MEMBER(CurtainWallElementRecord, lineType), ZEL_MEMBER(CurtainWallElementRecord, fill), ZEL_MEMBER(CurtainWallElementRecord, hostField122), ZEL_MEMBER(CurtainWallElementRecord, id), ZEL_MEMBER(CurtainWallElementRecord, begin), ZEL_MEMBER(CurtainWallElementRecord, end), ZEL_MEMBER(CurtainWallElementRecord, storedLength), ZEL_MEMBER(CurtainWallElementRecord, polygon), ZEL_MEMBER(CurtainWallElementRecord, editState), ZEL_MEMBER(CurtainWallElementRecord, hostField217), ZEL_MEMBER(CurtainWallElementRecord, tailWord), ZEL_MEMBER(CurtainWallElementRecord, hostField2828)}},
	RecordCheck{"CurtainWallPartHead", sizeof(CurtainWallPartHead), {ZEL_MEMBER(CurtainWallPartHead, head), ZEL_MEMBER(CurtainWallPartHead, id), ZEL_MEMBER(CurtainWallPartHead, ownerGuid)}},
	RecordCheck{"CurtainWallSegmentRecord", sizeof(CurtainWallSegmentRecord), {ZEL_MEMBER(CurtainWallSegmentRecord, head), ZEL_MEMBER(CurtainWallSegmentRecord, id), ZEL_MEMBER(CurtainWallSegmentRecord, ownerGuid), ZEL_MEMBER(CurtainWallSegmentRecord, begin), ZEL_MEMBER(CurtainWallSegmentRecord, end), ZEL_MEMBER(CurtainWallSegmentRecord, polygon), ZEL_MEMBER(CurtainWallSegmentRecord, hostField208)}},
	RecordCheck{"CurtainWallFrameRecord", sizeof(CurtainWallFrameRecord), {ZEL_MEMBER(CurtainWallFrameRecord, head), ZEL_MEMBER(CurtainWallFrameRecord, id), ZEL_MEMBER(CurtainWallFrameRecord, ownerGuid), ZEL_MEMBER(CurtainWallFrameRecord, begin), ZEL_MEMBER(CurtainWallFrameRecord, end), ZEL_MEMBER(CurtainWallFrameRecord, hostField192)}},
	RecordCheck{"CurtainWallPanelRecord", sizeof(CurtainWallPanelRecord), {ZEL_MEMBER(CurtainWallPanelRecord, head), ZEL_MEMBER(CurtainWallPanelRecord, id), ZEL_MEMBER(CurtainWallPanelRecord, ownerGuid), ZEL_MEMBER(CurtainWallPanelRecord, value), ZEL_MEMBER(CurtainWallPanelRecord, hostField152)}},
	RecordCheck{"CurtainWallJunctionRecord", sizeof(CurtainWallJunctionRecord), {ZEL_MEMBER(CurtainWallJunctionRecord, head), ZEL_MEMBER(CurtainWallJunctionRecord, id), ZEL_MEMBER(CurtainWallJunctionRecord, ownerGuid), ZEL_MEMBER(CurtainWallJunctionRecord, hostField144)}},
	RecordCheck{"CurtainWallAccessoryRecord", sizeof(CurtainWallAccessoryRecord), {ZEL_MEMBER(CurtainWallAccessoryRecord, head), ZEL_MEMBER(CurtainWallAccessoryRecord, id), ZEL_MEMBER(CurtainWallAccessoryRecord, ownerGuid), ZEL_MEMBER(CurtainWallAccessoryRecord, hostField144)}},
	RecordCheck{"ZoneElementRecord", sizeof(ZoneElementRecord), {ZEL_MEMBER(ZoneElementRecord, head), ZEL_MEMBER(ZoneElementRecord, pen), ZEL_MEMBER(ZoneElementRecord, secondPen), ZEL_MEMBER(ZoneElementRecord, thirdPen), ZEL_MEMBER(ZoneElementRecord, fourthPen), ZEL_MEMBER(ZoneElementRecord, finish), ZEL_MEMBER(ZoneElementRecord, category), ZEL_MEMBER(ZoneElementRecord, id), ZEL_MEMBER(ZoneElementRecord, number), ZEL_MEMBER(ZoneElementRecord, name), ZEL_MEMBER(ZoneElementRecord, hostField428), ZEL_MEMBER(ZoneElementRecord, bottom), ZEL_MEMBER(ZoneElementRecord, height), ZEL_MEMBER(ZoneElementRecord, valueA), ZEL_MEMBER(ZoneElementRecord, valueB), ZEL_MEMBER(ZoneElementRecord, flagA), ZEL_MEMBER(ZoneElementRecord, flagB), ZEL_MEMBER(ZoneElementRecord, flagC), ZEL_MEMBER(ZoneElementRecord, hostField467), ZEL_MEMBER(ZoneElementRecord, firstPosition), ZEL_MEMBER(ZoneElementRecord, secondPosition), ZEL_MEMBER(ZoneElementRecord, stampIndex), ZEL_MEMBER(ZoneElementRecord, polygon), ZEL_MEMBER(ZoneElementRecord, hostField524)}},
	RecordCheck{"ShelterElementRecord", sizeof(ShelterElementRecord), {ZEL_MEMBER(ShelterElementRecord, head), ZEL_MEMBER(ShelterElementRecord, kind), ZEL_MEMBER(ShelterElementRecord, pen), ZEL_MEMBER(ShelterElementRecord, lineType), ZEL_MEMBER(ShelterElementRecord, structure), ZEL_MEMBER(ShelterElementRecord, tenthPen), ZEL_MEMBER(ShelterElementRecord, eleventhPen), ZEL_MEMBER(ShelterElementRecord, ninthPen), ZEL_MEMBER(ShelterElementRecord, flagB), ZEL_MEMBER(ShelterElementRecord, flagA), ZEL_MEMBER(ShelterElementRecord, id), ZEL_MEMBER(ShelterElementRecord, materialA), ZEL_MEMBER(ShelterElementRecord, materialB), ZEL_MEMBER(ShelterElementRecord, materialC), ZEL_MEMBER(ShelterElementRecord, sideOne), ZEL_MEMBER(ShelterElementRecord, sideFive), ZEL_MEMBER(ShelterElementRecord, hostField158), ZEL_MEMBER(ShelterElementRecord, elevation), ZEL_MEMBER(ShelterElementRecord, thickness), ZEL_MEMBER(ShelterElementRecord, roofValue), ZEL_MEMBER(ShelterElementRecord, roofCounts), ZEL_MEMBER(ShelterElementRecord, hostField196), ZEL_MEMBER(ShelterElementRecord, kindPart)}},
	RecordCheck{"RoofElementRecord", sizeof(RoofElementRecord), {ZEL_MEMBER(RoofElementRecord, head), ZEL_MEMBER(RoofElementRecord, kind), ZEL_MEMBER(RoofElementRecord, pen), ZEL_MEMBER(RoofElementRecord, lineType), ZEL_MEMBER(RoofElementRecord, structure), ZEL_MEMBER(RoofElementRecord, tenthPen), ZEL_MEMBER(RoofElementRecord, eleventhPen), ZEL_MEMBER(RoofElementRecord, ninthPen), ZEL_MEMBER(RoofElementRecord, flagB), ZEL_MEMBER(RoofElementRecord, flagA), ZEL_MEMBER(RoofElementRecord, id), ZEL_MEMBER(RoofElementRecord, materialA), ZEL_MEMBER(RoofElementRecord, materialB), ZEL_MEMBER(RoofElementRecord, materialC), ZEL_MEMBER(RoofElementRecord, sideOne), ZEL_MEMBER(RoofElementRecord, sideFive), ZEL_MEMBER(RoofElementRecord, hostField158), ZEL_MEMBER(RoofElementRecord, elevation), ZEL_MEMBER(RoofElementRecord, thickness), ZEL_MEMBER(RoofElementRecord, roofValue), ZEL_MEMBER(RoofElementRecord, roofCounts), ZEL_MEMBER(RoofElementRecord, hostField196), ZEL_MEMBER(RoofElementRecord, slope), ZEL_MEMBER(RoofElementRecord, pivotBegin), ZEL_MEMBER(RoofElementRecord, pivotEnd), ZEL_MEMBER(RoofElementRecord, side), ZEL_MEMBER(RoofElementRecord, hostField241)}},
	RecordCheck{"SlabElementRecord", sizeof(SlabElementRecord), {ZEL_MEMBER(SlabElementRecord, head), ZEL_MEMBER(SlabElementRecord, pen), ZEL_MEMBER(SlabElementRecord, secondPen), ZEL_MEMBER(SlabElementRecord, thirdPen), ZEL_MEMBER(SlabElementRecord, fourthPen), ZEL_MEMBER(SlabElementRecord, lineType), ZEL_MEMBER(SlabElementRecord, structure), ZEL_MEMBER(SlabElementRecord, materialA), ZEL_MEMBER(SlabElementRecord, materialB), ZEL_MEMBER(SlabElementRecord, materialC), ZEL_MEMBER(SlabElementRecord, flagA), ZEL_MEMBER(SlabElementRecord, flagB), ZEL_MEMBER(SlabElementRecord, sideOne), ZEL_MEMBER(SlabElementRecord, sideFive), ZEL_MEMBER(SlabElementRecord, hostField138), ZEL_MEMBER(SlabElementRecord, counts), ZEL_MEMBER(SlabElementRecord, hostField156), ZEL_MEMBER(SlabElementRecord, bottom), ZEL_MEMBER(SlabElementRecord, measureA), ZEL_MEMBER(SlabElementRecord, id), ZEL_MEMBER(SlabElementRecord, hostField192)}},
	RecordCheck{"MeshElementRecord", sizeof(MeshElementRecord), {ZEL_MEMBER(MeshElementRecord, head), ZEL_MEMBER(MeshElementRecord, pen), ZEL_MEMBER(MeshElementRecord, secondPen), ZEL_MEMBER(MeshElementRecord, thirdPen), ZEL_MEMBER(MeshElementRecord, fourthPen), ZEL_MEMBER(MeshElementRecord, fifthPen), ZEL_MEMBER(MeshElementRecord, lineType), ZEL_MEMBER(MeshElementRecord, fill), ZEL_MEMBER(MeshElementRecord, materialA), ZEL_MEMBER(MeshElementRecord, materialB), ZEL_MEMBER(MeshElementRecord, materialC), ZEL_MEMBER(MeshElementRecord, flagA), ZEL_MEMBER(MeshElementRecord, sideOne), ZEL_MEMBER(MeshElementRecord, sideFive), ZEL_MEMBER(MeshElementRecord, hostField139), ZEL_MEMBER(MeshElementRecord, counts), ZEL_MEMBER(MeshElementRecord, hostField156), ZEL_MEMBER(MeshElementRecord, bottom), ZEL_MEMBER(MeshElementRecord, id), ZEL_MEMBER(MeshElementRecord, hostField184), ZEL_MEMBER(MeshElementRecord, tail)}},
	RecordCheck{"ObjectElementRecord", sizeof(ObjectElementRecord), {ZEL_MEMBER(ObjectElementRecord, head), ZEL_MEMBER(ObjectElementRecord, pen), ZEL_MEMBER(ObjectElementRecord, ninthPen), ZEL_MEMBER(ObjectElementRecord, tenthPen), ZEL_MEMBER(ObjectElementRecord, eleventhPen), ZEL_MEMBER(ObjectElementRecord, lineType), ZEL_MEMBER(ObjectElementRecord, material), ZEL_MEMBER(ObjectElementRecord, fill), ZEL_MEMBER(ObjectElementRecord, flags), ZEL_MEMBER(ObjectElementRecord, auxValue), ZEL_MEMBER(ObjectElementRecord, hostField134), ZEL_MEMBER(ObjectElementRecord, angle), ZEL_MEMBER(ObjectElementRecord, elevation), ZEL_MEMBER(ObjectElementRecord, a), ZEL_MEMBER(ObjectElementRecord, b), ZEL_MEMBER(ObjectElementRecord, auxPoint), ZEL_MEMBER(ObjectElementRecord, visible), ZEL_MEMBER(ObjectElementRecord, hostField187), ZEL_MEMBER(ObjectElementRecord, ownerGuid), ZEL_MEMBER(ObjectElementRecord, libIndex), ZEL_MEMBER(ObjectElementRecord, linkedGuid), ZEL_MEMBER(ObjectElementRecord, position), ZEL_MEMBER(ObjectElementRecord, flag7), ZEL_MEMBER(ObjectElementRecord, id), ZEL_MEMBER(ObjectElementRecord, hostField257)}},
	RecordCheck{"ProfileElementRecord", sizeof(ProfileElementRecord), {ZEL_MEMBER(ProfileElementRecord, head), ZEL_MEMBER(ProfileElementRecord, kind), ZEL_MEMBER(ProfileElementRecord, pen), ZEL_MEMBER(ProfileElementRecord, lineType), ZEL_MEMBER(ProfileElementRecord, fill), ZEL_MEMBER(ProfileElementRecord, tenthPen), ZEL_MEMBER(ProfileElementRecord, eleventhPen), ZEL_MEMBER(ProfileElementRecord, ninthPen), ZEL_MEMBER(ProfileElementRecord, thirdLineType), ZEL_MEMBER(ProfileElementRecord, fifthPen), ZEL_MEMBER(ProfileElementRecord, seventhPen), ZEL_MEMBER(ProfileElementRecord, id), ZEL_MEMBER(ProfileElementRecord, materialA), ZEL_MEMBER(ProfileElementRecord, materialB), ZEL_MEMBER(ProfileElementRecord, materialC), ZEL_MEMBER(ProfileElementRecord, sideOne), ZEL_MEMBER(ProfileElementRecord, sideFive), ZEL_MEMBER(ProfileElementRecord, hostField162)}},
	RecordCheck{"FreeFormElementRecord", sizeof(FreeFormElementRecord), {ZEL_MEMBER(FreeFormElementRecord, head), ZEL_MEMBER(FreeFormElementRecord, id), ZEL_MEMBER(FreeFormElementRecord, sideOne), ZEL_MEMBER(FreeFormElementRecord, sideFive), ZEL_MEMBER(FreeFormElementRecord, fill), ZEL_MEMBER(FreeFormElementRecord, tenthPen), ZEL_MEMBER(FreeFormElementRecord, eleventhPen), ZEL_MEMBER(FreeFormElementRecord, thirdLineType), ZEL_MEMBER(FreeFormElementRecord, ninthPen), ZEL_MEMBER(FreeFormElementRecord, lineType), ZEL_MEMBER(FreeFormElementRecord, pen), ZEL_MEMBER(FreeFormElementRecord, fifthPen), ZEL_MEMBER(FreeFormElementRecord, seventhPen), ZEL_MEMBER(FreeFormElementRecord, material), ZEL_MEMBER(FreeFormElementRecord, hostField154), ZEL_MEMBER(FreeFormElementRecord, elevation), ZEL_MEMBER(FreeFormElementRecord, hostField168)}},
	RecordCheck{"TextNoteRecord", sizeof(TextNoteRecord), {ZEL_MEMBER(TextNoteRecord, pen), ZEL_MEMBER(TextNoteRecord, font), ZEL_MEMBER(TextNoteRecord, size)}},
	RecordCheck{"LineElementRecord", sizeof(LineElementRecord), {ZEL_MEMBER(LineElementRecord, head), ZEL_MEMBER(LineElementRecord, pen), ZEL_MEMBER(LineElementRecord, lineType), ZEL_MEMBER(LineElementRecord, lineFlag), ZEL_MEMBER(LineElementRecord, hostField117), ZEL_MEMBER(LineElementRecord, arrow), ZEL_MEMBER(LineElementRecord, begin), ZEL_MEMBER(LineElementRecord, end)}},
	RecordCheck{"PolyLineElementRecord", sizeof(PolyLineElementRecord), {ZEL_MEMBER(PolyLineElementRecord, head), ZEL_MEMBER(PolyLineElementRecord, pen), ZEL_MEMBER(PolyLineElementRecord, lineType), ZEL_MEMBER(PolyLineElementRecord, lineFlag), ZEL_MEMBER(PolyLineElementRecord, hostField117), ZEL_MEMBER(PolyLineElementRecord, polygon)}},
	RecordCheck{"ArcElementRecord", sizeof(ArcElementRecord), {ZEL_MEMBER(ArcElementRecord, head), ZEL_MEMBER(ArcElementRecord, pen), ZEL_MEMBER(ArcElementRecord, lineType), ZEL_MEMBER(ArcElementRecord, lineFlag), ZEL_MEMBER(ArcElementRecord, id), ZEL_MEMBER(ArcElementRecord, hostField133), ZEL_MEMBER(ArcElementRecord, centre), ZEL_MEMBER(ArcElementRecord, radius), ZEL_MEMBER(ArcElementRecord, furtherAngle), ZEL_MEMBER(ArcElementRecord, ratio), ZEL_MEMBER(ArcElementRecord, beginAngle), ZEL_MEMBER(ArcElementRecord, endAngle), ZEL_MEMBER(ArcElementRecord, reflected), ZEL_MEMBER(ArcElementRecord, hostField193)}},
	RecordCheck{"HatchElementRecord", sizeof(HatchElementRecord), {ZEL_MEMBER(HatchElementRecord, head), ZEL_MEMBER(HatchElementRecord, contourPen), ZEL_MEMBER(HatchElementRecord, pen5), ZEL_MEMBER(HatchElementRecord, pen7), ZEL_MEMBER(HatchElementRecord, fill), ZEL_MEMBER(HatchElementRecord, lineType), ZEL_MEMBER(HatchElementRecord, hatchFlag), ZEL_MEMBER(HatchElementRecord, id), ZEL_MEMBER(HatchElementRecord, hostField139), ZEL_MEMBER(HatchElementRecord, note), ZEL_MEMBER(HatchElementRecord, polygon)}},
	RecordCheck{"DimensionMarkerRecord", sizeof(DimensionMarkerRecord), {ZEL_MEMBER(DimensionMarkerRecord, arrow), ZEL_MEMBER(DimensionMarkerRecord, options), ZEL_MEMBER(DimensionMarkerRecord, hostField19)}},
	RecordCheck{"DimensionElementRecord", sizeof(DimensionElementRecord), {ZEL_MEMBER(DimensionElementRecord, head), ZEL_MEMBER(DimensionElementRecord, linePen), ZEL_MEMBER(DimensionElementRecord, hostField114), ZEL_MEMBER(DimensionElementRecord, settingB), ZEL_MEMBER(DimensionElementRecord, settingA), ZEL_MEMBER(DimensionElementRecord, settingC), ZEL_MEMBER(DimensionElementRecord, flag1), ZEL_MEMBER(DimensionElementRecord, flag2), ZEL_MEMBER(DimensionElementRecord, flag3), ZEL_MEMBER(DimensionElementRecord, flag4), ZEL_MEMBER(DimensionElementRecord, settingD), ZEL_MEMBER(DimensionElementRecord, realSetting), ZEL_MEMBER(DimensionElementRecord, text), ZEL_MEMBER(DimensionElementRecord, marker), ZEL_MEMBER(DimensionElementRecord, reference)}},
	RecordCheck{"HotspotElementRecord", sizeof(HotspotElementRecord), {ZEL_MEMBER(HotspotElementRecord, head), ZEL_MEMBER(HotspotElementRecord, pen), ZEL_MEMBER(HotspotElementRecord, hostField114), ZEL_MEMBER(HotspotElementRecord, position)}},
	RecordCheck{"DrawingElementRecord", sizeof(DrawingElementRecord), {ZEL_MEMBER(DrawingElementRecord, head), ZEL_MEMBER(DrawingElementRecord, pen), ZEL_MEMBER(DrawingElementRecord, textB), ZEL_MEMBER(DrawingElementRecord, hostField370), ZEL_MEMBER(DrawingElementRecord, textBMode), ZEL_MEMBER(DrawingElementRecord, textA), ZEL_MEMBER(DrawingElementRecord, textAMode), ZEL_MEMBER(DrawingElementRecord, drawingFlag), ZEL_MEMBER(DrawingElementRecord, hostField637), ZEL_MEMBER(DrawingElementRecord, factor), ZEL_MEMBER(DrawingElementRecord, setting), ZEL_MEMBER(DrawingElementRecord, libIndex), ZEL_MEMBER(DrawingElementRecord, box), ZEL_MEMBER(DrawingElementRecord, position), ZEL_MEMBER(DrawingElementRecord, sourceId), ZEL_MEMBER(DrawingElementRecord, secondPoint), ZEL_MEMBER(DrawingElementRecord, polygon)}},
	RecordCheck{"PictureElementRecord", sizeof(PictureElementRecord), {ZEL_MEMBER(PictureElementRecord, head), ZEL_MEMBER(PictureElementRecord, box), ZEL_MEMBER(PictureElementRecord, setting), ZEL_MEMBER(PictureElementRecord, hostField148)}},
	};
	// The reference is to a function-local static, so it stays valid for the rest of the run. The
	// test relies on this when it holds a reference to one entry while calling Checks() again in
	// later rounds of its loop.
	return checks;
}

#undef ZEL_MEMBER
#undef ZEL_NAMED
#undef ZEL_ELEMENT
#undef ZEL_OPENING
#undef ZEL_SKYLIGHT

// Walks the tables and the compiler's own layout in step and compares them at two levels: the
// record's name, size and number of fields, then the name, offset, size and kind of each field.
// ASSERT is used where going on would read past a list or through a null pointer; EXPECT is used
// elsewhere, so that one run can report many differences. A failed ASSERT leaves the whole test
// function, and the records after it are not compared in that run.
TEST(FieldTableTest, EveryTableMatchesItsStructMemberByMember)
{
	// Passed to AllRecordFields, which reports the number of tables through it. The loop bound
	// comes from here, so the call has to come before the first use of count.
	std::size_t count = 0;
	// The result is the first of count tables lying next to each other, which is why it can be
	// indexed below. The test just reads them and releases nothing.
	const RecordFields* tables = AllRecordFields(count);
	// Has to hold before the loop starts: Checks()[t] uses the vector's operator[], which does not
	// check its index, so with more tables than expectations the loop would read past the end. It
	// also catches a record that was added to one side alone.
	ASSERT_EQ(count, Checks().size());
	// One round for each record. The index t selects from both lists, so there is no search, and a
	// record inserted on one side in the middle would put the pairs after it out of step.
	for (std::size_t t = 0; t < count; ++t) {
		// A reference, so the names and field pointers reported below are those of the table in
		// use and not of a copy.
		const RecordFields& table = tables[t];
		// Bound by position. Index 0 is expected to be HostAttributeHeader on both sides and index
		// 1 HostPenRecord; the name comparison below confirms that the pair belongs together.
		const RecordCheck& check = Checks()[t];
		// Adds the record's name to each failure message until the end of this round. Without it a
		// message from the loop would show the differing numbers but not the record they came
		// from.
		SCOPED_TRACE(table.name);
		// STREQ compares the characters. EXPECT_EQ on two const char pointers would compare
		// addresses, and equal names stored as separate literals could then be reported as
		// different.
		EXPECT_STREQ(table.name, check.record);
		// Compares the full size, trailing padding included. A member added at the end of a struct
		// usually shows here, even when the earlier offsets have not moved.
		EXPECT_EQ(table.size, check.size);
		// Guards the inner loop, whose index runs to table.count but also selects from
		// check.members. If the two counts differ, the test ends at this record, because the
		// fields could not be paired reliably.
		ASSERT_EQ(table.count, check.members.size());
		// Fields are taken in table order. The checks inside do not ask that fields lie apart from
		// each other or fill the record without gaps, so padding between members needs no entry of
		// its own.
		for (std::size_t i = 0; i < table.count; ++i) {
			// Points into the table's own field array; the index is below table.count, so it stays
			// within what the table says it holds.
			const FieldInfo& field = table.fields[i];
			// A second trace inside the record's one. A failure then carries both names, for
			// example ElementHeadRecord and layer, and this inner trace is dropped before the next
			// field starts.
			SCOPED_TRACE(field.name);
			// Makes sure that field i is the same member on both sides before its numbers are
			// judged. For the flat entries the expected name is the one given in the list, such as
			// "material1", and not the name of the array member.
			EXPECT_STREQ(field.name, check.members[i].name);
			// Catches mistakes that sizes cannot show. In HostCoord2D both x and y are coordinates
			// of the same width, so a table with the two offsets exchanged would pass the size
			// check and fail here.
			EXPECT_EQ(field.offset, check.members[i].offset);
			// Catches the opposite case: a field described as too narrow just before padding
			// leaves the offset of the next field right, and the difference shows in its own size
			// alone.
			EXPECT_EQ(field.size, check.members[i].size);
			// States the rule that code reading a record by its table depends on: a field may end
			// exactly at the end of the record but not beyond it. A 4-byte field at offset 196
			// ends at 200, so its record has to be at least 200 bytes long. This looks at the
			// table's own numbers, without using the expectations.
			EXPECT_LE(field.offset + field.size, table.size);
			// Asks what size the field's kind implies. This ties the kind to the size, which the
			// expectations cannot do, as they hold no kind.
			const std::size_t width = ScalarWidth(field.kind);
			// Zero stands for a kind with no single fixed width, so there is nothing to compare.
			// Without this condition each field of such a kind would be expected to be 0 bytes
			// long.
			if (width != 0) {
				// A field marked with a kind of the wrong width fails here even though its offset
				// and size agree with the struct. Two kinds of equal width cannot be told apart by
				// this comparison.
				EXPECT_EQ(field.size, width);
			}
			// A field of kind Record carries the name of another record's table. That link is
			// text, so a misspelt or missing name is not found by the compiler and has to be
			// followed here.
			if (field.kind == FieldKind::Record) {
				// Uses the same lookup by name as the second test, which shows that it returns
				// null for a name it does not know.
				const RecordFields* nested = FindRecordFields(field.record);
				// Must stop the test on null, because the next line reads through the pointer.
				ASSERT_NE(nested, nullptr);
				// The nested record has to fill the field exactly. If its table gave another size,
				// code that goes down into the nested fields would work with bounds that do not
				// match the space the outer record has set aside.
				EXPECT_EQ(nested->size, field.size);
			} else {
				// The other half of the rule: a field that is not of kind Record names no nested
				// table. Together the two branches make kind and record agree in both directions,
				// so a table whose kind was changed but whose record name was left behind is
				// reported.
				EXPECT_EQ(field.record, nullptr);
			}
		}
	}
}

// Covers lookup by name, for records and for the fields within them, with hits and misses. The
// literal numbers have a purpose beyond the lookup: the first test compares the tables with the
// structs, so it would still pass if both were changed together, while a number written here keeps
// the layout itself in place for the fields named.
TEST(FieldTableTest, FindsRecordsAndFieldsByName)
{
	// ElementHeadRecord is the head member that many of the element records begin their lists
	// with, so a shift inside it would move the fields after the head in those records as well.
	const RecordFields* head = FindRecordFields("ElementHeadRecord");
	// Stops before head is used; the lines below call Find through it.
	ASSERT_NE(head, nullptr);
	// Checked by itself and with ASSERT, because the next line reads the offset through the same
	// result.
	ASSERT_NE(head->Find("layer"), nullptr);
	// Fixes layer at byte 74. A member inserted before it, or a change in the packing of the
	// struct, makes this fail even if the table was changed to match.
	EXPECT_EQ(head->Find("layer")->offset, 74u);
	// Checks the kind, which the struct cannot supply: offsetof and sizeof say where the field is
	// and how long it is, but not how its bytes are to be read.
	EXPECT_EQ(head->Find("guid")->kind, FieldKind::Guid);
	// An unknown field name gives null and not some default field, so callers can tell by the
	// result whether a field exists.
	EXPECT_EQ(head->Find("nothing"), nullptr);
	// The same rule one level up: an unknown record name gives null. The first test depends on
	// this when it follows the names of nested records.
	EXPECT_EQ(FindRecordFields("NoSuchRecord"), nullptr);
	// This field comes after head, targetType and hostFields, so the literal 120 also holds the
	// combined length of those parts, with any padding between them, in place.
	EXPECT_EQ(FindRecordFields("ProxyElementRecord")->Find("targetGuid")->offset, 120u);
	// Lies behind the name, a run of host fields and secondText. A change in the length of any of
	// these three would move the flag away from byte 560.
	EXPECT_EQ(FindRecordFields("LayoutRecord")->Find("secondTextInUse")->offset, 560u);
	// Holds the size of the whole record to 72 bytes, so a change in its last member, hostFields,
	// is noticed too, although no offset after it could show it.
	EXPECT_EQ(FindRecordFields("StoreyChangeRecord")->size, 72u);
}

// Shows what ForEachPoint promises its callers. It finds the points through the record's table,
// passes x and y as references into the caller's bytes and z as a pointer that is null for a 2D
// point, and does not visit a point that lies partly outside the given length. The three parts
// cover a full 2D record, the same record cut short, and a record that mixes 2D and 3D points. The
// second part uses the values that the first one has changed, so their order matters.
TEST(FieldTableTest, ForEachPointVisitsNestedPointsWithinTheBytesOnly)
{
	// A line primitive: two 2D points after its head; an edit record: its 2D origin and three 3D points.
	PrimitiveLineRecord line{};
	// The four coordinates are all different, so the sequence collected below shows both which
	// points were visited and whether x and y were taken in the right order.
	line.begin = HostCoord2D{1.0, 2.0};
	// Lies directly after begin in the record's list of members, which makes it the point to lose
	// when the bytes are cut short later on.
	line.end = HostCoord2D{3.0, 4.0};
	// Collects x and y in the order of the visits; it is emptied before the second walk so that
	// the two results do not mix.
	std::vector<double> seen;
	// The record goes in as raw bytes with its length, and the table tells the function where the
	// points are. The byte pointer refers to line itself and not to a copy, which is what lets the
	// visitor's changes be seen in line afterwards.
	ForEachPoint(*FindRecordFields("PrimitiveLineRecord"), reinterpret_cast<unsigned char*>(&line), sizeof line,
				 [&](double& x, double& y, double* z) {
					 // A 2D point has no third coordinate, and null says so. A visitor that
					 // handles both sorts of point has to test z before it reads or writes through
					 // it.
					 EXPECT_EQ(z, nullptr);
					 // Recorded before x is changed further down, so seen holds the original
					 // coordinates and not the moved ones.
					 seen.push_back(x);
					 // Read but left alone, so of the two coordinates of each point just x differs
					 // after the walk.
					 seen.push_back(y);
					 // Writes through the reference to show that the visit can edit the record in
					 // place, as code that moves all points of a record would need. Had the
					 // function passed a temporary copy, the checks after the walk would still see
					 // 1.0 and 3.0.
					 x += 10.0;
				 });
	// Exactly four numbers means that two points were visited, begin before end, and that nothing
	// in the head was taken for a point. Comparing doubles exactly is fine here, since these small
	// whole numbers are represented without rounding.
	EXPECT_EQ(seen, (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
	// 1.0 + 10.0: the visitor's write has reached the struct. The value is used again as the
	// expected result of the shortened walk.
	EXPECT_EQ(line.begin.x, 11.0);
	// 3.0 + 10.0: the second point was changed too, and by 10.0 just once, so it was not visited
	// twice.
	EXPECT_EQ(line.end.x, 13.0);

	// Cut short before the end point: only the begin point is inside.
	seen.clear();
	// The length ends 8 bytes into the end point, which is room for one double: its x is inside,
	// its y is not. This is harder than cutting right at the start of end, because a function that
	// tested only where a point begins would still visit it and hand out a y beyond the given
	// length. The struct behind the pointer is whole, so the test itself stays within valid memory
	// either way.
	ForEachPoint(*FindRecordFields("PrimitiveLineRecord"), reinterpret_cast<unsigned char*>(&line),
				 offsetof(PrimitiveLineRecord, end) + 8, [&](double& x, double&, double*) { seen.push_back(x); });
	// One value, 11.0, shows two things: the point that fits is still visited when a later one
	// does not, and its x is the one left by the first walk. An end point visited by mistake would
	// add 13.0.
	EXPECT_EQ(seen, (std::vector<double>{11.0}));

	// The braces set the members to zero, so the coordinates not assigned below start from a known
	// value and the visitor never reads an uninitialised double.
	HostEditRecord edit{};
	// Only z differs from zero, since z is what this part is about. A mix-up of the three
	// coordinates would leave end.z without its expected change.
	edit.end = HostCoord3D{0.0, 0.0, 5.0};
	// Counts the visits that bring a z pointer; the 2D origin is visited as well but does not add
	// to it.
	int threeD = 0;
	// One walk meets both sorts of point in the same record, so the visitor has to decide for each
	// visit and cannot settle it once for the record. The full size is passed, so no point is left
	// out for lack of bytes.
	ForEachPoint(*FindRecordFields("HostEditRecord"), reinterpret_cast<unsigned char*>(&edit), sizeof edit,
				 [&](double&, double&, double* z) {
					 // Needed because of the 2D origin: its z is null, and the increment below
					 // would otherwise write through a null pointer.
					 if (z != nullptr) {
						 // Counted under the same condition as the change to z, so the count also
						 // says how many z values were raised.
						 ++threeD;
						 *z += 1.0;
					 }
				 });
	// Three and not four: the origin must not be passed off as a 3D point. If it were, its z would
	// refer to whatever bytes follow its y.
	EXPECT_EQ(threeD, 3);
	// 5.0 + 1.0: the pointer leads to the z of the record itself, and the change was made once. It
	// completes the earlier check of x, which covered writing through the references but not
	// through the pointer.
	EXPECT_EQ(edit.end.z, 6.0);
}

}  // namespace

}  // namespace field_table_test
}  // namespace
