/*
 * Holds one table that links a keyword, a type number and a field table, and searches it from
 * either side. The table is built on first use and can be changed afterwards through
 * RegisterElementKind, which keeps keywords and type numbers unique. ElementFieldsOfType builds on
 * the type search and falls back to the head's fields.
 */
#include "sim/host/project/ElementKinds.h"

#include <algorithm>

namespace sim {

namespace {

std::vector<ElementKind>& Kinds()
{
	static std::vector<ElementKind> kinds = [] {
		// Fetched once because several rows need them: the zone has just the head's fields, and
		// both marker kinds share one table.
		const RecordFields* head = FindRecordFields("ElementHeadRecord");
		const RecordFields* marker = FindRecordFields("CutPlaneMarkerRecord");
		std::vector<ElementKind> made = {
			{"wall", 1, FindRecordFields("WallElementRecord")},
			{"column", 2, FindRecordFields("ColumnElementRecord")},
			{"beam", 3, FindRecordFields("BeamElementRecord")},
			{"window", 4, FindRecordFields("JoineryElementRecord")},
			{"door", 5, FindRecordFields("JoineryElementRecord")},
			{"skylight", 44, FindRecordFields("SkylightElementRecord")},
			{"object", 6, FindRecordFields("ObjectElementRecord")},
			{"lamp", 7, FindRecordFields("ObjectElementRecord")},
			{"slab", 8, FindRecordFields("SlabElementRecord")},
			{"roof", 9, FindRecordFields("ShelterElementRecord")},
			{"mesh", 10, FindRecordFields("MeshElementRecord")},
			{"profile", 43, FindRecordFields("ProfileElementRecord")},
			{"freeform", 45, FindRecordFields("FreeFormElementRecord")},
			{"text", 15, FindRecordFields("TextElementRecord")},   {"label", 16, FindRecordFields("LabelElementRecord")},
			{"zone", 17, head},
			{"dimension", 11, FindRecordFields("DimensionElementRecord")},
			{"hatch", 18, FindRecordFields("HatchElementRecord")},
			{"line", 19, FindRecordFields("LineElementRecord")},
			{"polyline", 20, FindRecordFields("PolyLineElementRecord")},
			{"arc", 21, FindRecordFields("ArcElementRecord")},
			{"circle", 22, FindRecordFields("ArcElementRecord")},
			{"hotspot", 24, FindRecordFields("HotspotElementRecord")},
			{"drawing", 30, FindRecordFields("DrawingElementRecord")},
			{"picture", 31, FindRecordFields("PictureElementRecord")},
			{"sectionmarker", 25, marker},
			{"group", 28, FindRecordFields("GroupElementRecord")},
			{"proxy", 29, FindRecordFields("ProxyElementRecord")},
			{"elevationmarker", 33, marker},
		};
		return made;
	}();
	return kinds;
}

}  // namespace

const ElementKind* FindElementKind(const std::string& keyword)
{
	for (const ElementKind& kind : Kinds()) {
		if (kind.keyword == keyword)
			return &kind;
	}
	return nullptr;
}

const ElementKind* ElementKindOfType(UInt8 typeID)
{
	for (const ElementKind& kind : Kinds()) {
		if (kind.typeID == typeID)
			return &kind;
	}
	return nullptr;
}

void RegisterElementKind(const ElementKind& kind)
{
	std::vector<ElementKind>& kinds = Kinds();
	// One new kind can push out two old ones: registering "wall" with type 2 removes both the wall
	// row and the column row. Erasing and appending also move rows, so pointers from the find
	// functions must not be kept across this call.
	kinds.erase(std::remove_if(kinds.begin(), kinds.end(),
							   [&](const ElementKind& held) {
								   return held.keyword == kind.keyword || held.typeID == kind.typeID;
							   }),
				kinds.end());
	kinds.push_back(kind);
}

const RecordFields& ElementFieldsOfType(UInt8 typeID)
{
	const ElementKind* kind = ElementKindOfType(typeID);
	// A kind may be registered without a field table; it is then treated like an unknown type.
	if (kind != nullptr && kind->fields != nullptr)
		return *kind->fields;
	// Dereferenced unchecked, so the head's table must exist under this name.
	return *FindRecordFields("ElementHeadRecord");
}

}  // namespace sim
