// Curtain walls, their parts and zones in the stand-in host's project files:
//
//     zonecategory 2 name="Office" stamp="Zone Stamp"
//     plan ...
//       curtainwall @cw1 begin=0,0 end=6,0 pens=3,4,5 fill=7 id="CW-1"
//         polygon 0,0 6,0 6,0.2 0,0.2
//         segment @s1 id="S1" begin=0,0 end=3,0
//           polygon 0,0 3,0 3,3 0,3
//           frame @f1 id="F1"
//         frame @f2
//         panel @p1 value=1.5
//         junction @j1
//         accessory @a1
//       zone @z1 category=2 stamp=5 number="101" name="Office" bottom=0 height=3 first=1,1 second=2,2
//
// A part under a curtain wall (a frame also under one of its segments) names it as its owner; the
// parts are elements of their own (types 38-42). Saved, they stand under their owner again, unless
// their indexes could then not be read back (a later part of a type with a lower index than an
// earlier one): then every part of the database stands on its own with "ownerGuid=@cw1". A curtain wall's, segment's or zone's polygon sets the record's polygon
// header. Keys beside the record's fields: "pens" (a curtain wall's three pens), and a zone's
// "stamp", "first" and "second".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/api/ElementRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"

namespace sim {

struct HostElement;
struct HostDatabaseElements;
class HostStore;

enum class KeyAnswer { NotMine, Taken, Bad };

// A key of these kinds beyond their record's fields, written into the record; Bad with the reason.
KeyAnswer CurtainWallKey(UInt8 typeID, const std::string& key, const std::string& value, ElementRecord& record,
						 std::string& error);
// Whether the word is a part statement that may stand under an element of the type.
bool IsCurtainWallChild(UInt8 parentType, const std::string& word);
// Makes the element's part record name the owner.
void SetCurtainWallOwner(HostElement& part, const GS::Guid& owner);
// The parts written under the owner, in file order: a curtain wall's segments, frames, panels,
// junctions, accessories; a segment's frames (each kind by index).
std::vector<const HostElement*> NestedParts(const HostDatabaseElements& elements, const HostElement& owner);
// Whether the part stands under its owner in the database's statements.
bool IsNestedPart(const HostDatabaseElements& elements, const HostElement& part);
// Whether the database's parts can stand under their owners and read back with the same indexes.
bool NestsParts(const HostDatabaseElements& elements);

// "zonecategory INDEX name= stamp=": false with the reason when malformed.
bool ZoneCategoryStatement(HostStore& store, const std::string& index, const std::string& name, const std::string& stamp,
						   std::string& error);
// The zone categories' statements.
void WriteZoneCategories(std::ostream& out, const HostStore& store);

}  // namespace sim
