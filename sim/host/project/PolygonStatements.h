// An element's polygon in the stand-in host's project file: under the element, one line a contour,
// the outline first, then its holes:
//
//     polygon 0,0 6,0 6,4~1.5708 0,4       a closed contour: its vertices in stored order
//     polygon 1,1 2,1 2,2                  a hole
//     polygon open 0,0 3,0~0.5 3,2         an open polygon (one contour only)
//
// "x,y~a" ends an arc edge of angle a (radians) at that vertex; on the first vertex of a closed
// contour it is the closing edge's. The polygon is kept in the element memo's polygon layout:
// coordinates (byte 0, entry 0 the closed/open marker, each closed contour repeating its first
// point), contour ends (byte 4), arcs (byte 8) and vertex ids (byte 12, running from 1 across the
// contours, entry 0 the last id). A kind may keep it elsewhere (a wall: its relation outline)
// and may copy the counts into its record; see RegisterPolygonPlace. The writer gives these lines
// for polygon bytes only when reading them back makes the very same bytes; other bytes stay
// "memo FIELD HEX" lines.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace sim {

struct HostElement;

struct HostPolygonVertex {
	double x = 0.0;
	double y = 0.0;
	double arc = 0.0;  // the angle of the arc edge ending here; 0 for a straight edge
};

struct HostPolygonText {
	bool open = false;
	std::vector<std::vector<HostPolygonVertex>> contours;  // outline first, then holes
};

// The counts of a polygon as the host's records give them.
struct HostPolygonCounts {
	Int32 coordinates = 0;  // closing repeats included
	Int32 contours = 0;
	Int32 arcs = 0;
};

// Polygon bytes by memo field (MemoRecords.h MemoField): fields 0 to 3.
using HostPolygonFields = std::map<UInt32, std::string>;

// Where a kind keeps its polygon and what it does once the polygon changed.
struct PolygonPlace {
	// The element's polygon fields (may hold other fields too; only 0 to 3 are the polygon's).
	std::function<HostPolygonFields&(HostElement&)> fields;
	std::function<const HostPolygonFields&(const HostElement&)> constFields;
	// Called after the reader stored a polygon (e.g. to copy the counts into the record); may be empty.
	std::function<void(HostElement&, const HostPolygonCounts&)> stored;
};

// The place of a type's polygon; the default is the element memo with no record update.
void RegisterPolygonPlace(UInt8 typeID, const PolygonPlace& place);
const PolygonPlace& PolygonPlaceOfType(UInt8 typeID);

// Reads one "polygon" line's words after the keyword into the polygon (a new contour); false with
// the reason for a malformed point, an arc on an open polygon's first vertex, too few points, or
// "open" where the polygon cannot be open.
bool ParsePolygonContour(const std::vector<std::string>& words, HostPolygonText& polygon, std::string& error);

// The polygon's fields 0 to 3 in the memo layout, and its counts.
HostPolygonFields EncodePolygon(const HostPolygonText& polygon, HostPolygonCounts* counts = nullptr);

// The polygon the fields hold when they are exactly what EncodePolygon makes of it; false else
// (also when there is no coordinate field).
bool DecodePolygon(const HostPolygonFields& fields, HostPolygonText& polygon);

// Reader: adds a contour from a "polygon" line to the element's polygon at its type's place;
// false with the reason when the line is malformed or the place holds polygon bytes that are not
// a polygon line's.
bool AddPolygonLine(HostElement& element, const std::vector<std::string>& words, std::string& error);

// Writer: the "polygon" lines of the element's polygon at its place, each after the indent; when
// the place is the memo, the memo fields written so are added to shown (none when the bytes need
// their raw form). False when no lines were written.
bool WritePolygonLines(std::ostream& out, const std::string& indent, const HostElement& element,
					   std::vector<UInt32>& shown);

// Whether the memo field is one of a polygon's four (coordinates, contour ends, arcs, vertex ids).
bool IsPolygonField(UInt32 field);

}  // namespace sim
