// The drafting elements in the stand-in host's project file:
//
//     hatch @h1 layer=1 contourPen=2 fill=3        a fill; its polygon lines copy their counts
//       polygon 0,0 4,0 4,4 0,4                      into the record's "polygon" counts (fills,
//       polygon 1,1 1,2 2,2 2,1                      polylines and placed drawings alike)
//     polyline @p1 pen=1
//       polygon open 0,0 3,0~0.5 3,2
//     sectionmarker @sm1 bottom=0 top=3 cutPlane=1,101
//       cutline 0,0 5,0                            the cut line (memo byte 96, x,y pairs from entry
//                                                    0), its count the record's "pointCount"
//
// Groups' bytes, pictures' encoded images and placed drawings' data blocks are "memo FIELD HEX"
// lines (fields 14, 17 and 19).
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"
#include "sim/host/project/PolygonStatements.h"

namespace sim {

struct HostElement;

// The polygon places of fills, polylines and placed drawings (the memo, counts into the record).
void AddDraftingPolygonPlaces(std::map<UInt8, PolygonPlace>& places);

// Writer: when the element's polygon is written as polygon lines and its record's counts are what
// those lines make, the count fields ("polygon.coordinateCount" ...) join skipped and their bytes
// covered: reading the lines back sets them.
void SkipCountsOfPolygonLines(const HostElement& element, std::vector<std::string>& skipped,
							  std::vector<char>& covered);

// Reader: the cut line of a marker from a "cutline" line's words; false with the reason for a
// malformed point, fewer than two points, a second line or an element that is not a marker.
bool ReadCutLine(HostElement& element, const std::vector<std::string>& words, std::string& error);

// Writer: the "cutline" line of a marker whose cut line bytes and count agree (its field then
// added to shown); nothing otherwise.
void WriteCutLine(std::ostream& out, const std::string& indent, const HostElement& element,
				  std::vector<UInt32>& shown);

}  // namespace sim
