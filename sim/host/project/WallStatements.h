// The project file's words for walls and what sits in them (sim/host/project/ProjectFile.h):
//
//   wall @w1 begin=0,0 end=6,0 thickness=0.3 height=3 pens=1,2,3,4 structure=-2 materials=5,6,7 span
//     polygon 0,-0.15 6,-0.15 6,0.15 0,0.15    its relation outline
//     joins @w2 list=2 flag=1                  a connection of its relation data (list 1 to 5)
//   window @n1 owner=@w1 part=2 position=2 width=0.9 height=1.2 lower=0.9 flags=D,F
//   door @d1 owner=@w1 position=4 width=1 height=2.1
//   column @c1 at=8,0 width=0.6 depth=0.6 height=3 circular
//   beam @b1 begin=0,0 end=3,4 height=0.4 bottom=2.6
//
// Besides the record fields by their names, a few short forms: pens= (the four pens), materials=
// (a wall's three, a beam's five), span and circular (flags set), flags= (a window's or door's
// flags A to G by letter), part= (libIndex) and at= (a column's origin). The writer gives the
// fields by their names.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gsroot/GSTypes.h"

namespace sim {

struct HostWallJoin;

// The record fields a short form of the type stands for, as (name, value) pairs; false when the
// key is not a short form of the type. A malformed value gives false with the reason in error.
bool ExpandElementShortForm(UInt8 typeID, const std::string& key, bool hasValue, const std::string& value,
							std::vector<std::pair<std::string, std::string>>& fields, std::string& error);

// The keys of a "joins" line after its element (list=, flag=) into the join; false with the reason.
bool ReadJoinKeys(const std::vector<std::pair<std::string, std::string>>& keys, HostWallJoin& join,
				  std::string& error);

// The keys of a join as the writer gives them (" list=N" and, when set, " flag=N").
std::string JoinKeysText(const HostWallJoin& join);

}  // namespace sim
