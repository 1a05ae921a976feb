// The field tables of the host's records: each record's fields by name, byte offset, size and
// kind, as the host lays them out. The stand-in host's project files, its edit call and the
// transcript read and write record bytes through them; tests hold every table against its struct.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/gsroot/GSTypes.h"

enum class FieldKind {
	Int8,
	UInt8,
	Int16,
	UInt16,
	Int32,
	UInt32,
	Int64,
	UInt64,
	Double,
	Bool,
	Guid,      // 16 bytes of a GS::Guid
	Text8,     // terminated 8-bit text within the field
	Text16,    // terminated UTF-16 text within the field
	Point2D,   // HostCoord2D
	Point3D,   // HostCoord3D
	Points2D,  // an array of HostCoord2D
	Doubles,   // an array of doubles
	Bytes,     // the host's own bytes
	Handle,
	Handles,
	Pointer,
	Record  // a nested record, named by FieldInfo::record
};

struct FieldInfo {
	const char* name;
	UInt32 offset;
	UInt32 size;
	FieldKind kind;
	const char* record;  // the nested record's table name (kind Record), else null
};

struct RecordFields {
	const char* name;
	UInt32 size;
	const FieldInfo* fields;
	std::size_t count;

	const FieldInfo* begin() const { return fields; }
	const FieldInfo* end() const { return fields + count; }
	// The field of that name; null for none.
	const FieldInfo* Find(const std::string& field) const;
};

// The table of a record by its struct name; null for none.
const RecordFields* FindRecordFields(const std::string& record);
// Every table, in header order.
const RecordFields* AllRecordFields(std::size_t& count);

// The byte width of a scalar kind (0 for the kinds whose width is the field's).
std::size_t ScalarWidth(FieldKind kind);

// Calls visit with every point of the bytes (Point2D, Point3D and Points2D fields, those of nested
// records too) that lies wholly within size; z is null for a 2D point. A point field is read and
// written back in place, so the bytes need no alignment.
void ForEachPoint(const RecordFields& table, unsigned char* bytes, std::size_t size,
				  const std::function<void(double& x, double& y, double* z)>& visit);
