// The project file's words for roofs and meshes (sim/host/project/ProjectFile.h), children of
// their element besides "polygon" (whose counts a slab, mesh or roof keeps in its record):
//
//   roof @r kind=1 elevation=3
//     polygon 0,0 10,0 10,6 0,6
//     pivot 0,0 10,0 10,6 0,6 slopes=30,g,30,g   the pivot polygon; the slope (degrees) of the edge
//                                                ending at each vertex, g for a gable
//   mesh @m bottom=0
//     polygon 0,0 8,0 8,8 0,8
//     ridge 1,1,0.5 4,1,0.5 6,3,1                a level line: x,y,z points
//     point 2,5,1.25                             a level point
//
// The pivot polygon goes to the memo's pivot fields (bytes 148-164) and its counts into the
// multi-plane roof's record; level lines and points to the mesh-level fields (bytes 32 and 36).
// The writer gives these fields as "memo" lines, which read back to the same bytes.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct HostElement;

// True when the word is a roof or mesh child; then false in ok with the reason in error when the
// line is malformed. Words are the line's tokens after the keyword ("key=value" as one word).
bool ReadRoofChild(const std::string& word, const std::vector<std::string>& words, HostElement& element, bool& ok,
				   std::string& error);

}  // namespace sim
