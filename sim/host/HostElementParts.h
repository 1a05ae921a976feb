// What an element owns in the stand-in host, and the edits that take an owner's parts along. An
// element is a part of the element its record names as owner, in the same database: a curtain
// wall's segments, frames, panels, junctions and accessories (a frame may belong to a segment, which
// belongs to the wall), the windows and doors of a wall, the skylights of a roof, and an object or
// lamp that names an owner. A null owner GUID names none.
//
// As the host does:
// - deleting an element deletes its parts (and theirs) with it; their IFC data goes, other walls'
//   connections to them go, and none of them stays selected;
// - moving, turning or mirroring an element does the same to its parts (a curtain wall's parts, a
//   roof's skylights, an owned object); a window or door holds no point of its own: it keeps its
//   place along its wall, which moves under it.
#pragma once

#include <vector>

#include "platform/api/ElementRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/HostServices.h"

namespace sim {

class HostStore;
struct HostElement;
struct HostElements;
struct HostDatabaseElements;

// The GUID of the element's owner; null for an element of a type without one or that names none.
GS::Guid OwnerOfPart(const HostElement& element);
GS::Guid OwnerOfRecord(const ElementRecord& record);

// Whether the owner a record names (as a create or change would leave it) is an element of the
// database other than the record's own; true for a record that names none (a curtain wall's part
// must name one).
bool NamesHeldOwner(const HostElements& elements, const HostDatabase& database, const ElementRecord& record);

// The elements and their parts, each once, every element before its parts (in the order given,
// then by type and index). Elements not in the database are left out.
std::vector<HostElement*> WithParts(HostDatabaseElements& elements, const std::vector<HostElement*>& owners);

// What a delete took: the element's head, its links and whether the add-on observed it.
struct DeletedElement {
	ElementHeadRecord head;
	std::vector<GS::Guid> linked;
	bool observed = false;
};

// Deletes the elements of the database with their parts; answers what went, in the order of
// WithParts (an element given twice goes once).
std::vector<DeletedElement> DeleteWithParts(HostStore& store, const HostDatabase& database,
											const std::vector<HostElement*>& elements);

// Moves the element of the database and its parts (MoveElement on each, once), each given a new
// modification stamp.
void MoveWithParts(HostStore& store, const HostDatabase& database, HostElement& element, const PointMove& move);

// Gives the element a new modification stamp (head bytes 32-39), as the host does at every change
// of an element, whoever makes it: a host call, the user's act, a part moved with its owner. The new
// stamp is above every stamp the host gave before and above the element's own, so an element's
// stamps only grow. Add-on data, IFC data, observation, links and the selection are no change of the
// element's record and leave it. The stamp is record bytes: a project file saves it (an element
// changed in the session) and an element opened from one has the stamp it gives (none: 0).
void StampChanged(HostServices& services, HostElement& element);

}  // namespace sim
