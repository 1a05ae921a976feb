/*
 * Describes the host's binary records as data, so that code can look up a field's place by name or
 * walk a record without its C++ type. Each record has an array of fields (name, offset, size,
 * kind, nested record name), and one master list ties each array to its record's name and total
 * size. Lookups search that list by name, and a field of kind Record leads back into it through
 * the nested record's name. The point walk uses the same tables: it goes through a record's
 * fields, descends into nested records, and hands each coordinate pair or triple to a callback
 * that may change it in place. The tables are constant and have no set-up step, so calls may come
 * in any order.
 */
#include "platform/api/FieldTable.h"

#include <cstring>

namespace {

// Offsets and sizes as the host lays the records out on this platform (pointers and handles at
// their 64-bit width); FieldTableTest holds each one against offsetof and sizeof.
const FieldInfo HostAttributeHeaderFields[] = {
	{"typeID", 0, 4, FieldKind::Int32, nullptr},
	{"index", 4, 2, FieldKind::Int16, nullptr},
	{"flags", 6, 2, FieldKind::UInt16, nullptr},
	{"name", 8, 280, FieldKind::Text8, nullptr},
};
// Nested records are named by text, not by pointer, so the string must match an entry of
// recordTables exactly. The parts close without a gap: 288 + 24 = 312 for the width, 320 for the
// host bytes, and 320 + 128 = 448 in total.
const FieldInfo HostPenRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"colour", 288, 24, FieldKind::Record, "HostRGB"},
	{"width", 312, 8, FieldKind::Double, nullptr},
	{"hostFields", 320, 128, FieldKind::Bytes, nullptr},
};
// Past the shared 288-byte header the record has 8 opaque bytes, 296 in all. Named access to a
// layer therefore goes through the header's fields, such as its index and name.
const FieldInfo HostLayerRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"hostFields", 288, 8, FieldKind::Bytes, nullptr},
};
// 288 + 32 = 320. The 32 bytes after the header are kept as Bytes, so code that works by kind
// copies them whole and does not interpret them.
const FieldInfo HostLineTypeRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"hostFields", 288, 32, FieldKind::Bytes, nullptr},
};
// 288 + 696 = 984. This is the longest of the attribute records, and so it sets the size of the
// overlaid HostAttributeRecord below. If this size changes, that one and its "bytes" field must
// follow.
const FieldInfo HostFillRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"hostFields", 288, 696, FieldKind::Bytes, nullptr},
};
// 288 + 16 = 304. The layout is the same as the font's below, but the two stay separate entries
// because lookups go by record name.
const FieldInfo HostCompositeRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"hostFields", 288, 16, FieldKind::Bytes, nullptr},
};
// Has the composite's shape, 288 + 16 = 304. Nothing in the bytes tells the two apart, so the
// caller must know which attribute it holds before choosing a table.
const FieldInfo HostFontRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"hostFields", 288, 16, FieldKind::Bytes, nullptr},
};
// Three 16-bit values fill bytes 288 to 293, and two more bytes round the record up to 296, a
// multiple of 8.
const FieldInfo HostCityRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"valueA", 288, 2, FieldKind::Int16, nullptr},
	{"valueB", 290, 2, FieldKind::Int16, nullptr},
	{"valueC", 292, 2, FieldKind::Int16, nullptr},
	{"hostFields", 294, 2, FieldKind::Bytes, nullptr},
};
// Both texts are fixed 8-bit fields: 288 + 16 = 304 and 304 + 32 = 336, where the colour's three
// doubles start on an 8-byte boundary. The total is 336 + 24 = 360.
const FieldInfo HostZoneCategoryRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"code", 288, 16, FieldKind::Text8, nullptr},
	{"stampName", 304, 32, FieldKind::Text8, nullptr},
	{"colour", 336, 24, FieldKind::Record, "HostRGB"},
};
// Doubles start on 8-byte boundaries, which leaves gaps no entry covers: emissionAttenuation ends
// at 306 but surfaceColour starts at 312, and textureState ends at 387 while textureSize starts at
// 392. Code that copies a record field by field does not carry those gap bytes. textureName's 512
// bytes hold 256 16-bit units, and the pointer after it ends the record at 920.
const FieldInfo HostMaterialRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"materialType", 288, 4, FieldKind::Int32, nullptr},
	{"ambient", 292, 2, FieldKind::Int16, nullptr},
	{"diffuse", 294, 2, FieldKind::Int16, nullptr},
	{"specular", 296, 2, FieldKind::Int16, nullptr},
	{"transparency", 298, 2, FieldKind::Int16, nullptr},
	{"shininess", 300, 2, FieldKind::Int16, nullptr},
	{"transparencyAttenuation", 302, 2, FieldKind::Int16, nullptr},
	{"emissionAttenuation", 304, 2, FieldKind::UInt16, nullptr},
	{"surfaceColour", 312, 24, FieldKind::Record, "HostRGB"},
	{"specularColour", 336, 24, FieldKind::Record, "HostRGB"},
	{"emissionColour", 360, 24, FieldKind::Record, "HostRGB"},
	{"textureStatus", 384, 2, FieldKind::Int16, nullptr},
	{"textureState", 386, 1, FieldKind::UInt8, nullptr},
	{"textureSize", 392, 8, FieldKind::Double, nullptr},
	{"textureName", 400, 512, FieldKind::Text16, nullptr},
	{"textureLocation", 912, 8, FieldKind::Pointer, nullptr},
};
// The pen ends at byte 6 and the double starts at 8, so bytes 6 and 7 belong to no field. This
// 16-byte block is nested in the line, label and dimension marker records.
const FieldInfo HostArrowRecordFields[] = {
	{"arrowType", 0, 4, FieldKind::Int32, nullptr},
	{"pen", 4, 2, FieldKind::Int16, nullptr},
	{"size", 8, 8, FieldKind::Double, nullptr},
};
// A union: the fields all start at offset 0 and are alternative views of the same bytes. Each
// view's size is its own record's size, and "bytes" spans the full 984. A reader must pick one
// view from the attribute's type, and writing through one view changes what the others show. None
// of the views leads to a point, so the point walk visits nothing here.
const FieldInfo HostAttributeRecordFields[] = {
	{"header", 0, 288, FieldKind::Record, "HostAttributeHeader"},
	{"pen", 0, 448, FieldKind::Record, "HostPenRecord"},
	{"layer", 0, 296, FieldKind::Record, "HostLayerRecord"},
	{"lineType", 0, 320, FieldKind::Record, "HostLineTypeRecord"},
	{"fill", 0, 984, FieldKind::Record, "HostFillRecord"},
	{"composite", 0, 304, FieldKind::Record, "HostCompositeRecord"},
	{"font", 0, 304, FieldKind::Record, "HostFontRecord"},
	{"city", 0, 296, FieldKind::Record, "HostCityRecord"},
	{"zoneCategory", 0, 360, FieldKind::Record, "HostZoneCategoryRecord"},
	{"material", 0, 920, FieldKind::Record, "HostMaterialRecord"},
	{"bytes", 0, 984, FieldKind::Bytes, nullptr},
};
// The two pointers take 8 bytes each, at 8 and 32. Between them flags and three host bytes fill 16
// to 19, so intValue lands at 20 and realValue at 24, giving 40 in total. The integer, real and
// text values have separate places and do not overlap.
const FieldInfo CommandParameterRecordFields[] = {
	{"index", 0, 4, FieldKind::Int32, nullptr},
	{"valueKind", 4, 4, FieldKind::Int32, nullptr},
	{"name", 8, 8, FieldKind::Pointer, nullptr},
	{"flags", 16, 1, FieldKind::UInt8, nullptr},
	{"hostFields", 17, 3, FieldKind::Bytes, nullptr},
	{"intValue", 20, 4, FieldKind::Int32, nullptr},
	{"realValue", 24, 8, FieldKind::Double, nullptr},
	{"textValue", 32, 8, FieldKind::Pointer, nullptr},
};
// An 8-byte identity, 2 + 2 + 4. It is nested by name in the database info record (twice) and in
// the cut plane marker, so a change here shifts what those tables mean.
const FieldInfo DatabaseUnitIdFields[] = {
	{"unused", 0, 2, FieldKind::Int16, nullptr},
	{"index", 2, 2, FieldKind::Int16, nullptr},
	{"id", 4, 4, FieldKind::Int32, nullptr},
};
// The two identities lie side by side at 8 and 16. title and name are 512 bytes each, room for 256
// 16-bit units including any terminator: 24 + 512 = 536, 536 + 512 = 1048, and the host's 552
// bytes end the record at 1600.
const FieldInfo DatabaseInfoRecordFields[] = {
	{"typeID", 0, 4, FieldKind::Int32, nullptr},
	{"hostField", 4, 4, FieldKind::Int32, nullptr},
	{"databaseUnId", 8, 8, FieldKind::Record, "DatabaseUnitId"},
	{"linkedUnId", 16, 8, FieldKind::Record, "DatabaseUnitId"},
	{"title", 24, 512, FieldKind::Text16, nullptr},
	{"name", 536, 512, FieldKind::Text16, nullptr},
	{"hostFields", 1048, 552, FieldKind::Bytes, nullptr},
};
// The in-use byte at 560 directly follows the second text (304 + 256), and the 39 bytes after it
// bring the record to 600. Texts are 8-bit here, unlike the 16-bit title and name of the database
// info record.
const FieldInfo LayoutRecordFields[] = {
	{"name", 0, 256, FieldKind::Text8, nullptr},
	{"hostFields", 256, 48, FieldKind::Bytes, nullptr},
	{"secondText", 304, 256, FieldKind::Text8, nullptr},
	{"secondTextInUse", 560, 1, FieldKind::UInt8, nullptr},
	{"hostFields2", 561, 39, FieldKind::Bytes, nullptr},
};
// These are 16-bit window pixels, not model coordinates. With kind Int16, and named h and v, they
// match neither the point kinds nor the x and y pair rule, so ForEachPoint leaves them alone.
const FieldInfo ScreenPointRecordFields[] = {
	{"h", 0, 2, FieldKind::Int16, nullptr},
	{"v", 2, 2, FieldKind::Int16, nullptr},
};
// Two 32-bit words, 8 bytes. No pointer is involved, so the layout is the same at either pointer
// width.
const FieldInfo RebuildRecordFields[] = {
	{"value", 0, 4, FieldKind::Int32, nullptr},
	{"hostField", 4, 4, FieldKind::Int32, nullptr},
};
// An element record, so it opens with the 112-byte head. Six host bytes after the pen bring the
// two doubles to 120 and 128. The byte at 143 completes the group before the nested identity at
// 144, and the record ends at 152.
const FieldInfo CutPlaneMarkerRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"hostField114", 114, 6, FieldKind::Bytes, nullptr},
	{"bottom", 120, 8, FieldKind::Double, nullptr},
	{"top", 128, 8, FieldKind::Double, nullptr},
	{"linkedIndex", 136, 4, FieldKind::Int32, nullptr},
	{"pointCount", 140, 2, FieldKind::Int16, nullptr},
	{"directionKept", 142, 1, FieldKind::UInt8, nullptr},
	{"hostField143", 143, 1, FieldKind::Bytes, nullptr},
	{"cutPlane", 144, 8, FieldKind::Record, "DatabaseUnitId"},
};
// The common head that the element tables nest as "head" at offset 0, so these offsets hold
// unchanged in those records. In a notification the head starts at 8 instead, and the guid is
// found at 8 + 16 = 24. The three GUIDs are 16-byte blocks at 16, 40 and 56, with the 64-bit stamp
// between the first two. 84 + 28 = 112.
const FieldInfo ElementHeadRecordFields[] = {
	{"typeID", 0, 4, FieldKind::Int32, nullptr},
	{"variation", 4, 4, FieldKind::UInt32, nullptr},
	{"index", 8, 4, FieldKind::Int32, nullptr},
	{"hostField", 12, 4, FieldKind::Int32, nullptr},
	{"guid", 16, 16, FieldKind::Guid, nullptr},
	{"stamp", 32, 8, FieldKind::Int64, nullptr},
	{"groupGuid", 40, 16, FieldKind::Guid, nullptr},
	{"secondGuid", 56, 16, FieldKind::Guid, nullptr},
	{"storey", 72, 2, FieldKind::Int16, nullptr},
	{"layer", 74, 2, FieldKind::Int16, nullptr},
	{"memoFlag", 76, 1, FieldKind::UInt8, nullptr},
	{"drawOrder", 77, 1, FieldKind::UInt8, nullptr},
	{"hostField78", 78, 2, FieldKind::Bytes, nullptr},
	{"lockOwner", 80, 2, FieldKind::UInt16, nullptr},
	{"headerWord", 82, 2, FieldKind::UInt16, nullptr},
	{"hostFields", 84, 28, FieldKind::Bytes, nullptr},
};
// Lists the head but not the body, because the body's meaning depends on the element type.
// Find("body") thus returns null, and the point walk finds no point through this table. To reach a
// type's own fields, use that type's table on the same bytes.
const FieldInfo ElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
};
// The name is a fixed 32-byte field at 112, followed by two 32-bit values. The table's size, 152,
// covers this view alone, while the full element record it is laid over has 2832 bytes.
const FieldInfo GroupElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"name", 112, 32, FieldKind::Text8, nullptr},
	{"valueA", 144, 4, FieldKind::Int32, nullptr},
	{"valueB", 148, 4, FieldKind::Int32, nullptr},
};
// Seven host bytes after the one-byte type place the target's GUID at 120, and the view ends at
// 136. This GUID names another element; the proxy's own GUID is in the head at 16.
const FieldInfo ProxyElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"targetType", 112, 1, FieldKind::UInt8, nullptr},
	{"hostFields", 113, 7, FieldKind::Bytes, nullptr},
	{"targetGuid", 120, 16, FieldKind::Guid, nullptr},
};
// Two 32-bit words (zero and pad) lie between the flags and the handle, which is why the handle is
// at 8 + 2 * 4 = 16 and the record takes 24 bytes.
const FieldInfo ElementUserDataRecordFields[] = {
	{"dataVersion", 0, 2, FieldKind::Int16, nullptr},
	{"platformSign", 2, 2, FieldKind::Int16, nullptr},
	{"flags", 4, 4, FieldKind::UInt32, nullptr},
	{"zero", 8, 4, FieldKind::UInt32, nullptr},
	{"pad", 12, 4, FieldKind::UInt32, nullptr},
	{"dataHandle", 16, 8, FieldKind::Handle, nullptr},
};
// The last field ends at 80 + 12 = 92 while the record's size is 96: the 8-byte handle makes the
// compiler round the struct up to a multiple of 8. Take a record's size from its RecordFields
// entry, not from the end of its last field. The box is six plain doubles (48 / 8), so
// ForEachPoint does not visit it, and the coordinates behind the region handle are not reached
// either.
const FieldInfo SelectionInfoRecordFields[] = {
	{"kind", 0, 4, FieldKind::Int32, nullptr},
	{"count", 4, 4, FieldKind::Int32, nullptr},
	{"hostWords", 8, 8, FieldKind::Bytes, nullptr},
	{"box", 16, 48, FieldKind::Doubles, nullptr},
	{"hostWords2", 64, 8, FieldKind::Bytes, nullptr},
	{"region", 72, 8, FieldKind::Handle, nullptr},
	{"hostFields", 80, 12, FieldKind::Bytes, nullptr},
};
// The handle makes the struct round up: the last field ends at 16 + 108 = 124, the record at 128.
// The storey entries are in the block behind the handle and have a table of their own,
// StoreyEntryRecord.
const FieldInfo StoreyInfoRecordFields[] = {
	{"firstStorey", 0, 2, FieldKind::Int16, nullptr},
	{"lastStorey", 2, 2, FieldKind::Int16, nullptr},
	{"currentStorey", 4, 2, FieldKind::Int16, nullptr},
	{"hostField", 6, 2, FieldKind::Int16, nullptr},
	{"entries", 8, 8, FieldKind::Handle, nullptr},
	{"hostFields", 16, 108, FieldKind::Bytes, nullptr},
};
// The two flags at 6 and 7 are single bytes, so the host's 64 bytes start at 8 and the record ends
// at 72.
const FieldInfo StoreyChangeRecordFields[] = {
	{"kind", 0, 4, FieldKind::Int32, nullptr},
	{"index", 4, 2, FieldKind::Int16, nullptr},
	{"hostField", 6, 1, FieldKind::UInt8, nullptr},
	{"keepView", 7, 1, FieldKind::UInt8, nullptr},
	{"hostFields", 8, 64, FieldKind::Bytes, nullptr},
};
// One entry of the array held by the storey info's handle. Entries are 64 bytes long, so the entry
// at position n starts at n * 64, and its level lies 8 bytes further on: for n = 2 that is 128 + 8
// = 136.
const FieldInfo StoreyEntryRecordFields[] = {
	{"index", 0, 2, FieldKind::Int16, nullptr},
	{"number", 2, 2, FieldKind::Int16, nullptr},
	{"marked", 4, 4, FieldKind::UInt32, nullptr},
	{"level", 8, 8, FieldKind::Double, nullptr},
	{"name", 16, 48, FieldKind::Text8, nullptr},
};
// The GUID starts at 8 rather than 16 as in the element head, so an offset taken from one record
// must not be used for the other. The total is 28 + 4 = 32.
const FieldInfo ElementNeigRecordFields[] = {
	{"neigID", 0, 4, FieldKind::Int32, nullptr},
	{"hostField", 4, 4, FieldKind::Int32, nullptr},
	{"guid", 8, 16, FieldKind::Guid, nullptr},
	{"subIndex", 24, 2, FieldKind::Int16, nullptr},
	{"hostField2", 26, 2, FieldKind::Int16, nullptr},
	{"neigData", 28, 4, FieldKind::UInt32, nullptr},
};
// The type is one byte here, against the 32-bit typeID of the element head, so a copy between the
// two has to convert the width. Three host bytes align the variation word at 4.
const FieldInfo ElementIdsRecordFields[] = {
	{"typeID", 0, 1, FieldKind::UInt8, nullptr},
	{"hostFields", 1, 3, FieldKind::Bytes, nullptr},
	{"variation", 4, 4, FieldKind::UInt32, nullptr},
	{"index", 8, 4, FieldKind::Int32, nullptr},
};
// Eight bytes of kind and host word precede the nested head, 8 + 112 = 120. To find a field of the
// head, add 8 to its offset in ElementHeadRecord: the storey is at 8 + 72 = 80.
const FieldInfo ElementNotifyRecordFields[] = {
	{"kind", 0, 4, FieldKind::Int32, nullptr},
	{"hostField", 4, 4, FieldKind::Int32, nullptr},
	{"head", 8, 112, FieldKind::Record, "ElementHeadRecord"},
};
// Two 32-bit host words are kept as a single 8-byte run at 8, so code that needs one of them has
// to split the run itself. The variation is signed here and unsigned in the element head.
const FieldInfo ToolBoxItemRecordFields[] = {
	{"typeID", 0, 4, FieldKind::Int32, nullptr},
	{"variation", 4, 4, FieldKind::Int32, nullptr},
	{"hostFields", 8, 8, FieldKind::Bytes, nullptr},
};
// Both texts are 8-bit fields of fixed length: 4 + 124 = 128, 128 + 256 = 384, 384 + 1024 = 1408.
// Text written through this table must fit within the field's size, terminator included.
const FieldInfo EnvironmentRecordFields[] = {
	{"request", 0, 4, FieldKind::Int32, nullptr},
	{"hostFields", 4, 124, FieldKind::Bytes, nullptr},
	{"addonName", 128, 256, FieldKind::Text8, nullptr},
	{"addonDescription", 384, 1024, FieldKind::Text8, nullptr},
};
// The fields are two Doubles, not one Point2D, but they are named x and y and lie side by side.
// ForEachPoint recognises that pattern and visits them together, so renaming or reordering them
// would hide the point from it.
const FieldInfo HostCoord2DFields[] = {
	{"x", 0, 8, FieldKind::Double, nullptr},
	{"y", 8, 8, FieldKind::Double, nullptr},
};
// x and y match the pair rule of the point walk, which visits them with a null third argument. z
// is a plain Double and is not passed on. In a larger record, a field of kind Point3D is what
// delivers all three values.
const FieldInfo HostCoord3DFields[] = {
	{"x", 0, 8, FieldKind::Double, nullptr},
	{"y", 8, 8, FieldKind::Double, nullptr},
	{"z", 16, 8, FieldKind::Double, nullptr},
};
// Sixteen header bytes come first, so the coordinates are at 16, 24 and 32 and the record is 40
// bytes long. x and y are found by name, not by position, so the header does not stop the point
// walk from finding them.
const FieldInfo HostVertex3DFields[] = {
	{"header", 0, 16, FieldKind::Bytes, nullptr},
	{"x", 16, 8, FieldKind::Double, nullptr},
	{"y", 24, 8, FieldKind::Double, nullptr},
	{"z", 32, 8, FieldKind::Double, nullptr},
};
// Three doubles, 24 bytes, the same size as a 3D point. The kind Record and the colour names keep
// it out of the point walk, which would otherwise alter colours as if they were places.
const FieldInfo HostRGBFields[] = {
	{"red", 0, 8, FieldKind::Double, nullptr},
	{"green", 8, 8, FieldKind::Double, nullptr},
	{"blue", 16, 8, FieldKind::Double, nullptr},
};
// Twelve doubles in one run, 3 * 4 * 8 = 96 bytes. The kind is Doubles, so the point walk does not
// touch the matrix, and code that moves a record's points has to deal with its transforms
// separately.
const FieldInfo HostTransform3x4Fields[] = {
	{"tmx", 0, 96, FieldKind::Doubles, nullptr},
};
// The corners are four separate doubles. Their names are not exactly x and y, so the pair rule
// passes them by, and code that moves points must update boxes itself.
const FieldInfo HostBox2DFields[] = {
	{"xMin", 0, 8, FieldKind::Double, nullptr},
	{"yMin", 8, 8, FieldKind::Double, nullptr},
	{"xMax", 16, 8, FieldKind::Double, nullptr},
	{"yMax", 24, 8, FieldKind::Double, nullptr},
};
// The order is not two corners in turn: both x and y limits come first, then zMin at 32 and zMax
// at 40. Reading the first 24 bytes as a lowest corner would take xMax for z.
const FieldInfo HostBox3DFields[] = {
	{"xMin", 0, 8, FieldKind::Double, nullptr},
	{"yMin", 8, 8, FieldKind::Double, nullptr},
	{"xMax", 16, 8, FieldKind::Double, nullptr},
	{"yMax", 24, 8, FieldKind::Double, nullptr},
	{"zMin", 32, 8, FieldKind::Double, nullptr},
	{"zMax", 40, 8, FieldKind::Double, nullptr},
};
// Three pad bytes after the one-byte flag bring the first point to 8. From there the points follow
// without gaps: 8 + 16 = 24, then 24 bytes each to 96. The walk makes four visits, the first with
// a null z and the other three with a z.
const FieldInfo HostEditRecordFields[] = {
	{"kind", 0, 4, FieldKind::UInt32, nullptr},
	{"flag", 4, 1, FieldKind::Bool, nullptr},
	{"pad", 5, 3, FieldKind::Bytes, nullptr},
	{"origin", 8, 16, FieldKind::Point2D, nullptr},
	{"begin", 24, 24, FieldKind::Point3D, nullptr},
	{"end", 48, 24, FieldKind::Point3D, nullptr},
	{"fourth", 72, 24, FieldKind::Point3D, nullptr},
	{"rest", 96, 64, FieldKind::Bytes, nullptr},
};
// coord, mirrorStart and mirrorVector all have kind Point2D, so ForEachPoint visits the three in
// that order without telling the callback which is which. The rotation's cosine and sine and the z
// offset are plain doubles and are not visited. 80 + 72 = 152.
const FieldInfo HostEditOperationFields[] = {
	{"kind", 0, 4, FieldKind::UInt32, nullptr},
	{"pad", 4, 4, FieldKind::UInt32, nullptr},
	{"coord", 8, 16, FieldKind::Point2D, nullptr},
	{"rotCos", 24, 8, FieldKind::Double, nullptr},
	{"rotSin", 32, 8, FieldKind::Double, nullptr},
	{"offsetZ", 40, 8, FieldKind::Double, nullptr},
	{"mirrorStart", 48, 16, FieldKind::Point2D, nullptr},
	{"mirrorVector", 64, 16, FieldKind::Point2D, nullptr},
	{"rest", 80, 72, FieldKind::Bytes, nullptr},
};
// realValue, textValue and arrayHandle share offset 568: one union, sized by the text (568 + 512 =
// 1080). The real value and the handle take just its first 8 bytes, so a reader must know which
// member is in use. dim2 ends at 564, and the four bytes up to 568 align the union for its double
// and handle.
const FieldInfo LibPartParameterRecordFields[] = {
	{"typeID", 0, 4, FieldKind::Int32, nullptr},
	{"typeMod", 4, 2, FieldKind::Int16, nullptr},
	{"index", 6, 2, FieldKind::Int16, nullptr},
	{"name", 8, 32, FieldKind::Text8, nullptr},
	{"description", 40, 512, FieldKind::Text16, nullptr},
	{"flags", 552, 4, FieldKind::UInt32, nullptr},
	{"dim1", 556, 4, FieldKind::Int32, nullptr},
	{"dim2", 560, 4, FieldKind::Int32, nullptr},
	{"realValue", 568, 8, FieldKind::Double, nullptr},
	{"textValue", 568, 512, FieldKind::Text16, nullptr},
	{"arrayHandle", 568, 8, FieldKind::Handle, nullptr},
};
// The value is a union at 48, an 8-byte real or an 8-byte pointer to text. The text is not stored
// inline as it is in LibPartParameterRecord, so the record stays at 56 bytes. The parameter's name
// is an inline 32-byte field starting at 4, which needs no alignment.
const FieldInfo ParameterChangeRecordFields[] = {
	{"index", 0, 4, FieldKind::Int32, nullptr},
	{"name", 4, 32, FieldKind::Text8, nullptr},
	{"row", 36, 4, FieldKind::Int32, nullptr},
	{"column", 40, 4, FieldKind::Int32, nullptr},
	{"reserved", 44, 4, FieldKind::Int32, nullptr},
	{"realValue", 48, 8, FieldKind::Double, nullptr},
	{"textValue", 48, 8, FieldKind::Pointer, nullptr},
};
// The type, variation and index follow each other as in the element head, but start 4 bytes later
// because of the leading host word. Three reserved words, 12 bytes, end the record at 32.
const FieldInfo ParameterOpenRecordFields[] = {
	{"hostField", 0, 4, FieldKind::Int32, nullptr},
	{"typeID", 4, 4, FieldKind::Int32, nullptr},
	{"variation", 8, 4, FieldKind::UInt32, nullptr},
	{"index", 12, 4, FieldKind::Int32, nullptr},
	{"libIndex", 16, 4, FieldKind::Int32, nullptr},
	{"reserved", 20, 12, FieldKind::Bytes, nullptr},
};
// Two doubles and the handle of the parameters, 24 bytes. The doubles are named a and b, not x and
// y, so the point walk does not take them for a place.
const FieldInfo ParameterGetRecordFields[] = {
	{"a", 0, 8, FieldKind::Double, nullptr},
	{"b", 8, 8, FieldKind::Double, nullptr},
	{"parameters", 16, 8, FieldKind::Handle, nullptr},
};
// One run of 456 bytes, 57 slots of 8 bytes each at 64-bit handles. The table does not name the
// slots, so an offset within the run has to come from elsewhere. The point walk does not follow
// handles, so coordinates stored behind them are left unvisited.
const FieldInfo ElementMemoRecordFields[] = {
	{"fields", 0, 456, FieldKind::Handles, nullptr},
};
// The same form as the element memo but shorter: 272 / 8 = 34 slots.
const FieldInfo AttributeMemoRecordFields[] = {
	{"fields", 0, 272, FieldKind::Handles, nullptr},
};
// 16 opaque bytes, then four handles (32 / 8), 48 bytes in all. The separate entries keep the
// values from being taken for handles.
const FieldInfo ElementMemoBlock124Fields[] = {
	{"values", 0, 16, FieldKind::Bytes, nullptr},
	{"handles", 16, 32, FieldKind::Handles, nullptr},
};
// One coordinate of a polygon list. The table describes a single 16-byte entry, so a caller with a
// list calls ForEachPoint once per entry, moving on 16 bytes each time.
const FieldInfo PolygonCoordRecordFields[] = {
	{"x", 0, 8, FieldKind::Double, nullptr},
	{"y", 8, 8, FieldKind::Double, nullptr},
};
// begin and end are 32-bit integers, not points, although wall and line records use the same two
// names for coordinates. The walk decides by kind, so these numbers are not touched when points
// are changed.
const FieldInfo PolygonArcRecordFields[] = {
	{"begin", 0, 4, FieldKind::Int32, nullptr},
	{"end", 4, 4, FieldKind::Int32, nullptr},
	{"angle", 8, 8, FieldKind::Double, nullptr},
};
// Both numbers are 32-bit and the host's 8 bytes end the record at 16. Compare MenuParamsRecord,
// where the menu's id is narrower.
const FieldInfo MenuItemRecordFields[] = {
	{"menuId", 0, 4, FieldKind::Int32, nullptr},
	{"itemIndex", 4, 4, FieldKind::Int32, nullptr},
	{"hostFields", 8, 8, FieldKind::Bytes, nullptr},
};
// menuId has 16 bits here and 32 in MenuItemRecord. The filler at 2 keeps itemIndex at byte 4 in
// both, but a value copied from the wider menuId must fit 16 bits.
const FieldInfo MenuParamsRecordFields[] = {
	{"menuId", 0, 2, FieldKind::Int16, nullptr},
	{"filler", 2, 2, FieldKind::Int16, nullptr},
	{"itemIndex", 4, 4, FieldKind::Int32, nullptr},
};
// Two 32-bit body numbers, 8 bytes, with no count stored: a caller works the number of bodies out
// from the first and the last.
const FieldInfo Element3DInfoRecordFields[] = {
	{"firstBody", 0, 4, FieldKind::Int32, nullptr},
	{"lastBody", 4, 4, FieldKind::Int32, nullptr},
};
// The material ends at 36 and the nested box starts at 40, because it consists of doubles. The box
// ends at 88 and the transform at 88 + 96 = 184. The point at 208 is what ForEachPoint visits
// here, as neither the box nor the transform counts as points. 208 + 24 = 232.
const FieldInfo Component3DRecordFields[] = {
	{"kind", 0, 4, FieldKind::Int32, nullptr},
	{"body", 4, 4, FieldKind::Int32, nullptr},
	{"number", 8, 4, FieldKind::Int32, nullptr},
	{"faceCount", 12, 4, FieldKind::Int32, nullptr},
	{"edgeCount", 16, 4, FieldKind::Int32, nullptr},
	{"vertexCount", 20, 4, FieldKind::Int32, nullptr},
	{"status", 24, 4, FieldKind::Int32, nullptr},
	{"pen", 28, 4, FieldKind::Int32, nullptr},
	{"material", 32, 4, FieldKind::Int32, nullptr},
	{"box", 40, 48, FieldKind::Record, "HostBox3D"},
	{"transform", 88, 96, FieldKind::Record, "HostTransform3x4"},
	{"firstFaceEdge", 184, 4, FieldKind::Int32, nullptr},
	{"lastFaceEdge", 188, 4, FieldKind::Int32, nullptr},
	{"vectorReference", 192, 4, FieldKind::Int32, nullptr},
	{"edgeReference", 196, 4, FieldKind::Int32, nullptr},
	{"vertex1", 200, 4, FieldKind::Int32, nullptr},
	{"vertex2", 204, 4, FieldKind::Int32, nullptr},
	{"point", 208, 24, FieldKind::Point3D, nullptr},
};
// The handle is at 8 and the last field ends at 16 + 44 = 60. The struct is rounded up to 64 to
// suit the handle's alignment, so 64 is the size to use.
const FieldInfo ModuleDataRecordFields[] = {
	{"dataVersion", 0, 4, FieldKind::Int32, nullptr},
	{"platformSign", 4, 4, FieldKind::Int32, nullptr},
	{"dataHandle", 8, 8, FieldKind::Handle, nullptr},
	{"hostFields", 16, 44, FieldKind::Bytes, nullptr},
};
// Two unsigned 32-bit numbers, 8 bytes. Both together form the identity, so a comparison should
// cover the whole record.
const FieldInfo ModuleIdRecordFields[] = {
	{"developerId", 0, 4, FieldKind::UInt32, nullptr},
	{"localId", 4, 4, FieldKind::UInt32, nullptr},
};
// The unit is the first word and the other 60 bytes are opaque. The area and volume records keep
// their unit elsewhere, so the three cannot share one offset.
const FieldInfo LengthPreferencesFields[] = {
	{"lengthUnit", 0, 4, FieldKind::Int32, nullptr},
	{"hostFields", 4, 60, FieldKind::Bytes, nullptr},
};
// The unit comes late, at 104, and has 16 bits where the length and volume units have 32. Reading
// it as 32 bits would take in the two host bytes after it.
const FieldInfo AreaPreferencesFields[] = {
	{"hostFields", 0, 104, FieldKind::Bytes, nullptr},
	{"areaUnit", 104, 2, FieldKind::Int16, nullptr},
	{"moreHostFields", 106, 22, FieldKind::Text8, nullptr},
};
// The unit is a 32-bit value at 32, after the host's leading bytes. 36 + 44 = 80.
const FieldInfo VolumePreferencesFields[] = {
	{"hostFields", 0, 32, FieldKind::Bytes, nullptr},
	{"volumeUnit", 32, 4, FieldKind::Int32, nullptr},
	{"moreHostFields", 36, 44, FieldKind::Text8, nullptr},
};
// The 16-byte start that the drawing primitives' tables nest as "head". pen and lineType are
// 32-bit here, while most element records store them in 16 bits, so values passed between the two
// need converting.
const FieldInfo PrimitiveHeadRecordFields[] = {
	{"kind", 0, 4, FieldKind::Int32, nullptr},
	{"headerWord", 4, 2, FieldKind::UInt16, nullptr},
	{"hostField", 6, 2, FieldKind::UInt16, nullptr},
	{"pen", 8, 4, FieldKind::Int32, nullptr},
	{"lineType", 12, 4, FieldKind::Int32, nullptr},
};
// The head's 16 bytes already end on an 8-byte boundary, so the point follows directly, and 16 +
// 16 = 32.
const FieldInfo PrimitivePointRecordFields[] = {
	{"head", 0, 16, FieldKind::Record, "PrimitiveHeadRecord"},
	{"coord", 16, 16, FieldKind::Point2D, nullptr},
};
// Both ends are visited by the point walk, begin at 16 first and then end at 32, in the order of
// the table. 32 + 16 = 48.
const FieldInfo PrimitiveLineRecordFields[] = {
	{"head", 0, 16, FieldKind::Record, "PrimitiveHeadRecord"},
	{"begin", 16, 16, FieldKind::Point2D, nullptr},
	{"end", 32, 16, FieldKind::Point2D, nullptr},
};
// Only the origin is a point. Radius, angles and ratio are plain doubles, so a callback that turns
// or scales points leaves them as they were, and the caller has to adjust them to match.
const FieldInfo PrimitiveArcRecordFields[] = {
	{"head", 0, 16, FieldKind::Record, "PrimitiveHeadRecord"},
	{"origin", 16, 16, FieldKind::Point2D, nullptr},
	{"radius", 32, 8, FieldKind::Double, nullptr},
	{"beginAngle", 40, 8, FieldKind::Double, nullptr},
	{"endAngle", 48, 8, FieldKind::Double, nullptr},
	{"ratio", 56, 8, FieldKind::Double, nullptr},
	{"mainAxisAngle", 64, 8, FieldKind::Double, nullptr},
};
// Holds the place, size and angle but no characters: the text and unicodeText pointers are in
// PrimitiveExtraRecord. The point walk therefore moves the text's location without changing its
// size or angle.
const FieldInfo PrimitiveTextRecordFields[] = {
	{"head", 0, 16, FieldKind::Record, "PrimitiveHeadRecord"},
	{"location", 16, 16, FieldKind::Point2D, nullptr},
	{"size", 32, 8, FieldKind::Double, nullptr},
	{"angle", 40, 8, FieldKind::Double, nullptr},
};
// The record carries the number of points, not the points, so ForEachPoint has nothing to visit
// here. A pointer field for points exists in PrimitiveExtraRecord.
const FieldInfo PrimitivePolylineRecordFields[] = {
	{"head", 0, 16, FieldKind::Record, "PrimitiveHeadRecord"},
	{"pointCount", 16, 4, FieldKind::Int32, nullptr},
	{"hostField", 20, 4, FieldKind::Int32, nullptr},
};
// The corners are an inline run of Points2D: 48 / 16 = 3 points at 24, 40 and 56, visited one by
// one with a null z.
const FieldInfo PrimitiveTriangleRecordFields[] = {
	{"head", 0, 16, FieldKind::Record, "PrimitiveHeadRecord"},
	{"filled", 16, 4, FieldKind::Int32, nullptr},
	{"hostField", 20, 4, FieldKind::Int32, nullptr},
	{"coords", 24, 48, FieldKind::Points2D, nullptr},
};
// An outline given by counts alone: coordinates, contour ends and arcs have handle fields in
// PrimitiveExtraRecord. Three one- and two-byte fields fill 20 to 23, so the colour starts at 24.
// 68 + 4 = 72.
const FieldInfo PrimitivePolygonRecordFields[] = {
	{"head", 0, 16, FieldKind::Record, "PrimitiveHeadRecord"},
	{"fillPen", 16, 4, FieldKind::Int32, nullptr},
	{"filled", 20, 1, FieldKind::UInt8, nullptr},
	{"fillIsRGB", 21, 1, FieldKind::UInt8, nullptr},
	{"hostFields", 22, 2, FieldKind::Bytes, nullptr},
	{"fillRGB", 24, 24, FieldKind::Record, "HostRGB"},
	{"colourTolerance", 48, 8, FieldKind::Double, nullptr},
	{"coordinateCount", 56, 4, FieldKind::Int32, nullptr},
	{"contourCount", 60, 4, FieldKind::Int32, nullptr},
	{"arcCount", 64, 4, FieldKind::Int32, nullptr},
	{"hostField", 68, 4, FieldKind::Int32, nullptr},
};
// Has no primitive head: fillPen is already at 0, and the block is meant to be reached through the
// hatch pointer of the extra record. The matrix is four doubles (32 / 8) and is not visited as
// points, while the origin at 16 is. 76 + 68 = 144.
const FieldInfo PrimitiveHatchRecordFields[] = {
	{"fillPen", 0, 4, FieldKind::Int32, nullptr},
	{"backgroundPen", 4, 4, FieldKind::Int32, nullptr},
	{"fillIndex", 8, 4, FieldKind::Int32, nullptr},
	{"contour", 12, 1, FieldKind::UInt8, nullptr},
	{"gradient", 13, 1, FieldKind::UInt8, nullptr},
	{"linearGradient", 14, 1, FieldKind::UInt8, nullptr},
	{"hostField", 15, 1, FieldKind::UInt8, nullptr},
	{"origin", 16, 16, FieldKind::Point2D, nullptr},
	{"matrix", 32, 32, FieldKind::Doubles, nullptr},
	{"innerRadius", 64, 8, FieldKind::Double, nullptr},
	{"distortion", 72, 4, FieldKind::Int32, nullptr},
	{"hostFields", 76, 68, FieldKind::Bytes, nullptr},
};
// Seven 8-byte slots, 56 bytes. Pointers and handles are kept as different kinds because a handle
// is not the address of the data itself. The walk follows neither, so points behind these slots
// must be visited by the caller.
const FieldInfo PrimitiveExtraRecordFields[] = {
	{"points", 0, 8, FieldKind::Pointer, nullptr},
	{"text", 8, 8, FieldKind::Pointer, nullptr},
	{"unicodeText", 16, 8, FieldKind::Pointer, nullptr},
	{"coordinates", 24, 8, FieldKind::Handle, nullptr},
	{"contourEnds", 32, 8, FieldKind::Handle, nullptr},
	{"arcs", 40, 8, FieldKind::Handle, nullptr},
	{"hatch", 48, 8, FieldKind::Pointer, nullptr},
};
// Two one-byte flags and a 16-bit user id fill the first word, the info word the second, and the
// pointers start at 8. The locations are outside the record: a plain copy of these bytes copies
// the pointers and not what they point to.
const FieldInfo ProjectInfoRecordFields[] = {
	{"projectFlag", 0, 1, FieldKind::UInt8, nullptr},
	{"sharedFlag", 1, 1, FieldKind::UInt8, nullptr},
	{"userId", 2, 2, FieldKind::Int16, nullptr},
	{"infoWord", 4, 4, FieldKind::UInt32, nullptr},
	{"location", 8, 8, FieldKind::Pointer, nullptr},
	{"sharedLocation", 16, 8, FieldKind::Pointer, nullptr},
	{"hostFields", 24, 40, FieldKind::Bytes, nullptr},
};
// Longitude and latitude are ordinary doubles and are not treated as a point, so moving a plan's
// points does not change them. timeZone is a 32-bit value at 60, after an odd-sized host run of 20
// bytes. 64 + 16 = 80.
const FieldInfo PlaceRecordFields[] = {
	{"hostValue", 0, 8, FieldKind::Double, nullptr},
	{"longitude", 8, 8, FieldKind::Double, nullptr},
	{"latitude", 16, 8, FieldKind::Double, nullptr},
	{"altitude", 24, 8, FieldKind::Double, nullptr},
	{"northAngle", 32, 8, FieldKind::Double, nullptr},
	{"hostFields", 40, 20, FieldKind::Bytes, nullptr},
	{"timeZone", 60, 4, FieldKind::Int32, nullptr},
	{"hostFields2", 64, 16, FieldKind::Bytes, nullptr},
};
// One opaque block of 4096 bytes: the table gives its size for copying or clearing and says
// nothing of what is inside.
const FieldInfo ProjectNotesRecordFields[] = {
	{"bytes", 0, 4096, FieldKind::Bytes, nullptr},
};
// userCount is at 0 and the list itself behind the handle at 8. The entries of such a list have
// their own table, TeamworkUserRecord.
const FieldInfo SharingInfoRecordFields[] = {
	{"userCount", 0, 4, FieldKind::Int32, nullptr},
	{"hostField", 4, 4, FieldKind::Int32, nullptr},
	{"users", 8, 8, FieldKind::Handle, nullptr},
	{"hostFields", 16, 32, FieldKind::Bytes, nullptr},
};
// The name has 528 bytes, which is 264 16-bit units and not the 256 of other texts, so take the
// limit from the field's size. 512 + 528 = 1040, and the 30 bytes after the user id end the record
// at 1072.
const FieldInfo TeamworkUserRecordFields[] = {
	{"hostFields", 0, 512, FieldKind::Bytes, nullptr},
	{"name", 512, 528, FieldKind::Text16, nullptr},
	{"userId", 1040, 2, FieldKind::Int16, nullptr},
	{"hostFields2", 1042, 30, FieldKind::Bytes, nullptr},
};
// Two flag bytes and a 16-bit host field bring the file pointer to 8. The record holds just the
// pointer, so what it points to must stay alive while the record is in use.
const FieldInfo OpenProjectRecordFields[] = {
	{"fileTypeId", 0, 4, FieldKind::Int32, nullptr},
	{"hostFlag", 4, 1, FieldKind::UInt8, nullptr},
	{"useStoredLibrary", 5, 1, FieldKind::UInt8, nullptr},
	{"hostField", 6, 2, FieldKind::Int16, nullptr},
	{"file", 8, 8, FieldKind::Pointer, nullptr},
};
// The heights are stored apart from the plan positions: cameraZ at 48 and targetZ at 56, camera
// and target at 128 and 144. The walk visits the two plan points with a null z, so a change in
// height has to be made on the two doubles directly. 160 + 64 = 224.
const FieldInfo HostPerspectiveBlockFields[] = {
	{"head", 0, 32, FieldKind::Bytes, nullptr},
	{"rollAngle", 32, 8, FieldKind::Double, nullptr},
	{"distance", 40, 8, FieldKind::Double, nullptr},
	{"cameraZ", 48, 8, FieldKind::Double, nullptr},
	{"targetZ", 56, 8, FieldKind::Double, nullptr},
	{"middle", 64, 64, FieldKind::Bytes, nullptr},
	{"camera", 128, 16, FieldKind::Point2D, nullptr},
	{"target", 144, 16, FieldKind::Point2D, nullptr},
	{"tail", 160, 64, FieldKind::Bytes, nullptr},
};
// A matrix and its inverse in a row, 32 + 96 = 128 and 128 + 96 = 224. They depend on each other,
// so whoever changes one must recompute the other. The point walk visits neither.
const FieldInfo HostParallelBlockFields[] = {
	{"head", 0, 32, FieldKind::Bytes, nullptr},
	{"view", 32, 96, FieldKind::Record, "HostTransform3x4"},
	{"inverseView", 128, 96, FieldKind::Record, "HostTransform3x4"},
	{"tail", 224, 64, FieldKind::Bytes, nullptr},
};
// perspective, parallel and block share byte 40, and the longest view gives the size: 40 + 288 =
// 328. Nested offsets count from there, so the perspective camera is at 40 + 128 = 168 of this
// record. Nothing in the table ties a view to isPerspective, so the choice of view is up to the
// code that reads it.
const FieldInfo HostProjection3DFields[] = {
	{"isPerspective", 0, 1, FieldKind::Bool, nullptr},
	{"pad", 1, 39, FieldKind::Bytes, nullptr},
	{"perspective", 40, 224, FieldKind::Record, "HostPerspectiveBlock"},
	{"parallel", 40, 288, FieldKind::Record, "HostParallelBlock"},
	{"block", 40, 288, FieldKind::Bytes, nullptr},
};
// Wholly opaque, 1160 bytes. The size is useful for allocating, clearing or copying the record,
// while no single quantity can be looked up by name.
const FieldInfo ElementQuantityRecordFields[] = {
	{"bytes", 0, 1160, FieldKind::Bytes, nullptr},
};
// The fields end at 8 + 12 = 20, but the pointer's alignment rounds the struct up to 24. An array
// of these, or a buffer for one, has to be measured with 24.
const FieldInfo ElementQuantityHeadFields[] = {
	{"values", 0, 8, FieldKind::Pointer, nullptr},
	{"zero", 8, 12, FieldKind::Bytes, nullptr},
};
// The precision is a double at the start and 56 host bytes follow, 64 in total.
const FieldInfo QuantityParameterRecordFields[] = {
	{"precision", 0, 8, FieldKind::Double, nullptr},
	{"hostFields", 8, 56, FieldKind::Bytes, nullptr},
};
// Three one-byte flags are kept as one run. The filler byte completes the first word so that the
// two 16-bit ids start at 4 and 6.
const FieldInfo HostFlagIdsRecordFields[] = {
	{"flags", 0, 3, FieldKind::Bytes, nullptr},
	{"filler", 3, 1, FieldKind::UInt8, nullptr},
	{"id1", 4, 2, FieldKind::UInt16, nullptr},
	{"id2", 6, 2, FieldKind::UInt16, nullptr},
};
// The id comes first here and the flag after it, the reverse of HostFlagIdsRecord. The filler
// makes the entry 4 bytes long, which keeps the id of the next entry in an array aligned.
const FieldInfo HostFlaggedIdRecordFields[] = {
	{"id", 0, 2, FieldKind::UInt16, nullptr},
	{"flag", 2, 1, FieldKind::UInt8, nullptr},
	{"filler", 3, 1, FieldKind::UInt8, nullptr},
};
// flagByte is a single signed byte at 2. Byte 3 belongs to no field, because fontIndex needs an
// even offset and starts at 4. The text is a pointer at 24, so its characters are not part of the
// 32 bytes.
const FieldInfo TextLineLengthRecordFields[] = {
	{"flag", 0, 2, FieldKind::Int16, nullptr},
	{"flagByte", 2, 1, FieldKind::Int8, nullptr},
	{"fontIndex", 4, 2, FieldKind::Int16, nullptr},
	{"style", 6, 2, FieldKind::Int16, nullptr},
	{"measure1", 8, 8, FieldKind::Double, nullptr},
	{"measure2", 16, 8, FieldKind::Double, nullptr},
	{"text", 24, 8, FieldKind::Pointer, nullptr},
};
// The text's place is stored as two doubles named x and y at 192 and 200, and it is the pair rule
// in VisitFields that makes it a point. width and height follow directly as plain sizes and are
// not visited. 232 + 48 = 280.
const FieldInfo TextElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"styleBits", 114, 2, FieldKind::UInt16, nullptr},
	{"font", 116, 2, FieldKind::Int16, nullptr},
	{"hostField118", 118, 2, FieldKind::Bytes, nullptr},
	{"anchor", 120, 4, FieldKind::Int32, nullptr},
	{"justification", 124, 4, FieldKind::Int32, nullptr},
	{"size", 128, 8, FieldKind::Double, nullptr},
	{"spacing", 136, 8, FieldKind::Double, nullptr},
	{"hostField144", 144, 48, FieldKind::Bytes, nullptr},
	{"x", 192, 8, FieldKind::Double, nullptr},
	{"y", 200, 8, FieldKind::Double, nullptr},
	{"width", 208, 8, FieldKind::Double, nullptr},
	{"height", 216, 8, FieldKind::Double, nullptr},
	{"flag", 224, 4, FieldKind::Int32, nullptr},
	{"value", 228, 4, FieldKind::Int32, nullptr},
	{"hostField232", 232, 48, FieldKind::Bytes, nullptr},
};

// Counts of a polygon whose coordinates are stored elsewhere, so this block has no points to
// visit. Its members are 32-bit, so it needs 4-byte alignment at most and can start at offsets
// such as 140, 180 or 508 in the records that nest it.
const FieldInfo PolygonCountsRecordFields[] = {
	{"coordinateCount", 0, 4, FieldKind::Int32, nullptr},
	{"contourCount", 4, 4, FieldKind::Int32, nullptr},
	{"arcCount", 8, 4, FieldKind::Int32, nullptr},
	{"word", 12, 4, FieldKind::UInt32, nullptr},
};

// The view that does not depend on the kind: the fields up to 200 are common, and the 200 bytes
// from there on are left as one opaque kindPart. RoofElementRecord has the same first 200 bytes
// and splits that part up. A common field has to be changed in both tables.
const FieldInfo ShelterElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"kind", 112, 4, FieldKind::Int32, nullptr},
	{"pen", 116, 2, FieldKind::Int16, nullptr},
	{"lineType", 118, 2, FieldKind::Int16, nullptr},
	{"structure", 120, 2, FieldKind::Int16, nullptr},
	{"tenthPen", 122, 2, FieldKind::Int16, nullptr},
	{"eleventhPen", 124, 2, FieldKind::Int16, nullptr},
	{"ninthPen", 126, 2, FieldKind::Int16, nullptr},
	{"flagB", 128, 1, FieldKind::UInt8, nullptr},
	{"flagA", 129, 1, FieldKind::UInt8, nullptr},
	{"id", 130, 16, FieldKind::Text8, nullptr},
	{"materialA", 146, 2, FieldKind::Int16, nullptr},
	{"materialB", 148, 2, FieldKind::Int16, nullptr},
	{"materialC", 150, 2, FieldKind::Int16, nullptr},
	{"sideOne", 152, 3, FieldKind::Bytes, nullptr},
	{"sideFive", 155, 3, FieldKind::Bytes, nullptr},
	{"hostField158", 158, 2, FieldKind::Bytes, nullptr},
	{"elevation", 160, 8, FieldKind::Double, nullptr},
	{"thickness", 168, 8, FieldKind::Double, nullptr},
	{"roofValue", 176, 4, FieldKind::Int32, nullptr},
	{"roofCounts", 180, 16, FieldKind::Record, "PolygonCountsRecord"},
	{"hostField196", 196, 4, FieldKind::Bytes, nullptr},
	{"kindPart", 200, 200, FieldKind::Bytes, nullptr},
};

// The same 400 bytes as ShelterElementRecord, with the part from 200 on named: slope, the two ends
// of the pivot line and the side. Through this table ForEachPoint visits pivotBegin and pivotEnd,
// while through the shelter table it visits nothing. 241 + 159 = 400.
const FieldInfo RoofElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"kind", 112, 4, FieldKind::Int32, nullptr},
	{"pen", 116, 2, FieldKind::Int16, nullptr},
	{"lineType", 118, 2, FieldKind::Int16, nullptr},
	{"structure", 120, 2, FieldKind::Int16, nullptr},
	{"tenthPen", 122, 2, FieldKind::Int16, nullptr},
	{"eleventhPen", 124, 2, FieldKind::Int16, nullptr},
	{"ninthPen", 126, 2, FieldKind::Int16, nullptr},
	{"flagB", 128, 1, FieldKind::UInt8, nullptr},
	{"flagA", 129, 1, FieldKind::UInt8, nullptr},
	{"id", 130, 16, FieldKind::Text8, nullptr},
	{"materialA", 146, 2, FieldKind::Int16, nullptr},
	{"materialB", 148, 2, FieldKind::Int16, nullptr},
	{"materialC", 150, 2, FieldKind::Int16, nullptr},
	{"sideOne", 152, 3, FieldKind::Bytes, nullptr},
	{"sideFive", 155, 3, FieldKind::Bytes, nullptr},
	{"hostField158", 158, 2, FieldKind::Bytes, nullptr},
	{"elevation", 160, 8, FieldKind::Double, nullptr},
	{"thickness", 168, 8, FieldKind::Double, nullptr},
	{"roofValue", 176, 4, FieldKind::Int32, nullptr},
	{"roofCounts", 180, 16, FieldKind::Record, "PolygonCountsRecord"},
	{"hostField196", 196, 4, FieldKind::Bytes, nullptr},
	{"slope", 200, 8, FieldKind::Double, nullptr},
	{"pivotBegin", 208, 16, FieldKind::Point2D, nullptr},
	{"pivotEnd", 224, 16, FieldKind::Point2D, nullptr},
	{"side", 240, 1, FieldKind::UInt8, nullptr},
	{"hostField241", 241, 159, FieldKind::Bytes, nullptr},
};

// Pens start directly after the head at 112, not at 116 as in a roof, because there is no kind
// word. Two three-byte runs and two host bytes bring the counts to 140 (132 + 3 + 3 + 2). They end
// at 156, and four more bytes align the double at 160. 192 + 136 = 328.
const FieldInfo SlabElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"secondPen", 114, 2, FieldKind::Int16, nullptr},
	{"thirdPen", 116, 2, FieldKind::Int16, nullptr},
	{"fourthPen", 118, 2, FieldKind::Int16, nullptr},
	{"lineType", 120, 2, FieldKind::Int16, nullptr},
	{"structure", 122, 2, FieldKind::Int16, nullptr},
	{"materialA", 124, 2, FieldKind::Int16, nullptr},
	{"materialB", 126, 2, FieldKind::Int16, nullptr},
	{"materialC", 128, 2, FieldKind::Int16, nullptr},
	{"flagA", 130, 1, FieldKind::UInt8, nullptr},
	{"flagB", 131, 1, FieldKind::UInt8, nullptr},
	{"sideOne", 132, 3, FieldKind::Bytes, nullptr},
	{"sideFive", 135, 3, FieldKind::Bytes, nullptr},
	{"hostField138", 138, 2, FieldKind::Bytes, nullptr},
	{"counts", 140, 16, FieldKind::Record, "PolygonCountsRecord"},
	{"hostField156", 156, 4, FieldKind::Bytes, nullptr},
	{"bottom", 160, 8, FieldKind::Double, nullptr},
	{"measureA", 168, 8, FieldKind::Double, nullptr},
	{"id", 176, 16, FieldKind::Text8, nullptr},
	{"hostField192", 192, 136, FieldKind::Bytes, nullptr},
};

// Close to the slab but not interchangeable. counts and bottom are at 140 and 160 in both, yet a
// fifth pen shifts the line type and materials by two bytes, and id is at 168 rather than 176. 228
// + 60 = 288.
const FieldInfo MeshElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"secondPen", 114, 2, FieldKind::Int16, nullptr},
	{"thirdPen", 116, 2, FieldKind::Int16, nullptr},
	{"fourthPen", 118, 2, FieldKind::Int16, nullptr},
	{"fifthPen", 120, 2, FieldKind::Int16, nullptr},
	{"lineType", 122, 2, FieldKind::Int16, nullptr},
	{"fill", 124, 2, FieldKind::Int16, nullptr},
	{"materialA", 126, 2, FieldKind::Int16, nullptr},
	{"materialB", 128, 2, FieldKind::Int16, nullptr},
	{"materialC", 130, 2, FieldKind::Int16, nullptr},
	{"flagA", 132, 1, FieldKind::UInt8, nullptr},
	{"sideOne", 133, 3, FieldKind::Bytes, nullptr},
	{"sideFive", 136, 3, FieldKind::Bytes, nullptr},
	{"hostField139", 139, 1, FieldKind::UInt8, nullptr},
	{"counts", 140, 16, FieldKind::Record, "PolygonCountsRecord"},
	{"hostField156", 156, 4, FieldKind::Bytes, nullptr},
	{"bottom", 160, 8, FieldKind::Double, nullptr},
	{"id", 168, 16, FieldKind::Text8, nullptr},
	{"hostField184", 184, 44, FieldKind::Bytes, nullptr},
	{"tail", 228, 60, FieldKind::Bytes, nullptr},
};

// Byte-wise fields need no alignment, so ownerGuid can start at 188 and id at the odd offset 241.
// The walk visits auxPoint and position, and the angle and elevation stay as they are. libIndex at
// 204 fills the word between the two GUIDs. 257 + 79 = 336.
const FieldInfo ObjectElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"ninthPen", 114, 2, FieldKind::Int16, nullptr},
	{"tenthPen", 116, 2, FieldKind::Int16, nullptr},
	{"eleventhPen", 118, 2, FieldKind::Int16, nullptr},
	{"lineType", 120, 2, FieldKind::UInt16, nullptr},
	{"material", 122, 2, FieldKind::UInt16, nullptr},
	{"fill", 124, 2, FieldKind::Int16, nullptr},
	{"flags", 126, 6, FieldKind::Bytes, nullptr},
	{"auxValue", 132, 2, FieldKind::Int16, nullptr},
	{"hostField134", 134, 2, FieldKind::Bytes, nullptr},
	{"angle", 136, 8, FieldKind::Double, nullptr},
	{"elevation", 144, 8, FieldKind::Double, nullptr},
	{"a", 152, 8, FieldKind::Double, nullptr},
	{"b", 160, 8, FieldKind::Double, nullptr},
	{"auxPoint", 168, 16, FieldKind::Point2D, nullptr},
	{"visible", 184, 3, FieldKind::Bytes, nullptr},
	{"hostField187", 187, 1, FieldKind::UInt8, nullptr},
	{"ownerGuid", 188, 16, FieldKind::Guid, nullptr},
	{"libIndex", 204, 4, FieldKind::Int32, nullptr},
	{"linkedGuid", 208, 16, FieldKind::Guid, nullptr},
	{"position", 224, 16, FieldKind::Point2D, nullptr},
	{"flag7", 240, 1, FieldKind::UInt8, nullptr},
	{"id", 241, 16, FieldKind::Text8, nullptr},
	{"hostField257", 257, 79, FieldKind::Bytes, nullptr},
};

// A kind word at 112 moves the pens to 116 onwards, as in the roof. The names follow the roles of
// the values and not their order in memory: tenthPen comes before ninthPen. No geometry is named,
// so the point walk visits nothing. 162 + 158 = 320.
const FieldInfo ProfileElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"kind", 112, 4, FieldKind::Int32, nullptr},
	{"pen", 116, 2, FieldKind::Int16, nullptr},
	{"lineType", 118, 2, FieldKind::Int16, nullptr},
	{"fill", 120, 2, FieldKind::Int16, nullptr},
	{"tenthPen", 122, 2, FieldKind::Int16, nullptr},
	{"eleventhPen", 124, 2, FieldKind::Int16, nullptr},
	{"ninthPen", 126, 2, FieldKind::Int16, nullptr},
	{"thirdLineType", 128, 2, FieldKind::Int16, nullptr},
	{"fifthPen", 130, 2, FieldKind::Int16, nullptr},
	{"seventhPen", 132, 2, FieldKind::Int16, nullptr},
	{"id", 134, 16, FieldKind::Text8, nullptr},
	{"materialA", 150, 2, FieldKind::Int16, nullptr},
	{"materialB", 152, 2, FieldKind::Int16, nullptr},
	{"materialC", 154, 2, FieldKind::Int16, nullptr},
	{"sideOne", 156, 3, FieldKind::Bytes, nullptr},
	{"sideFive", 159, 3, FieldKind::Bytes, nullptr},
	{"hostField162", 162, 158, FieldKind::Bytes, nullptr},
};

// Here the id comes right after the head and the pens follow from 136, nearly the reverse of the
// other element records. Always go through the field's name, since an offset borrowed from another
// element type would hit the wrong value. 168 + 88 = 256.
const FieldInfo FreeFormElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"id", 112, 16, FieldKind::Text8, nullptr},
	{"sideOne", 128, 3, FieldKind::Bytes, nullptr},
	{"sideFive", 131, 3, FieldKind::Bytes, nullptr},
	{"fill", 134, 2, FieldKind::Int16, nullptr},
	{"tenthPen", 136, 2, FieldKind::Int16, nullptr},
	{"eleventhPen", 138, 2, FieldKind::Int16, nullptr},
	{"thirdLineType", 140, 2, FieldKind::Int16, nullptr},
	{"ninthPen", 142, 2, FieldKind::Int16, nullptr},
	{"lineType", 144, 2, FieldKind::Int16, nullptr},
	{"pen", 146, 2, FieldKind::Int16, nullptr},
	{"fifthPen", 148, 2, FieldKind::Int16, nullptr},
	{"seventhPen", 150, 2, FieldKind::Int16, nullptr},
	{"material", 152, 2, FieldKind::Int16, nullptr},
	{"hostField154", 154, 6, FieldKind::Bytes, nullptr},
	{"elevation", 160, 8, FieldKind::Double, nullptr},
	{"hostField168", 168, 88, FieldKind::Bytes, nullptr},
};

// Bytes 112 to 131 match the slab field by field, and the records part at 132. begin and end are
// the two points the walk visits. arcAngle, thickness and the heights are plain doubles, so a
// callback that scales points does not scale them. 248 + 160 = 408.
const FieldInfo WallElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"secondPen", 114, 2, FieldKind::Int16, nullptr},
	{"thirdPen", 116, 2, FieldKind::Int16, nullptr},
	{"fourthPen", 118, 2, FieldKind::Int16, nullptr},
	{"lineType", 120, 2, FieldKind::Int16, nullptr},
	{"structure", 122, 2, FieldKind::Int16, nullptr},
	{"materialA", 124, 2, FieldKind::Int16, nullptr},
	{"materialB", 126, 2, FieldKind::Int16, nullptr},
	{"materialC", 128, 2, FieldKind::Int16, nullptr},
	{"flagA", 130, 1, FieldKind::UInt8, nullptr},
	{"flagB", 131, 1, FieldKind::UInt8, nullptr},
	{"span", 132, 1, FieldKind::UInt8, nullptr},
	{"hostField133", 133, 3, FieldKind::Bytes, nullptr},
	{"kindA", 136, 4, FieldKind::Int32, nullptr},
	{"kindB", 140, 4, FieldKind::Int32, nullptr},
	{"kindC", 144, 4, FieldKind::Int32, nullptr},
	{"referenceLine", 148, 4, FieldKind::Int32, nullptr},
	{"begin", 152, 16, FieldKind::Point2D, nullptr},
	{"end", 168, 16, FieldKind::Point2D, nullptr},
	{"arcAngle", 184, 8, FieldKind::Double, nullptr},
	{"thickness", 192, 8, FieldKind::Double, nullptr},
	{"referenceOffset", 200, 8, FieldKind::Double, nullptr},
	{"height", 208, 8, FieldKind::Double, nullptr},
	{"bottom", 216, 8, FieldKind::Double, nullptr},
	{"measureA", 224, 8, FieldKind::Double, nullptr},
	{"id", 232, 16, FieldKind::Text8, nullptr},
	{"hostField248", 248, 160, FieldKind::Bytes, nullptr},
};

// Text settings shared by hatch and dimension records, 16 bytes. pen and font are 32-bit here,
// unlike the 16-bit ones in TextElementRecord.
const FieldInfo TextNoteRecordFields[] = {
	{"pen", 0, 4, FieldKind::Int32, nullptr},
	{"font", 4, 4, FieldKind::Int32, nullptr},
	{"size", 8, 8, FieldKind::Double, nullptr},
};
// Three host bytes after the one-byte flag bring the nested arrow to 120. It takes 16 bytes, so
// begin is at 136 and end at 152, and the record ends at 168. The walk visits both ends.
const FieldInfo LineElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"lineType", 114, 2, FieldKind::UInt16, nullptr},
	{"lineFlag", 116, 1, FieldKind::UInt8, nullptr},
	{"hostField117", 117, 3, FieldKind::Bytes, nullptr},
	{"arrow", 120, 16, FieldKind::Record, "HostArrowRecord"},
	{"begin", 136, 16, FieldKind::Point2D, nullptr},
	{"end", 152, 16, FieldKind::Point2D, nullptr},
};
// Shares the line's layout up to 120, then holds polygon counts in place of an arrow and end
// points. The vertices are not in the record, so ForEachPoint visits nothing here.
const FieldInfo PolyLineElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"lineType", 114, 2, FieldKind::UInt16, nullptr},
	{"lineFlag", 116, 1, FieldKind::UInt8, nullptr},
	{"hostField117", 117, 3, FieldKind::Bytes, nullptr},
	{"polygon", 120, 16, FieldKind::Record, "PolygonCountsRecord"},
};
// The id begins at 117, directly after the flag, and three bytes after it bring the centre to 136.
// The centre alone is a point. Code that mirrors or turns an arc must also treat the angles and
// the reflected byte, which the walk leaves as they are. 193 + 7 = 200.
const FieldInfo ArcElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"lineType", 114, 2, FieldKind::UInt16, nullptr},
	{"lineFlag", 116, 1, FieldKind::UInt8, nullptr},
	{"id", 117, 16, FieldKind::Text8, nullptr},
	{"hostField133", 133, 3, FieldKind::Bytes, nullptr},
	{"centre", 136, 16, FieldKind::Point2D, nullptr},
	{"radius", 152, 8, FieldKind::Double, nullptr},
	{"furtherAngle", 160, 8, FieldKind::Double, nullptr},
	{"ratio", 168, 8, FieldKind::Double, nullptr},
	{"beginAngle", 176, 8, FieldKind::Double, nullptr},
	{"endAngle", 184, 8, FieldKind::Double, nullptr},
	{"reflected", 192, 1, FieldKind::UInt8, nullptr},
	{"hostField193", 193, 7, FieldKind::Bytes, nullptr},
};
// The id lies at the odd offset 123 and ends at 139, so five bytes are needed to reach the nested
// text note at 144. The polygon counts at 160 end the record at 176, and the outline itself is
// stored elsewhere.
const FieldInfo HatchElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"contourPen", 112, 2, FieldKind::Int16, nullptr},
	{"pen5", 114, 2, FieldKind::Int16, nullptr},
	{"pen7", 116, 2, FieldKind::Int16, nullptr},
	{"fill", 118, 2, FieldKind::Int16, nullptr},
	{"lineType", 120, 2, FieldKind::UInt16, nullptr},
	{"hatchFlag", 122, 1, FieldKind::UInt8, nullptr},
	{"id", 123, 16, FieldKind::Text8, nullptr},
	{"hostField139", 139, 5, FieldKind::Bytes, nullptr},
	{"note", 144, 16, FieldKind::Record, "TextNoteRecord"},
	{"polygon", 160, 16, FieldKind::Record, "PolygonCountsRecord"},
};
// An arrow with three option bytes. The five bytes at the end round the block to 24, so the double
// in the arrow stays aligned where the block is nested or repeated.
const FieldInfo DimensionMarkerRecordFields[] = {
	{"arrow", 0, 16, FieldKind::Record, "HostArrowRecord"},
	{"options", 16, 3, FieldKind::Bytes, nullptr},
	{"hostField19", 19, 5, FieldKind::Bytes, nullptr},
};
// The settings are not in the order of their letters: B is at 116, A at 120, C at 124, and D after
// the four flags at 132. Nested blocks follow at 144 and 160, and 160 + 24 = 184 is where the
// reference point starts, the one point the walk visits.
const FieldInfo DimensionElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"linePen", 112, 2, FieldKind::Int16, nullptr},
	{"hostField114", 114, 2, FieldKind::Bytes, nullptr},
	{"settingB", 116, 4, FieldKind::Int32, nullptr},
	{"settingA", 120, 4, FieldKind::Int32, nullptr},
	{"settingC", 124, 4, FieldKind::Int32, nullptr},
	{"flag1", 128, 1, FieldKind::UInt8, nullptr},
	{"flag2", 129, 1, FieldKind::UInt8, nullptr},
	{"flag3", 130, 1, FieldKind::UInt8, nullptr},
	{"flag4", 131, 1, FieldKind::UInt8, nullptr},
	{"settingD", 132, 4, FieldKind::Int32, nullptr},
	{"realSetting", 136, 8, FieldKind::Double, nullptr},
	{"text", 144, 16, FieldKind::Record, "TextNoteRecord"},
	{"marker", 160, 24, FieldKind::Record, "DimensionMarkerRecord"},
	{"reference", 184, 16, FieldKind::Point2D, nullptr},
};
// Six host bytes after the pen align the position at 120. 120 + 16 = 136.
const FieldInfo HotspotElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"hostField114", 114, 6, FieldKind::Bytes, nullptr},
	{"position", 120, 16, FieldKind::Point2D, nullptr},
};
// textB comes before textA, at 114 and 376, each 256 bytes long and followed by its own mode word.
// sourceId has a GUID's 16 bytes but is listed as Bytes, so code that handles GUIDs by kind does
// not pick it up. The walk visits position and secondPoint but not the box at 656, which has to be
// kept in step by the caller. 736 + 16 = 752.
const FieldInfo DrawingElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"textB", 114, 256, FieldKind::Text8, nullptr},
	{"hostField370", 370, 2, FieldKind::Bytes, nullptr},
	{"textBMode", 372, 4, FieldKind::Int32, nullptr},
	{"textA", 376, 256, FieldKind::Text8, nullptr},
	{"textAMode", 632, 4, FieldKind::Int32, nullptr},
	{"drawingFlag", 636, 1, FieldKind::UInt8, nullptr},
	{"hostField637", 637, 3, FieldKind::Bytes, nullptr},
	{"factor", 640, 8, FieldKind::Double, nullptr},
	{"setting", 648, 4, FieldKind::Int32, nullptr},
	{"libIndex", 652, 4, FieldKind::Int32, nullptr},
	{"box", 656, 32, FieldKind::Record, "HostBox2D"},
	{"position", 688, 16, FieldKind::Point2D, nullptr},
	{"sourceId", 704, 16, FieldKind::Bytes, nullptr},
	{"secondPoint", 720, 16, FieldKind::Point2D, nullptr},
	{"polygon", 736, 16, FieldKind::Record, "PolygonCountsRecord"},
};
// The picture's place is given by its box alone. Boxes are not visited, so ForEachPoint leaves a
// picture unchanged and a caller that moves elements has to treat the box itself. 148 + 4 = 152.
const FieldInfo PictureElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"box", 112, 32, FieldKind::Record, "HostBox2D"},
	{"setting", 144, 4, FieldKind::Int32, nullptr},
	{"hostField148", 148, 4, FieldKind::Bytes, nullptr},
};

// The four pens and the line type match the wall, but 122 holds the material here and the
// structure there. Five host bytes after the one-byte span bring the origin to 136. The origin is
// the one point visited, so turning a column also means changing axisAngle. 232 + 104 = 336.
const FieldInfo ColumnElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"secondPen", 114, 2, FieldKind::Int16, nullptr},
	{"thirdPen", 116, 2, FieldKind::Int16, nullptr},
	{"fourthPen", 118, 2, FieldKind::Int16, nullptr},
	{"lineType", 120, 2, FieldKind::Int16, nullptr},
	{"material", 122, 2, FieldKind::Int16, nullptr},
	{"fill", 124, 2, FieldKind::Int16, nullptr},
	{"kindA", 126, 2, FieldKind::Int16, nullptr},
	{"circular", 128, 1, FieldKind::UInt8, nullptr},
	{"flagA", 129, 1, FieldKind::UInt8, nullptr},
	{"span", 130, 1, FieldKind::UInt8, nullptr},
	{"hostField131", 131, 5, FieldKind::Bytes, nullptr},
	{"origin", 136, 16, FieldKind::Point2D, nullptr},
	{"width", 152, 8, FieldKind::Double, nullptr},
	{"depth", 160, 8, FieldKind::Double, nullptr},
	{"veneer", 168, 8, FieldKind::Double, nullptr},
	{"height", 176, 8, FieldKind::Double, nullptr},
	{"bottom", 184, 8, FieldKind::Double, nullptr},
	{"axisAngle", 192, 8, FieldKind::Double, nullptr},
	{"secondAngle", 200, 8, FieldKind::Double, nullptr},
	{"measureA", 208, 8, FieldKind::Double, nullptr},
	{"id", 216, 16, FieldKind::Text8, nullptr},
	{"hostField232", 232, 104, FieldKind::Bytes, nullptr},
};

// Five materials in a row and the fill end exactly at 136, so begin needs no padding before it.
// begin and end are visited as points, while height and bottom are not. 208 + 136 = 344.
const FieldInfo BeamElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"secondPen", 114, 2, FieldKind::Int16, nullptr},
	{"thirdPen", 116, 2, FieldKind::Int16, nullptr},
	{"fourthPen", 118, 2, FieldKind::Int16, nullptr},
	{"lineType", 120, 2, FieldKind::Int16, nullptr},
	{"secondLineType", 122, 2, FieldKind::Int16, nullptr},
	{"material1", 124, 2, FieldKind::Int16, nullptr},
	{"material2", 126, 2, FieldKind::Int16, nullptr},
	{"material3", 128, 2, FieldKind::Int16, nullptr},
	{"material4", 130, 2, FieldKind::Int16, nullptr},
	{"material5", 132, 2, FieldKind::Int16, nullptr},
	{"fill", 134, 2, FieldKind::Int16, nullptr},
	{"begin", 136, 16, FieldKind::Point2D, nullptr},
	{"end", 152, 16, FieldKind::Point2D, nullptr},
	{"height", 168, 8, FieldKind::Double, nullptr},
	{"bottom", 176, 8, FieldKind::Double, nullptr},
	{"measureA", 184, 8, FieldKind::Double, nullptr},
	{"id", 192, 16, FieldKind::Text8, nullptr},
	{"hostField208", 208, 136, FieldKind::Bytes, nullptr},
};

// The window and door leading part, the opening's common fields named flat.
const FieldInfo JoineryElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"lineType", 114, 2, FieldKind::Int16, nullptr},
	{"material", 116, 2, FieldKind::Int16, nullptr},
	{"fill", 118, 2, FieldKind::Int16, nullptr},
	{"penRole10", 120, 2, FieldKind::Int16, nullptr},
	{"penRole11", 122, 2, FieldKind::Int16, nullptr},
	{"penRole9", 124, 2, FieldKind::Int16, nullptr},
	{"flagA", 126, 1, FieldKind::UInt8, nullptr},
	{"flagB", 127, 1, FieldKind::UInt8, nullptr},
	{"flagC", 128, 1, FieldKind::UInt8, nullptr},
	{"filler129", 129, 7, FieldKind::Bytes, nullptr},
	{"width", 136, 8, FieldKind::Double, nullptr},
	{"height", 144, 8, FieldKind::Double, nullptr},
	{"id", 152, 16, FieldKind::Text8, nullptr},
	{"libIndex", 168, 4, FieldKind::Int32, nullptr},
	{"filler172", 172, 4, FieldKind::Bytes, nullptr},
	{"linked", 176, 16, FieldKind::Guid, nullptr},
	{"flagD", 192, 1, FieldKind::UInt8, nullptr},
	{"flagE", 193, 1, FieldKind::UInt8, nullptr},
	{"flagF", 194, 1, FieldKind::UInt8, nullptr},
	{"flagG", 195, 1, FieldKind::UInt8, nullptr},
	{"filler196", 196, 4, FieldKind::Bytes, nullptr},
	{"depths", 200, 40, FieldKind::Doubles, nullptr},
	{"owner", 240, 16, FieldKind::Guid, nullptr},
	{"position", 256, 8, FieldKind::Double, nullptr},
	{"lower", 264, 8, FieldKind::Double, nullptr},
};

// The skylight's record, the opening's common fields named flat as the window's.
const FieldInfo SkylightElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"lineType", 114, 2, FieldKind::Int16, nullptr},
	{"material", 116, 2, FieldKind::Int16, nullptr},
	{"fill", 118, 2, FieldKind::Int16, nullptr},
	{"penRole10", 120, 2, FieldKind::Int16, nullptr},
	{"penRole11", 122, 2, FieldKind::Int16, nullptr},
	{"penRole9", 124, 2, FieldKind::Int16, nullptr},
	{"flagA", 126, 1, FieldKind::UInt8, nullptr},
	{"flagB", 127, 1, FieldKind::UInt8, nullptr},
	{"flagC", 128, 1, FieldKind::UInt8, nullptr},
	{"filler129", 129, 7, FieldKind::Bytes, nullptr},
	{"width", 136, 8, FieldKind::Double, nullptr},
	{"height", 144, 8, FieldKind::Double, nullptr},
	{"id", 152, 16, FieldKind::Text8, nullptr},
	{"libIndex", 168, 4, FieldKind::Int32, nullptr},
	{"filler172", 172, 4, FieldKind::Bytes, nullptr},
	{"linked", 176, 16, FieldKind::Guid, nullptr},
	{"flagD", 192, 1, FieldKind::UInt8, nullptr},
	{"flagE", 193, 1, FieldKind::UInt8, nullptr},
	{"flagF", 194, 1, FieldKind::UInt8, nullptr},
	{"flagG", 195, 1, FieldKind::UInt8, nullptr},
	{"filler196", 196, 4, FieldKind::Bytes, nullptr},
	{"owner", 200, 16, FieldKind::Guid, nullptr},
	{"value1", 216, 4, FieldKind::Int32, nullptr},
	{"value2", 220, 4, FieldKind::Int32, nullptr},
	{"value3", 224, 4, FieldKind::Int32, nullptr},
	{"filler228", 228, 4, FieldKind::Bytes, nullptr},
	{"anchor", 232, 24, FieldKind::Point3D, nullptr},
	{"length1", 256, 8, FieldKind::Double, nullptr},
	{"length2", 264, 8, FieldKind::Double, nullptr},
};

// An entry of 24 bytes: the GUID, one flag and seven filler bytes. Lists of these advance by 24,
// not by the 17 bytes in use.
const FieldInfo WallConnectionRecordFields[] = {
	{"guid", 0, 16, FieldKind::Guid, nullptr},
	{"flag", 16, 1, FieldKind::UInt8, nullptr},
	{"filler", 17, 7, FieldKind::Bytes, nullptr},
};

// Three handles with their three counts describe one polygon. lists is a further run of five
// handles (40 / 8), and listCounts, 20 bytes, is kept opaque. Since everything of any length is
// behind handles, copying the record's 112 bytes does not duplicate the data. 100 + 12 = 112.
const FieldInfo WallRelationRecordFields[] = {
	{"coordinates", 0, 8, FieldKind::Handle, nullptr},
	{"contourEnds", 8, 8, FieldKind::Handle, nullptr},
	{"arcs", 16, 8, FieldKind::Handle, nullptr},
	{"coordinateCount", 24, 4, FieldKind::Int32, nullptr},
	{"contourCount", 28, 4, FieldKind::Int32, nullptr},
	{"arcCount", 32, 4, FieldKind::Int32, nullptr},
	{"countWord", 36, 4, FieldKind::Int32, nullptr},
	{"lists", 40, 40, FieldKind::Handles, nullptr},
	{"listCounts", 80, 20, FieldKind::Bytes, nullptr},
	{"filler", 100, 12, FieldKind::Bytes, nullptr},
};

// Starts like TextElementRecord: the fields up to spacing, and width and height at 208 and 216,
// have the same offsets. There is no x and y pair at 192 though, so the points visited are begin,
// middle and end at 480, 496 and 512. The label's symbol has its own font, style and size at 378
// to 391, apart from the text's at 114 to 135. 528 + 32 = 560.
const FieldInfo LabelElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"styleBits", 114, 2, FieldKind::UInt16, nullptr},
	{"font", 116, 2, FieldKind::Int16, nullptr},
	{"hostField118", 118, 2, FieldKind::Bytes, nullptr},
	{"anchor", 120, 4, FieldKind::Int32, nullptr},
	{"justification", 124, 4, FieldKind::Int32, nullptr},
	{"size", 128, 8, FieldKind::Double, nullptr},
	{"spacing", 136, 8, FieldKind::Double, nullptr},
	{"hostField144", 144, 8, FieldKind::Bytes, nullptr},
	{"symbolA", 152, 8, FieldKind::Double, nullptr},
	{"symbolB", 160, 8, FieldKind::Double, nullptr},
	{"hostField168", 168, 40, FieldKind::Bytes, nullptr},
	{"width", 208, 8, FieldKind::Double, nullptr},
	{"height", 216, 8, FieldKind::Double, nullptr},
	{"hostField224", 224, 44, FieldKind::Bytes, nullptr},
	{"symbolIndex", 268, 4, FieldKind::Int32, nullptr},
	{"hostField272", 272, 72, FieldKind::Bytes, nullptr},
	{"kind", 344, 4, FieldKind::UInt32, nullptr},
	{"hostField348", 348, 28, FieldKind::Bytes, nullptr},
	{"flag", 376, 1, FieldKind::UInt8, nullptr},
	{"hostField377", 377, 1, FieldKind::Bytes, nullptr},
	{"symbolFont", 378, 2, FieldKind::Int16, nullptr},
	{"symbolStyleBits", 380, 2, FieldKind::UInt16, nullptr},
	{"hostField382", 382, 2, FieldKind::Bytes, nullptr},
	{"symbolSize", 384, 8, FieldKind::Double, nullptr},
	{"hostField392", 392, 8, FieldKind::Bytes, nullptr},
	{"linePen", 400, 2, FieldKind::Int16, nullptr},
	{"lineStyle", 402, 2, FieldKind::Int16, nullptr},
	{"hostField404", 404, 2, FieldKind::Bytes, nullptr},
	{"anchorRow", 406, 1, FieldKind::UInt8, nullptr},
	{"hostField407", 407, 1, FieldKind::Bytes, nullptr},
	{"arrow", 408, 16, FieldKind::Record, "HostArrowRecord"},
	{"hostField424", 424, 56, FieldKind::Bytes, nullptr},
	{"begin", 480, 16, FieldKind::Point2D, nullptr},
	{"middle", 496, 16, FieldKind::Point2D, nullptr},
	{"end", 512, 16, FieldKind::Point2D, nullptr},
	{"hostField528", 528, 32, FieldKind::Bytes, nullptr},
};

// Two 16-bit texts of 256 units each and two 8-bit ids of 128 bytes: 8 + 512 = 520, then 1032,
// 1160 and 1288. Fillers bring the location pointer to the 8-byte boundary at 1304. Here the
// numbers in the filler names count the fillers and are not offsets. 1312 + 24 = 1336.
const FieldInfo HostLibPartRecordFields[] = {
	{"typeID", 0, 4, FieldKind::Int32, nullptr},
	{"index", 4, 4, FieldKind::Int32, nullptr},
	{"documentName", 8, 512, FieldKind::Text16, nullptr},
	{"fileName", 520, 512, FieldKind::Text16, nullptr},
	{"ownId", 1032, 128, FieldKind::Text8, nullptr},
	{"secondId", 1160, 128, FieldKind::Text8, nullptr},
	{"fromLink", 1288, 1, FieldKind::UInt8, nullptr},
	{"flag1", 1289, 1, FieldKind::UInt8, nullptr},
	{"flag2", 1290, 1, FieldKind::UInt8, nullptr},
	{"filler1", 1291, 1, FieldKind::Bytes, nullptr},
	{"word", 1292, 4, FieldKind::Int32, nullptr},
	{"kind", 1296, 2, FieldKind::Int16, nullptr},
	{"filler2", 1298, 2, FieldKind::Bytes, nullptr},
	{"filler3", 1300, 4, FieldKind::Bytes, nullptr},
	{"location", 1304, 8, FieldKind::Pointer, nullptr},
	{"filler4", 1312, 24, FieldKind::Bytes, nullptr},
};
// 12 bytes with nothing wider than 32 bits, so headers need 4-byte alignment at most. The filler
// at 6 puts the length at 8.
const FieldInfo HostSectionHeaderFields[] = {
	{"code", 0, 4, FieldKind::UInt32, nullptr},
	{"subIdent", 4, 2, FieldKind::Int16, nullptr},
	{"filler", 6, 2, FieldKind::Bytes, nullptr},
	{"length", 8, 4, FieldKind::Int32, nullptr},
};
// One flag byte and 3199 opaque bytes, 3200 in total. The size matters most here, as a buffer for
// the record has to be that large although one byte of it is named.
const FieldInfo HostLibPartDetailsFields[] = {
	{"flag", 0, 1, FieldKind::UInt8, nullptr},
	{"hostFields", 1, 3199, FieldKind::Bytes, nullptr},
};
// A pointer and 56 filler bytes, so entries are 64 bytes apart in a list. The pointer's target is
// outside the entry and is not copied with it.
const FieldInfo HostLibraryLocationFields[] = {
	{"location", 0, 8, FieldKind::Pointer, nullptr},
	{"filler", 8, 56, FieldKind::Bytes, nullptr},
};
// The handle leads to the entries described by HostLibraryLocation. count and marked fill the 8
// bytes before it, so no padding is needed.
const FieldInfo HostLibraryListRecordFields[] = {
	{"count", 0, 4, FieldKind::Int32, nullptr},
	{"marked", 4, 4, FieldKind::Int32, nullptr},
	{"locations", 8, 8, FieldKind::Handle, nullptr},
};
// The image data going in and coming out are handles at 0 and 16, with a plain pointer to the
// output type's text between them. Three filler bytes after the flag align the value at 28, and 32
// + 8 = 40.
const FieldInfo HostImageConvertRecordFields[] = {
	{"input", 0, 8, FieldKind::Handle, nullptr},
	{"outputMimeType", 8, 8, FieldKind::Pointer, nullptr},
	{"output", 16, 8, FieldKind::Handle, nullptr},
	{"flag", 24, 1, FieldKind::UInt8, nullptr},
	{"filler1", 25, 3, FieldKind::Bytes, nullptr},
	{"value", 28, 4, FieldKind::Int32, nullptr},
	{"filler2", 32, 8, FieldKind::Bytes, nullptr},
};
// The curtain wall, its parts and the zone.
const FieldInfo CurtainWallElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"secondPen", 114, 2, FieldKind::Int16, nullptr},
	{"thirdPen", 116, 2, FieldKind::Int16, nullptr},
	{"lineType", 118, 2, FieldKind::Int16, nullptr},
	{"fill", 120, 2, FieldKind::Int16, nullptr},
	{"hostField122", 122, 6, FieldKind::Bytes, nullptr},
	{"id", 128, 16, FieldKind::Text8, nullptr},
	{"begin", 144, 24, FieldKind::Point3D, nullptr},
	{"end", 168, 24, FieldKind::Point3D, nullptr},
	{"storedLength", 192, 8, FieldKind::Double, nullptr},
	{"polygon", 200, 16, FieldKind::Record, "PolygonCountsRecord"},
	{"editState", 216, 1, FieldKind::UInt8, nullptr},
	{"hostField217", 217, 2607, FieldKind::Bytes, nullptr},
	{"tailWord", 2824, 4, FieldKind::Int32, nullptr},
	{"hostField2828", 2828, 4, FieldKind::Bytes, nullptr},
};
// The common start of the curtain wall's parts, 144 bytes: head, id and the owner's GUID. The
// segment, frame, panel, junction and accessory tables repeat these three fields at the same
// offsets, so code that needs just the owner can use this table on any of them. Change the start
// in all six together.
const FieldInfo CurtainWallPartHeadFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"id", 112, 16, FieldKind::Text8, nullptr},
	{"ownerGuid", 128, 16, FieldKind::Guid, nullptr},
};
// Adds two 3D ends and polygon counts to the common start. The walk passes begin and end with a z,
// so callbacks used on these records must handle a third value. 208 + 128 = 336.
const FieldInfo CurtainWallSegmentRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"id", 112, 16, FieldKind::Text8, nullptr},
	{"ownerGuid", 128, 16, FieldKind::Guid, nullptr},
	{"begin", 144, 24, FieldKind::Point3D, nullptr},
	{"end", 168, 24, FieldKind::Point3D, nullptr},
	{"polygon", 192, 16, FieldKind::Record, "PolygonCountsRecord"},
	{"hostField208", 208, 128, FieldKind::Bytes, nullptr},
};
// Has its ends at 144 and 168 like the segment, but no polygon: byte 192 already belongs to the
// host's 168 bytes, and the record ends at 360.
const FieldInfo CurtainWallFrameRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"id", 112, 16, FieldKind::Text8, nullptr},
	{"ownerGuid", 128, 16, FieldKind::Guid, nullptr},
	{"begin", 144, 24, FieldKind::Point3D, nullptr},
	{"end", 168, 24, FieldKind::Point3D, nullptr},
	{"hostField192", 192, 168, FieldKind::Bytes, nullptr},
};
// No end points are named here: byte 144, where segment and frame have begin, holds a single
// double. 152 + 72 = 224.
const FieldInfo CurtainWallPanelRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"id", 112, 16, FieldKind::Text8, nullptr},
	{"ownerGuid", 128, 16, FieldKind::Guid, nullptr},
	{"value", 144, 8, FieldKind::Double, nullptr},
	{"hostField152", 152, 72, FieldKind::Bytes, nullptr},
};
// The common start and 64 opaque bytes, 208 in total. No points are named, so a junction's place
// cannot be read or changed through this table.
const FieldInfo CurtainWallJunctionRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"id", 112, 16, FieldKind::Text8, nullptr},
	{"ownerGuid", 128, 16, FieldKind::Guid, nullptr},
	{"hostField144", 144, 64, FieldKind::Bytes, nullptr},
};
// The layout equals the junction's. The two remain separate entries so that each record name has
// its own result, and the element's type must decide which is meant.
const FieldInfo CurtainWallAccessoryRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"id", 112, 16, FieldKind::Text8, nullptr},
	{"ownerGuid", 128, 16, FieldKind::Guid, nullptr},
	{"hostField144", 144, 64, FieldKind::Bytes, nullptr},
};
// Three 8-bit texts of different lengths follow each other: 124 + 16 = 140, 140 + 32 = 172, 172 +
// 256 = 428, and four bytes then align the doubles at 432. Both positions are visited as points.
// The outline is present as counts at 508 only, so moving a zone takes more than the points in
// this record. 524 + 68 = 592.
const FieldInfo ZoneElementRecordFields[] = {
	{"head", 0, 112, FieldKind::Record, "ElementHeadRecord"},
	{"pen", 112, 2, FieldKind::Int16, nullptr},
	{"secondPen", 114, 2, FieldKind::Int16, nullptr},
	{"thirdPen", 116, 2, FieldKind::Int16, nullptr},
	{"fourthPen", 118, 2, FieldKind::Int16, nullptr},
	{"finish", 120, 2, FieldKind::Int16, nullptr},
	{"category", 122, 2, FieldKind::Int16, nullptr},
	{"id", 124, 16, FieldKind::Text8, nullptr},
	{"number", 140, 32, FieldKind::Text8, nullptr},
	{"name", 172, 256, FieldKind::Text8, nullptr},
	{"hostField428", 428, 4, FieldKind::Bytes, nullptr},
	{"bottom", 432, 8, FieldKind::Double, nullptr},
	{"height", 440, 8, FieldKind::Double, nullptr},
	{"valueA", 448, 8, FieldKind::Double, nullptr},
	{"valueB", 456, 8, FieldKind::Double, nullptr},
	{"flagA", 464, 1, FieldKind::UInt8, nullptr},
	{"flagB", 465, 1, FieldKind::UInt8, nullptr},
	{"flagC", 466, 1, FieldKind::UInt8, nullptr},
	{"hostField467", 467, 5, FieldKind::Bytes, nullptr},
	{"firstPosition", 472, 16, FieldKind::Point2D, nullptr},
	{"secondPosition", 488, 16, FieldKind::Point2D, nullptr},
	{"stampIndex", 504, 4, FieldKind::Int32, nullptr},
	{"polygon", 508, 16, FieldKind::Record, "PolygonCountsRecord"},
	{"hostField524", 524, 68, FieldKind::Bytes, nullptr},
};

// The master list that name lookups and AllRecordFields use. A new record needs its field array
// above and a line here, otherwise lookups return null and the point walk silently passes over
// fields that nest it. Names must be unique, because the first match wins. The size is the whole
// record's, end padding included, and the element count comes from sizeof, which works because the
// names refer to real arrays and not to pointers.
const RecordFields recordTables[] = {
	{"HostAttributeHeader", 288, HostAttributeHeaderFields, sizeof HostAttributeHeaderFields / sizeof(FieldInfo)},
	{"HostPenRecord", 448, HostPenRecordFields, sizeof HostPenRecordFields / sizeof(FieldInfo)},
	{"HostLayerRecord", 296, HostLayerRecordFields, sizeof HostLayerRecordFields / sizeof(FieldInfo)},
	{"HostLineTypeRecord", 320, HostLineTypeRecordFields, sizeof HostLineTypeRecordFields / sizeof(FieldInfo)},
	{"HostFillRecord", 984, HostFillRecordFields, sizeof HostFillRecordFields / sizeof(FieldInfo)},
	{"HostCompositeRecord", 304, HostCompositeRecordFields, sizeof HostCompositeRecordFields / sizeof(FieldInfo)},
	{"HostFontRecord", 304, HostFontRecordFields, sizeof HostFontRecordFields / sizeof(FieldInfo)},
	{"HostCityRecord", 296, HostCityRecordFields, sizeof HostCityRecordFields / sizeof(FieldInfo)},
	{"HostZoneCategoryRecord", 360, HostZoneCategoryRecordFields, sizeof HostZoneCategoryRecordFields / sizeof(FieldInfo)},
	{"HostMaterialRecord", 920, HostMaterialRecordFields, sizeof HostMaterialRecordFields / sizeof(FieldInfo)},
	{"HostArrowRecord", 16, HostArrowRecordFields, sizeof HostArrowRecordFields / sizeof(FieldInfo)},
	{"HostAttributeRecord", 984, HostAttributeRecordFields, sizeof HostAttributeRecordFields / sizeof(FieldInfo)},
	{"CommandParameterRecord", 40, CommandParameterRecordFields, sizeof CommandParameterRecordFields / sizeof(FieldInfo)},
	{"DatabaseUnitId", 8, DatabaseUnitIdFields, sizeof DatabaseUnitIdFields / sizeof(FieldInfo)},
	{"DatabaseInfoRecord", 1600, DatabaseInfoRecordFields, sizeof DatabaseInfoRecordFields / sizeof(FieldInfo)},
	{"LayoutRecord", 600, LayoutRecordFields, sizeof LayoutRecordFields / sizeof(FieldInfo)},
	{"ScreenPointRecord", 4, ScreenPointRecordFields, sizeof ScreenPointRecordFields / sizeof(FieldInfo)},
	{"RebuildRecord", 8, RebuildRecordFields, sizeof RebuildRecordFields / sizeof(FieldInfo)},
	{"CutPlaneMarkerRecord", 152, CutPlaneMarkerRecordFields, sizeof CutPlaneMarkerRecordFields / sizeof(FieldInfo)},
	{"ElementHeadRecord", 112, ElementHeadRecordFields, sizeof ElementHeadRecordFields / sizeof(FieldInfo)},
	{"ElementRecord", 2832, ElementRecordFields, sizeof ElementRecordFields / sizeof(FieldInfo)},
	{"GroupElementRecord", 152, GroupElementRecordFields, sizeof GroupElementRecordFields / sizeof(FieldInfo)},
	{"ProxyElementRecord", 136, ProxyElementRecordFields, sizeof ProxyElementRecordFields / sizeof(FieldInfo)},
	{"ElementUserDataRecord", 24, ElementUserDataRecordFields, sizeof ElementUserDataRecordFields / sizeof(FieldInfo)},
	{"SelectionInfoRecord", 96, SelectionInfoRecordFields, sizeof SelectionInfoRecordFields / sizeof(FieldInfo)},
	{"StoreyInfoRecord", 128, StoreyInfoRecordFields, sizeof StoreyInfoRecordFields / sizeof(FieldInfo)},
	{"StoreyChangeRecord", 72, StoreyChangeRecordFields, sizeof StoreyChangeRecordFields / sizeof(FieldInfo)},
	{"StoreyEntryRecord", 64, StoreyEntryRecordFields, sizeof StoreyEntryRecordFields / sizeof(FieldInfo)},
	{"ElementNeigRecord", 32, ElementNeigRecordFields, sizeof ElementNeigRecordFields / sizeof(FieldInfo)},
	{"ElementIdsRecord", 12, ElementIdsRecordFields, sizeof ElementIdsRecordFields / sizeof(FieldInfo)},
	{"ElementNotifyRecord", 120, ElementNotifyRecordFields, sizeof ElementNotifyRecordFields / sizeof(FieldInfo)},
	{"ToolBoxItemRecord", 16, ToolBoxItemRecordFields, sizeof ToolBoxItemRecordFields / sizeof(FieldInfo)},
	{"EnvironmentRecord", 1408, EnvironmentRecordFields, sizeof EnvironmentRecordFields / sizeof(FieldInfo)},
	{"HostCoord2D", 16, HostCoord2DFields, sizeof HostCoord2DFields / sizeof(FieldInfo)},
	{"HostCoord3D", 24, HostCoord3DFields, sizeof HostCoord3DFields / sizeof(FieldInfo)},
	{"HostVertex3D", 40, HostVertex3DFields, sizeof HostVertex3DFields / sizeof(FieldInfo)},
	{"HostRGB", 24, HostRGBFields, sizeof HostRGBFields / sizeof(FieldInfo)},
	{"HostTransform3x4", 96, HostTransform3x4Fields, sizeof HostTransform3x4Fields / sizeof(FieldInfo)},
	{"HostBox2D", 32, HostBox2DFields, sizeof HostBox2DFields / sizeof(FieldInfo)},
	{"HostBox3D", 48, HostBox3DFields, sizeof HostBox3DFields / sizeof(FieldInfo)},
	{"HostEditRecord", 160, HostEditRecordFields, sizeof HostEditRecordFields / sizeof(FieldInfo)},
	{"HostEditOperation", 152, HostEditOperationFields, sizeof HostEditOperationFields / sizeof(FieldInfo)},
	{"LibPartParameterRecord", 1080, LibPartParameterRecordFields, sizeof LibPartParameterRecordFields / sizeof(FieldInfo)},
	{"ParameterChangeRecord", 56, ParameterChangeRecordFields, sizeof ParameterChangeRecordFields / sizeof(FieldInfo)},
	{"ParameterOpenRecord", 32, ParameterOpenRecordFields, sizeof ParameterOpenRecordFields / sizeof(FieldInfo)},
	{"ParameterGetRecord", 24, ParameterGetRecordFields, sizeof ParameterGetRecordFields / sizeof(FieldInfo)},
	{"ElementMemoRecord", 456, ElementMemoRecordFields, sizeof ElementMemoRecordFields / sizeof(FieldInfo)},
	{"AttributeMemoRecord", 272, AttributeMemoRecordFields, sizeof AttributeMemoRecordFields / sizeof(FieldInfo)},
	{"ElementMemoBlock124", 48, ElementMemoBlock124Fields, sizeof ElementMemoBlock124Fields / sizeof(FieldInfo)},
	{"PolygonCoordRecord", 16, PolygonCoordRecordFields, sizeof PolygonCoordRecordFields / sizeof(FieldInfo)},
	{"PolygonArcRecord", 16, PolygonArcRecordFields, sizeof PolygonArcRecordFields / sizeof(FieldInfo)},
	{"MenuItemRecord", 16, MenuItemRecordFields, sizeof MenuItemRecordFields / sizeof(FieldInfo)},
	{"MenuParamsRecord", 8, MenuParamsRecordFields, sizeof MenuParamsRecordFields / sizeof(FieldInfo)},
	{"Element3DInfoRecord", 8, Element3DInfoRecordFields, sizeof Element3DInfoRecordFields / sizeof(FieldInfo)},
	{"Component3DRecord", 232, Component3DRecordFields, sizeof Component3DRecordFields / sizeof(FieldInfo)},
	{"ModuleDataRecord", 64, ModuleDataRecordFields, sizeof ModuleDataRecordFields / sizeof(FieldInfo)},
	{"ModuleIdRecord", 8, ModuleIdRecordFields, sizeof ModuleIdRecordFields / sizeof(FieldInfo)},
	{"LengthPreferences", 64, LengthPreferencesFields, sizeof LengthPreferencesFields / sizeof(FieldInfo)},
	{"AreaPreferences", 128, AreaPreferencesFields, sizeof AreaPreferencesFields / sizeof(FieldInfo)},
	{"VolumePreferences", 80, VolumePreferencesFields, sizeof VolumePreferencesFields / sizeof(FieldInfo)},
	{"PrimitiveHeadRecord", 16, PrimitiveHeadRecordFields, sizeof PrimitiveHeadRecordFields / sizeof(FieldInfo)},
	{"PrimitivePointRecord", 32, PrimitivePointRecordFields, sizeof PrimitivePointRecordFields / sizeof(FieldInfo)},
	{"PrimitiveLineRecord", 48, PrimitiveLineRecordFields, sizeof PrimitiveLineRecordFields / sizeof(FieldInfo)},
	{"PrimitiveArcRecord", 72, PrimitiveArcRecordFields, sizeof PrimitiveArcRecordFields / sizeof(FieldInfo)},
	{"PrimitiveTextRecord", 48, PrimitiveTextRecordFields, sizeof PrimitiveTextRecordFields / sizeof(FieldInfo)},
	{"PrimitivePolylineRecord", 24, PrimitivePolylineRecordFields, sizeof PrimitivePolylineRecordFields / sizeof(FieldInfo)},
	{"PrimitiveTriangleRecord", 72, PrimitiveTriangleRecordFields, sizeof PrimitiveTriangleRecordFields / sizeof(FieldInfo)},
	{"PrimitivePolygonRecord", 72, PrimitivePolygonRecordFields, sizeof PrimitivePolygonRecordFields / sizeof(FieldInfo)},
	{"PrimitiveHatchRecord", 144, PrimitiveHatchRecordFields, sizeof PrimitiveHatchRecordFields / sizeof(FieldInfo)},
	{"PrimitiveExtraRecord", 56, PrimitiveExtraRecordFields, sizeof PrimitiveExtraRecordFields / sizeof(FieldInfo)},
	{"ProjectInfoRecord", 64, ProjectInfoRecordFields, sizeof ProjectInfoRecordFields / sizeof(FieldInfo)},
	{"PlaceRecord", 80, PlaceRecordFields, sizeof PlaceRecordFields / sizeof(FieldInfo)},
	{"ProjectNotesRecord", 4096, ProjectNotesRecordFields, sizeof ProjectNotesRecordFields / sizeof(FieldInfo)},
	{"SharingInfoRecord", 48, SharingInfoRecordFields, sizeof SharingInfoRecordFields / sizeof(FieldInfo)},
	{"TeamworkUserRecord", 1072, TeamworkUserRecordFields, sizeof TeamworkUserRecordFields / sizeof(FieldInfo)},
	{"OpenProjectRecord", 16, OpenProjectRecordFields, sizeof OpenProjectRecordFields / sizeof(FieldInfo)},
	{"HostPerspectiveBlock", 224, HostPerspectiveBlockFields, sizeof HostPerspectiveBlockFields / sizeof(FieldInfo)},
	{"HostParallelBlock", 288, HostParallelBlockFields, sizeof HostParallelBlockFields / sizeof(FieldInfo)},
	{"HostProjection3D", 328, HostProjection3DFields, sizeof HostProjection3DFields / sizeof(FieldInfo)},
	{"TextLineLengthRecord", 32, TextLineLengthRecordFields, sizeof TextLineLengthRecordFields / sizeof(FieldInfo)},
	{"TextElementRecord", 280, TextElementRecordFields, sizeof TextElementRecordFields / sizeof(FieldInfo)},
	{"LabelElementRecord", 560, LabelElementRecordFields, sizeof LabelElementRecordFields / sizeof(FieldInfo)},
	{"ColumnElementRecord", 336, ColumnElementRecordFields, sizeof ColumnElementRecordFields / sizeof(FieldInfo)},
	{"WallElementRecord", 408, WallElementRecordFields, sizeof WallElementRecordFields / sizeof(FieldInfo)},
	{"BeamElementRecord", 344, BeamElementRecordFields, sizeof BeamElementRecordFields / sizeof(FieldInfo)},
	{"JoineryElementRecord", 272, JoineryElementRecordFields, sizeof JoineryElementRecordFields / sizeof(FieldInfo)},
	{"SkylightElementRecord", 272, SkylightElementRecordFields, sizeof SkylightElementRecordFields / sizeof(FieldInfo)},
	{"WallConnectionRecord", 24, WallConnectionRecordFields, sizeof WallConnectionRecordFields / sizeof(FieldInfo)},
	{"WallRelationRecord", 112, WallRelationRecordFields, sizeof WallRelationRecordFields / sizeof(FieldInfo)},
	{"ElementQuantityRecord", 1160, ElementQuantityRecordFields, sizeof ElementQuantityRecordFields / sizeof(FieldInfo)},
	{"ElementQuantityHead", 24, ElementQuantityHeadFields, sizeof ElementQuantityHeadFields / sizeof(FieldInfo)},
	{"QuantityParameterRecord", 64, QuantityParameterRecordFields, sizeof QuantityParameterRecordFields / sizeof(FieldInfo)},
	{"HostFlagIdsRecord", 8, HostFlagIdsRecordFields, sizeof HostFlagIdsRecordFields / sizeof(FieldInfo)},
	{"HostFlaggedIdRecord", 4, HostFlaggedIdRecordFields, sizeof HostFlaggedIdRecordFields / sizeof(FieldInfo)},
	{"HostLibPartRecord", 1336, HostLibPartRecordFields, sizeof HostLibPartRecordFields / sizeof(FieldInfo)},
	{"HostSectionHeader", 12, HostSectionHeaderFields, sizeof HostSectionHeaderFields / sizeof(FieldInfo)},
	{"HostLibPartDetails", 3200, HostLibPartDetailsFields, sizeof HostLibPartDetailsFields / sizeof(FieldInfo)},
	{"HostLibraryLocation", 64, HostLibraryLocationFields, sizeof HostLibraryLocationFields / sizeof(FieldInfo)},
	{"HostLibraryListRecord", 16, HostLibraryListRecordFields, sizeof HostLibraryListRecordFields / sizeof(FieldInfo)},
	{"HostImageConvertRecord", 40, HostImageConvertRecordFields, sizeof HostImageConvertRecordFields / sizeof(FieldInfo)},
	{"PolygonCountsRecord", 16, PolygonCountsRecordFields, sizeof PolygonCountsRecordFields / sizeof(FieldInfo)},
	{"CurtainWallElementRecord", 2832, CurtainWallElementRecordFields, sizeof CurtainWallElementRecordFields / sizeof(FieldInfo)},
	{"CurtainWallPartHead", 144, CurtainWallPartHeadFields, sizeof CurtainWallPartHeadFields / sizeof(FieldInfo)},
	{"CurtainWallSegmentRecord", 336, CurtainWallSegmentRecordFields, sizeof CurtainWallSegmentRecordFields / sizeof(FieldInfo)},
	{"CurtainWallFrameRecord", 360, CurtainWallFrameRecordFields, sizeof CurtainWallFrameRecordFields / sizeof(FieldInfo)},
	{"CurtainWallPanelRecord", 224, CurtainWallPanelRecordFields, sizeof CurtainWallPanelRecordFields / sizeof(FieldInfo)},
	{"CurtainWallJunctionRecord", 208, CurtainWallJunctionRecordFields, sizeof CurtainWallJunctionRecordFields / sizeof(FieldInfo)},
	{"CurtainWallAccessoryRecord", 208, CurtainWallAccessoryRecordFields, sizeof CurtainWallAccessoryRecordFields / sizeof(FieldInfo)},
	{"ZoneElementRecord", 592, ZoneElementRecordFields, sizeof ZoneElementRecordFields / sizeof(FieldInfo)},
	{"ShelterElementRecord", 400, ShelterElementRecordFields, sizeof ShelterElementRecordFields / sizeof(FieldInfo)},
	{"RoofElementRecord", 400, RoofElementRecordFields, sizeof RoofElementRecordFields / sizeof(FieldInfo)},
	{"SlabElementRecord", 328, SlabElementRecordFields, sizeof SlabElementRecordFields / sizeof(FieldInfo)},
	{"MeshElementRecord", 288, MeshElementRecordFields, sizeof MeshElementRecordFields / sizeof(FieldInfo)},
	{"ObjectElementRecord", 336, ObjectElementRecordFields, sizeof ObjectElementRecordFields / sizeof(FieldInfo)},
	{"ProfileElementRecord", 320, ProfileElementRecordFields, sizeof ProfileElementRecordFields / sizeof(FieldInfo)},
	{"FreeFormElementRecord", 256, FreeFormElementRecordFields, sizeof FreeFormElementRecordFields / sizeof(FieldInfo)},
	{"TextNoteRecord", 16, TextNoteRecordFields, sizeof TextNoteRecordFields / sizeof(FieldInfo)},
	{"LineElementRecord", 168, LineElementRecordFields, sizeof LineElementRecordFields / sizeof(FieldInfo)},
	{"PolyLineElementRecord", 136, PolyLineElementRecordFields, sizeof PolyLineElementRecordFields / sizeof(FieldInfo)},
	{"ArcElementRecord", 200, ArcElementRecordFields, sizeof ArcElementRecordFields / sizeof(FieldInfo)},
	{"HatchElementRecord", 176, HatchElementRecordFields, sizeof HatchElementRecordFields / sizeof(FieldInfo)},
	{"DimensionMarkerRecord", 24, DimensionMarkerRecordFields, sizeof DimensionMarkerRecordFields / sizeof(FieldInfo)},
	{"DimensionElementRecord", 200, DimensionElementRecordFields, sizeof DimensionElementRecordFields / sizeof(FieldInfo)},
	{"HotspotElementRecord", 136, HotspotElementRecordFields, sizeof HotspotElementRecordFields / sizeof(FieldInfo)},
	{"DrawingElementRecord", 752, DrawingElementRecordFields, sizeof DrawingElementRecordFields / sizeof(FieldInfo)},
	{"PictureElementRecord", 152, PictureElementRecordFields, sizeof PictureElementRecordFields / sizeof(FieldInfo)},
};

}  // namespace

// Looks through this record's own fields from first to last and compares names exactly, case
// included. It does not search nested records: on WallElementRecord "guid" is not found. Take
// "head" first, then look up "guid" in ElementHeadRecord and add the two offsets, 0 + 16.
const FieldInfo* RecordFields::Find(const std::string& field) const
{
	// The loop relies on the begin and end of RecordFields, so it runs over the number of entries
	// given in recordTables.
	for (const FieldInfo& info : *this) {
		// Compares characters, not addresses, because the left side is a std::string. The pointer
		// returned leads into the constant table, so it stays valid for the whole run and must not
		// be freed.
		if (field == info.name)
			return &info;
	}
	// An unknown name is an ordinary result, not an error, so callers have to test for null before
	// they use the offset.
	return nullptr;
}

// Finds a record's table by its exact name. VisitFields calls it for each nested record it meets,
// so the search is repeated during a walk. A caller that handles many records of one type can keep
// the returned pointer, as the list does not change.
const RecordFields* FindRecordFields(const std::string& record)
{
	// A linear search in the order of the list, so the cost grows with the position of the record:
	// HostAttributeHeader is found at once, PictureElementRecord after all the others.
	for (const RecordFields& table : recordTables) {
		// The result is the address of the list's own entry. The loop variable is a reference for
		// that reason, since the address of a copy would be invalid after the return.
		if (record == table.name)
			return &table;
	}
	// Reached when no entry has the name. VisitFields takes this as a reason to skip the nested
	// field, and other callers need their own test.
	return nullptr;
}

// Gives the whole list for code that goes through every record, for instance to compare each entry
// with the C++ structs. The array has no end marker, so the count must be used as the limit.
const RecordFields* AllRecordFields(std::size_t& count)
{
	// The size of the array divided by the size of one entry, so count follows by itself when a
	// record is added. The previous value of count is overwritten.
	count = sizeof recordTables / sizeof recordTables[0];
	// Points to the first entry of the constant list. The list is not copied, and the caller must
	// not free it.
	return recordTables;
}

// Gives the bytes one value of a kind takes, whatever size the table states. For kinds of variable
// length the answer is 0, which tells the caller to use the field's own size, and which therefore
// must not be used as a divisor without a test.
std::size_t ScalarWidth(FieldKind kind)
{
	switch (kind) {
	// Bool is counted as one byte, in line with the tables, where the flag of HostEditRecord at 4
	// has size 1 and its padding starts at 5.
	case FieldKind::Int8:
	case FieldKind::UInt8:
	case FieldKind::Bool: return 1;
	// Signed and unsigned kinds of one width share a result, so a caller that widens a value has
	// to look at the kind itself to extend the sign correctly.
	case FieldKind::Int16:
	case FieldKind::UInt16: return 2;
	case FieldKind::Int32:
	case FieldKind::UInt32: return 4;
	// The tables store stamps and real values in 8 bytes alike. Equal width does not make them
	// interchangeable, so the kind still decides how the bits are read.
	case FieldKind::Int64:
	case FieldKind::UInt64:
	case FieldKind::Double: return 8;
	// A GUID counts as one 16-byte value and is not split up, as the records keep it as a plain
	// byte array.
	case FieldKind::Guid: return 16;
	// A point counts as one value of two doubles, 2 * 8 = 16, so the result covers both
	// coordinates and not one of them.
	case FieldKind::Point2D: return 16;
	// Three doubles, 3 * 8 = 24, the size the tables give for fields such as the curtain wall
	// segment's begin.
	case FieldKind::Point3D: return 24;
	// Depends on the build, while the tables state 8 bytes for handles and pointers. The two agree
	// where pointers have 64 bits.
	case FieldKind::Handle:
	case FieldKind::Pointer: return sizeof(void*);
	// Texts, byte runs, nested records and the plural kinds (Doubles, Handles, Points2D) end up
	// here. A new scalar kind needs a case above, or it is reported as 0 as well.
	default: return 0;
	}
}

namespace {

// Copies one point out of the raw bytes, lets the callback read or change it, and copies it back.
// Working on a local copy avoids using record bytes as doubles directly, which would need suitable
// alignment and break the language's aliasing rules.
void VisitPoint(unsigned char* at, bool threeD, const std::function<void(double&, double&, double*)>& visit)
{
	// Always room for three values. With a 2D point the third stays 0 and is neither passed on nor
	// written back.
	double xyz[3] = {0.0, 0.0, 0.0};
	// 2 * 8 = 16 bytes or 3 * 8 = 24. The same width is used for reading and writing, so the bytes
	// after a 2D point are not touched. In a line record, changing begin at 136 leaves end at 152
	// alone.
	const std::size_t width = (threeD ? 3 : 2) * sizeof(double);
	// The caller must already have checked that these bytes are inside the buffer, as nothing is
	// tested here.
	std::memcpy(xyz, at, width);
	// A null third argument tells the callback that the point has no height, so it must test the
	// pointer before using it. The references lead to the local copy and are invalid once the call
	// returns, so they must not be kept.
	visit(xyz[0], xyz[1], threeD ? &xyz[2] : nullptr);
	// Runs after each visit, changed or not, so the buffer must be writable even for a callback
	// that only reads. If the callback throws, this step is not reached and the point keeps its
	// old value.
	std::memcpy(at, xyz, width);
}

// One level of the walk. bytes is the start of the record that the table describes, and size is
// how much of it is available. For nested records the function calls itself with the nested start
// and the nested field's size, so offsets are always relative to the record at hand.
void VisitFields(const RecordFields& table, unsigned char* bytes, std::size_t size,
				 const std::function<void(double&, double&, double*)>& visit, int depth)
{
	// Nested records are a few levels deep at most; the bound keeps a looping table harmless.
	if (depth > 8)
		return;
	// Uses an explicit iterator because the x and y rule has to look at the next entry and then
	// step over it, which a range loop cannot do.
	for (auto it = table.begin(); it != table.end(); ++it) {
		const FieldInfo& field = *it;
		// Skips fields that do not fit, so a shorter buffer can be passed. Testing the offset
		// first keeps the subtraction from wrapping below zero: with size 20, a field at 16 of 8
		// bytes gives 8 > 20 - 16 and is skipped. The walk goes on instead of stopping, since a
		// later entry may lie lower or be shorter, as in the records with overlaid views.
		if (field.offset > size || field.size > size - field.offset)
			continue;
		// Safe to form only after the range test above, which ensures that the field's bytes from
		// here on are inside the buffer.
		unsigned char* at = bytes + field.offset;
		// A location kept as two doubles, "x" then "y" right after it, is a point too.
		if (field.kind == FieldKind::Double && std::strcmp(field.name, "x") == 0 && it + 1 != table.end() &&
			(it + 1)->kind == FieldKind::Double && std::strcmp((it + 1)->name, "y") == 0 &&
			(it + 1)->offset == field.offset + sizeof(double) && field.offset + 2 * sizeof(double) <= size) {
			// The test above covers all 16 bytes, not just x. For a text record cut to 204 bytes,
			// x at 192 fits (200), but the pair would need 208, so no half point is read or
			// written.
			VisitPoint(at, false, visit);
			// Steps over y, which was handled together with x. The loop's own increment then goes
			// on to the entry after it.
			++it;
			// Leaves the switch out for this pair. A z that follows is treated as any other Double
			// and gets no visit.
			continue;
		}
		// The kind alone decides from here on. The names of fields play no part, so angles, sizes
		// and boxes stay as they are, whatever they are called.
		switch (field.kind) {
		// The field's stated size must be at least 16 for this kind: the range test used that
		// size, while VisitPoint copies a fixed width.
		case FieldKind::Point2D: VisitPoint(at, false, visit); break;
		// The kind that delivers a z. It needs a stated size of at least 24, for the same reason
		// as the 2D case.
		case FieldKind::Point3D: VisitPoint(at, true, visit); break;
		// A run of 2D points without a stored count, so the number follows from the field's size.
		case FieldKind::Points2D:
			// For the triangle's 48 bytes, i takes 0, 16 and 32, and at 48 the test 48 + 16 <= 48
			// ends the loop. Testing the end of the point, not its start, means that a remainder
			// under 16 bytes would be left out and not overrun.
			for (std::size_t i = 0; i + 16 <= field.size; i += 16)
				VisitPoint(at + i, false, visit);
			break;
		// Nested records are entered in table order, so their points are visited between those of
		// the neighbouring fields.
		case FieldKind::Record:
			// Each field of kind Record must carry a name, because it is turned into a
			// std::string, which may not be built from null. A name missing from the list is
			// skipped without a message. The nested walk gets field.size as its limit, so it
			// cannot leave the nested part even if the outer buffer is longer.
			if (const RecordFields* nested = FindRecordFields(field.record))
				VisitFields(*nested, at, field.size, visit, depth + 1);
			break;
		// Numbers, texts, byte runs, handles and pointers are left unchanged, and the memory that
		// handles and pointers lead to is not visited.
		default: break;
		}
	}
}

}  // namespace

// Calls visit for each point stored inside the record, in table order, and writes changes back
// into bytes. A wall gives two calls, begin at 152 and end at 168, both with a null z. The table
// must match the record, as nothing in the bytes is checked against it, and visit must hold a
// function, because calling an empty std::function throws. Coordinates behind handles, boxes and
// matrices need separate handling by the caller.
void ForEachPoint(const RecordFields& table, unsigned char* bytes, std::size_t size,
				  const std::function<void(double& x, double& y, double* z)>& visit)
{
	// Starts at depth 0 with the record's own table. The callback is passed on by reference
	// through the levels, so state it keeps, such as a count of points, adds up over nested
	// records too.
	VisitFields(table, bytes, size, visit, 0);
}
