// The stand-in host's elements, per database (keyed like HostDatabase) and element type (1 to
// 45), each type's indexes running from 1 with the holes of removed elements kept; the GUID of
// every element is indexed to its (type, index). Kept in the one store (HostStore::Elements). The
// record bytes are the truth: every read copies them out, every handle handed out is new.
//
// Answers (each logged as "<entry> <arguments>" with the store's armed failures of
// HostServices::FailCall; a missing or null argument answers HostErrBadParameters, a missing
// element HostErrMissing; "current" is the current database):
// - GetElement (ElementRecord*): the current database's element of the head's type byte and
//   index (and of its GUID, when the head carries one: FindByHead; index 0 names none), its
//   record copied out. GetElementWithMemo (record, ElementMemoRecord*) also fills the memo's
//   fields with new handles of the element's memo bytes (the paragraphs' tab and run blocks new
//   too, sim/host/HostTextMemo.h; the drawing data at byte 76 a new pointer block,
//   sim/host/HostDrafting.h). A head naming no element (index 0, no GUID) of a type with
//   tool defaults is answered with those defaults on the current storey and the tool's memo: the
//   record of a new element.
// - Database 'GIDH' (GSHandle of GUIDs, GSHandle* out): a new handle of one ElementIdsRecord per
//   GUID, all 0 for one the current database does not hold; HostErrBadParameters for a missing or
//   ragged GUID handle.
// - Database 'GEFA' (const GS::Guid*, ElementRecord* out): the element of the GUID, looked for in
//   the current database first, then in every other.
// - Database 'CABO' (const ElementHeadRecord*, HostBox3D* out): the element's box, when it has one.
// - Database 'RFSH' (const ElementHeadRecord*): redraws the element (only logged); HostErrMissing
//   for none.
// - Goodies 'GULN' (const GS::Guid*, GS::UniString* out): the name of the library part the element
//   places (its record's "libIndex" or "symbolIndex" field); HostErrMissing for none.
// - Goodies 'NTOE' (const Int32* neighbour kind, Int32* type out): the element type of a
//   neighbour kind; HostErrBadParameters for a kind without one.
// - Goodies 'GMGR' (const GS::Guid* group, GS::Guid* out): the outermost group holding the group
//   (following each group element's own group GUID in the current database); HostErrMissing when
//   the first group is not there.
// - Interface 'SETD' (const ToolBoxItemRecord*): makes the type and variation the toolbox's; the
//   first of HostServices::toolChoices for the type sets its keys in the tool defaults and goes.
// - Environment 'CSTO' (StoreyChangeRecord*): makes the storey of the index current (kind 0 only);
//   HostErrMissing for an index no storey has.
// - Environment 'GSTO' (StoreyInfoRecord*): the storeys and the current one, the handle (one entry
//   per storey and one above the last) new and the caller's; HostErrMissing without storeys.
// - GetElementUserData (head, record, 0): the element's block as a new handle with its version,
//   sign and flags; no block: an all-zero record and NoError. SetElementUserData (head, record):
//   copies the handle's bytes (an all-zero record removes the block; a record without a handle is
//   HostErrBadParameters); when renumberOnSet is set the element moves to that index of its type
//   first; the element's index is written back into the head.
// - GetElementCount (type, Int32*): the highest index of the type in the current database.
// - FilterElement (type, index, flags, variation): the element exists and holds every flag asked
//   in its filter flags (every flag unless its project line names them, filter=N).
// - GetSelection (SelectionInfoRecord*, GSHandle*): the current database's selection as neighbour
//   records in selection order, the info's count and a new region handle.
// - LinkElements, UnlinkElements (two GUIDs of the current database), GetLinkedElements (GUID,
//   GSHandle*, Int32*): the links from an element (a deleted one's while its batch lasts);
//   unlinking what is not linked is HostErrMissing.
// - ObserveElement, StopObservingElement (head): the element's observed flag.
// - DecomposeElement (head, handler): the element's primitives in order, each with its extra data
//   (polygon handles made for the call and freed after it, also when the handler throws); a
//   non-zero answer of the handler stops it and is the answer.
// - Get3DInfo (head, Element3DInfoRecord*): the range of the element's bodies in the 3D model
//   (HostElements::Model3D; none: HostErrMissing); Get3DComponent (Component3DRecord*): a body
//   (status, pen, material, transformation, box), face (face-edge range, signed vector, status,
//   material), face-edge, edge (vertices, status, pen), vertex or vector; outside the lists, or
//   listed in HostElements::failing3D, HostErrMissing. HostElements::rewrite3DInfo and
//   rewrite3DComponent, when set, may change either answer afterwards.
// - GetElementQuantities (GUID, parameters, head, mask), logged with the GUID's text: the element
//   of the GUID in the current database; every field of the value record that the head points at
//   whose first mask byte is 255 is copied from the element's quantities (8 bytes from an 8-byte
//   position, 4 from the middle of one), every other byte is set to 0.
// - DisposeElementMemo (ElementMemoRecord*), DisposeHandleBlock (AttributeMemoRecord*): free each
//   field as the memory manager knows it (a handle or a pointer block; the four handles of the
//   element memo's block at byte 124 and the paragraphs' tab and run blocks first) and zero the
//   block.
#pragma once

#include <cstring>
#include <set>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/api/ElementRecords.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/HostFunctionTable.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/Model3DRecords.h"
#include "platform/api/PrimitiveRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "platform/modeler/Model.h"
#include "sim/host/HostServices.h"
#include "sim/host/HostTextMemo.h"

namespace sim {

class SimHost;
class HostStore;

// One edge of a 3D body: its two vertices (numbers from 1), flags and pen.
struct HostEdge3D {
	Int32 first = 0;
	Int32 second = 0;
	Int32 status = 0;
	Int32 pen = 1;
};

// One face of a 3D body: signed edge numbers (0 ends a contour), the signed number of its normal
// among the body's vectors, flags and material.
struct HostPolygon3D {
	std::vector<Int32> edges;
	Int32 vector = 0;
	Int32 status = 0;
	Int32 material = 0;
};

// Grows the box to hold the point; the first point (first set, then cleared) makes the box.
void IncludeInBox(HostBox3D& box, const HostCoord3D& point, bool& first);

// One 3D body of an element: vertices in the body's own coordinates (the transformation takes
// them into the model), edges, unit normals and faces, each list numbered from 1.
struct HostBody3D {
	HostBox3D box{};
	Int32 status = 0;
	Int32 pen = 1;
	Int32 material = 0;
	HostTransform3x4 transform{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}};
	std::vector<HostCoord3D> vertices;
	std::vector<HostEdge3D> edges;
	std::vector<HostCoord3D> vectors;
	std::vector<HostPolygon3D> faces;

	// The body of these face outlines (each a closed loop of points): equal points are one vertex,
	// an edge used twice is one edge, a normal met again (or its opposite) one vector; the box
	// holds every point.
	static HostBody3D FromFaces(const std::vector<std::vector<HostCoord3D>>& outlines);
	// The same for faces with holes: each face is its outline, then its holes.
	static HostBody3D FromContours(const std::vector<std::vector<std::vector<HostCoord3D>>>& faces);
	// The box between two corners: 8 vertices, 12 edges, 6 outward quads.
	static HostBody3D Box(const HostCoord3D& min, const HostCoord3D& max);
};

// One 2D shape primitive as the decompose call hands it out.
struct HostPrimitive {
	std::string record;  // the kind's record, beginning with PrimitiveHeadRecord
	std::vector<HostCoord2D> points;
	std::optional<std::string> text;
	std::optional<std::u16string> unicodeText;
	// A polygon in the element memo's layout (entry 0 of the coordinates is the marker).
	std::vector<PolygonCoordRecord> coordinates;
	std::vector<Int32> contourEnds;
	std::vector<PolygonArcRecord> arcs;
	std::optional<PrimitiveHatchRecord> hatch;

	template <typename Record>
	static HostPrimitive Of(const Record& record)
	{
		HostPrimitive primitive;
		primitive.record.assign(reinterpret_cast<const char*>(&record), sizeof record);
		return primitive;
	}
};

struct HostUserData {
	Int16 dataVersion = 0;
	Int16 platformSign = 0;
	UInt32 flags = 0;
	std::string bytes;
};

// One connection of a wall's relation data: the other element, its list (1 to 5) and flag byte.
struct HostWallJoin {
	GS::Guid other;
	Int32 list = 1;
	UInt8 flag = 0;
};

constexpr UInt32 AllFilterFlags = 0xFFFFFFFFu;

struct HostElement {
	ElementRecord record{};
	// The memo's bytes by field (MemoRecords.h), each handed out as a new handle.
	std::map<UInt32, std::string> memo;
	std::optional<HostUserData> userData;
	bool observed = false;
	// Every flag unless the project names the ones the element holds: a plain element on a shown,
	// unlocked layer passes every filter.
	UInt32 filterFlags = AllFilterFlags;
	std::vector<GS::Guid> linked;  // elements this one is linked to
	std::optional<HostBox3D> boundsBox;  // 'CABO'
	std::vector<HostBody3D> bodies;
	std::vector<HostPrimitive> primitives;
	// The tab and run blocks of the paragraph records of the memo field at byte 72 (HostTextMemo.h).
	std::vector<HostParagraphBlocks> paragraphBlocks;
	// The measured values the host computes for the element, in its quantity record's layout (at
	// most ElementQuantityRecordSize bytes; missing bytes read 0).
	std::string quantities;
	// A wall's relation data (sim/host/HostWalls.h): its outline in the memo's polygon layout by
	// memo field (coordinates, contour ends and arcs are handed out) and its connections in order.
	std::map<UInt32, std::string> outline;
	std::vector<HostWallJoin> joins;
};

struct HostDatabaseLess {
	bool operator()(const HostDatabase& a, const HostDatabase& b) const;
};

struct GuidHash {
	std::size_t operator()(const GS::Guid& guid) const
	{
		UInt64 halves[2];
		std::memcpy(halves, static_cast<const void*>(&guid), sizeof halves);
		return std::hash<UInt64>()(halves[0] ^ (halves[1] * 0x9E3779B97F4A7C15ull));
	}
};

struct HostDatabaseElements {
	static constexpr Int32 TypeCount = 46;  // types 0 to 45; 0 holds none
	std::vector<std::vector<std::unique_ptr<HostElement>>> byType{TypeCount};  // index i at i - 1
	// Hashed: a large drawing's lookups by GUID should cost what a host's do, not a tree walk.
	std::unordered_map<GS::Guid, std::pair<UInt8, Int32>, GuidHash> byGuid;
	std::vector<GS::Guid> selection;  // in selection order
};

struct HostStorey {
	Int16 index = 0;
	Int16 number = 0;
	bool marked = false;
	double level = 0.0;
	std::string name;
};

struct HostElements {
	std::map<HostDatabase, HostDatabaseElements, HostDatabaseLess> byDatabase;
	// When not 0, the next SetElementUserData moves its element to this index first.
	Int32 renumberOnSet = 0;
	// The storeys in host order, the level above the last, the current storey's index ('GSTO').
	std::vector<HostStorey> storeys;
	double topLevel = 0.0;
	Int16 currentStorey = 0;
	// The record of the last storey change that the host took ('CSTO').
	StoreyChangeRecord lastStoreyChange{};
	// The 3D model: every element with bodies in store order (database, type, index), their bodies
	// numbered 1..N in that order. Made when first asked after a change (Changed3D), so the 3D
	// queries and the modeler read the same snapshot.
	GSModeler::ModelDataPtr Model3D();
	// The same with the host's box of it (none: the bodies' union) and its materials; made anew
	// when either differs from the last snapshot's.
	GSModeler::ModelDataPtr Model3D(const std::optional<HostBox3D>& box, std::vector<GSModeler::Material> materials);
	// The element's place in Model3D (from 1), 0 when it has no bodies there.
	Int32 ModelElementOf(const HostElement* element);
	// Elements or their bodies changed: the next Model3D is made anew. Adding, removing and
	// renumbering elements call it; so must whoever edits an element's bodies afterwards.
	void Changed3D() { ++revision3D; }
	// 3D component queries that fail, by (kind, number) in any body.
	std::set<std::pair<Int32, Int32>> failing3D;
	// When set, a host that answers its 3D queries wrongly: each is given the record as answered
	// and the answer's code, may change the record, and returns the code the call gives.
	std::function<GSErrCode(Element3DInfoRecord&, GSErrCode)> rewrite3DInfo;
	std::function<GSErrCode(Component3DRecord&, GSErrCode)> rewrite3DComponent;
	// The links of elements deleted in the batch of notifications in progress: they answer
	// GetLinkedElements until the batch ends.
	std::unordered_map<GS::Guid, std::vector<GS::Guid>, GuidHash> deletedLinks;
	UInt64 revision3D = 1;
	UInt64 model3DRevision = 0;
	GSModeler::ModelDataPtr model3D;
	std::unordered_map<const HostElement*, Int32> model3DIndex;
	// The names the project file gave GUIDs ("@name"), so that a saved file names them again.
	std::unordered_map<GS::Guid, std::string, GuidHash> guidNames;
	// The highest number of the host's GUID numbering the project ever held or was given: its file's
	// "guids" line, what it held when it was read (or when the host first deleted or made an
	// element of it) and every number given since (sim/host/HostGuids.h).
	bool heldNumbersKnown = false;
	UInt32 givenNumber = 0;

	// A new element of that type in the database, with the next index of its type there (from 1)
	// and the GUID; answers the index.
	Int32 Add(const HostDatabase& database, UInt8 typeID, const GS::Guid& guid, UInt32 variation = 0);
	// Removes the element, leaving a hole at its index; false when there is none.
	bool Remove(const HostDatabase& database, UInt8 typeID, Int32 index);
	// Moves the element to another index of its type (holes in between); false when there is no
	// element or the index is taken.
	bool Renumber(const HostDatabase& database, UInt8 typeID, Int32 index, Int32 newIndex);
	// The element of a database by GUID, or by type byte and index; null when there is none.
	HostElement* Find(const HostDatabase& database, const GS::Guid& guid);
	HostElement* Find(const HostDatabase& database, UInt8 typeID, Int32 index);
	const HostElement* Find(const HostDatabase& database, const GS::Guid& guid) const;
	const HostElement* Find(const HostDatabase& database, UInt8 typeID, Int32 index) const;
	// Selects the elements of these GUIDs in the database (replacing its selection).
	void Select(const HostDatabase& database, const std::vector<GS::Guid>& guids);
};

// Fills the element entries into the table.
void InstallHostElements(HostFunctionTable& table);

// The parts of the database, goodies, interface and environment calls that answer from the
// elements: true when the selector is one of theirs (the answer in error).
bool HostElementsDatabase(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error);
bool HostElementsGoodies(SimHost& host, UInt32 selector, void* first, void* second, GSErrCode& error);
bool HostElementsInterface(SimHost& host, UInt32 selector, void* record, GSErrCode& error);
bool HostElementsEnvironment(SimHost& host, UInt32 selector, void* record, GSErrCode& error);

// The element of the head in the current database: by type and index, and when the head carries a
// GUID only if that element has it (an index kept from before a delete, a save and open or another
// project may since have been given to another element); by GUID when the index is 0. Null when
// none.
HostElement* FindByHead(SimHost& host, const ElementHeadRecord& head);

// Whether the project's layer of that index is locked: a host changes, deletes, moves and makes no
// element on a locked layer (HostErrLockedLayer).
bool LayerLocked(const HostStore& store, Int16 layer);

// The host neighbour kind of an element type (0 for none).
Int32 NeighbourKindOfType(Int32 typeID);

}  // namespace sim
