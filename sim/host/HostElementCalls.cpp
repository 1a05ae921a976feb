// The stand-in host's element entries beyond reading: add-on data, counting and filtering,
// selection, links, observation, decomposition into primitives and the 3D data (HostElements.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/api/HostApi.h"
#include "platform/api/Model3DRecords.h"
#include "platform/api/QuantityRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

// Entries build their log text before checking their arguments, so a null head has to give a text
// ("-") here.
std::string HeadText(const ElementHeadRecord* head)
{
	return head != nullptr ? std::to_string(head->typeID) + " " + std::to_string(head->index) : std::string("-");
}

// A reference into the services, not a copy: it follows a later change of the current database.
const HostDatabase& Current(SimHost& host)
{
	return host.Store().Services().currentDatabase;
}

// A new handle holding the bytes; null when the memory manager fails.
GSHandle NewHandle(const void* bytes, std::size_t size)
{
	// Callers read null as a memory failure even when their list is empty, so a size of 0 still
	// goes to the allocator and only the copy is skipped.
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(size), BMFlagClear, 0);
	if (handle != nullptr && size > 0)
		std::memcpy(*handle, bytes, size);
	return handle;
}

// The unique_ptr below points to char*, so the pointer it stores is itself the char** handle. It
// arrives here by value, which gives BMKillHandle a variable whose address it can take. An empty
// owner does not call this.
struct HandleKiller {
	void operator()(char** handle) const { BMKillHandle(&handle); }
};
using OwnedHandle = std::unique_ptr<char*, HandleKiller>;

// Add-on data

GSErrCode GetElementUserData(const ElementHeadRecord* head, ElementUserDataRecord* data, UInt32)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetElementUserData", HeadText(head), error);
	if (host == nullptr)
		return error;
	if (head == nullptr || data == nullptr)
		return HostErrBadParameters;
	const HostElement* element = FindByHead(*host, *head);
	if (element == nullptr)
		return HostErrMissing;
	// An element without user data answers NoError with this zeroed record, so the caller
	// recognises the case by the null dataHandle and not by an error.
	std::memset(data, 0, sizeof *data);
	if (!element->userData)
		return NoError;
	const HostUserData& stored = *element->userData;
	// A fresh copy that the caller has to free; changing it does not touch the element's stored
	// bytes. The other fields are filled only after it succeeds, so a memory failure leaves the
	// record zeroed.
	GSHandle handle = NewHandle(stored.bytes.data(), stored.bytes.size());
	if (handle == nullptr)
		return BMErrMemoryFull;
	data->dataVersion = stored.dataVersion;
	data->platformSign = stored.platformSign;
	data->flags = stored.flags;
	data->dataHandle = handle;
	return NoError;
}

GSErrCode SetElementUserData(ElementHeadRecord* head, const ElementUserDataRecord* data)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("SetElementUserData", HeadText(head), error);
	if (host == nullptr)
		return error;
	if (head == nullptr || data == nullptr)
		return HostErrBadParameters;
	HostElement* element = FindByHead(*host, *head);
	if (element == nullptr)
		return HostErrMissing;
	// Tested before the record's contents, so a locked layer is reported for a removal or a bad
	// handle as well.
	if (LayerLocked(host->Store(), element->record.head.layer))
		return HostErrLockedLayer;
	// A record of zero bytes asks for removal. The comparison covers the whole record, padding
	// included, so the caller should clear it with memset. Any byte that is not zero makes the
	// call a write, which needs a live handle.
	static const ElementUserDataRecord empty{};
	const bool remove = std::memcmp(data, &empty, sizeof empty) == 0;
	if (!remove && (data->dataHandle == nullptr || !BMTest::IsLiveHandle(data->dataHandle)))
		return HostErrBadParameters;
	HostElements& elements = host->Store().Elements();
	// A one-time renumbering during the write. With renumberOnSet 7 and an element of index 3, the
	// element becomes number 7, is looked up again under that index, and head->index returns 7. If
	// Renumber answers false, the element keeps its old index; the request is cleared in both
	// cases.
	if (elements.renumberOnSet != 0) {
		const ElementHeadRecord& own = element->record.head;
		const UInt8 type = static_cast<UInt8>(own.typeID);
		if (elements.Renumber(Current(*host), type, own.index, elements.renumberOnSet))
			element = elements.Find(Current(*host), type, elements.renumberOnSet);
		elements.renumberOnSet = 0;
	}
	if (remove) {
		element->userData.reset();
	} else {
		HostUserData stored;
		stored.dataVersion = data->dataVersion;
		stored.platformSign = data->platformSign;
		stored.flags = data->flags;
		// The bytes are copied, so the caller still owns its handle afterwards.
		stored.bytes.assign(*data->dataHandle, static_cast<std::size_t>(BMGetHandleSize(data->dataHandle)));
		element->userData = stored;
	}
	// The caller's head is brought up to date, since the index may have changed above.
	head->index = element->record.head.index;
	return NoError;
}

// Counting, filtering, selection

GSErrCode GetElementCount(Int32 typeID, Int32* count)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetElementCount", std::to_string(typeID), error);
	if (host == nullptr)
		return error;
	// typeID indexes byType below, so it must stay under TypeCount.
	if (count == nullptr || typeID < 0 || typeID >= HostDatabaseElements::TypeCount)
		return HostErrBadParameters;
	auto& byDatabase = host->Store().Elements().byDatabase;
	// Uses find and not the index operator, so counting in a database without elements answers 0
	// and does not create an entry for it.
	auto found = byDatabase.find(Current(*host));
	*count = found != byDatabase.end() ? static_cast<Int32>(found->second.byType[static_cast<std::size_t>(typeID)].size()) : 0;
	return NoError;
}

// There is no way to return an error: an armed failure, a type out of range and a missing element
// all come back as false, the same as an element that does not pass.
bool FilterElement(Int32 typeID, Int32 index, UInt32 flags, UInt32)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("FilterElement", std::to_string(typeID) + " " + std::to_string(index) + " " +
													std::to_string(flags),
							  error);
	if (host == nullptr || typeID < 0 || typeID >= HostDatabaseElements::TypeCount)
		return false;
	const HostElement* element = host->Store().Elements().Find(Current(*host), static_cast<UInt8>(typeID), index);
	// All the asked flags must be set. For filterFlags 0x5, asking 0x4 passes, but 0x6 fails
	// because 0x5 & 0x6 is only 0x4. Asking for 0 passes any element that exists.
	return element != nullptr && (element->filterFlags & flags) == flags;
}

GSErrCode GetSelection(SelectionInfoRecord* info, GSHandle* neighbours)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetSelection", std::string(), error);
	if (host == nullptr)
		return error;
	if (info == nullptr || neighbours == nullptr)
		return HostErrBadParameters;
	HostElements& elements = host->Store().Elements();
	// The index operator adds an empty entry for a database not seen before, which then reads as
	// an empty selection.
	const std::vector<GS::Guid> selection = elements.byDatabase[Current(*host)].selection;
	std::vector<ElementNeigRecord> records;
	for (const GS::Guid& guid : selection) {
		const HostElement* element = elements.Find(Current(*host), guid);
		// A selected GUID whose element is gone is skipped, so the count returned can be smaller
		// than the stored selection.
		if (element == nullptr)
			continue;
		ElementNeigRecord record{};
		record.neigID = NeighbourKindOfType(element->record.head.typeID);
		std::memcpy(record.guid, element->record.head.guid, sizeof record.guid);
		record.subIndex = 1;
		records.push_back(record);
	}
	// Both handles are allocated before any output is written. If one fails, its owner frees the
	// other and the caller's record and handle variable stay untouched.
	OwnedHandle region(BMAllocateHandle(static_cast<GSSize>(sizeof(HostCoord2D)), BMFlagClear, 0));
	OwnedHandle list(NewHandle(records.data(), records.size() * sizeof(ElementNeigRecord)));
	if (region == nullptr || list == nullptr)
		return BMErrMemoryFull;
	std::memset(info, 0, sizeof *info);
	// An empty selection is a success with kind 0 and count 0; both handles are still made, and
	// the caller has to free them.
	info->kind = records.empty() ? 0 : 1;
	info->count = static_cast<Int32>(records.size());
	info->region = region.release();
	*neighbours = list.release();
	return NoError;
}

// Links and observation

// An element's GUID names it in the whole project: a link may join a label of a section to the
// plan element its proxy shows. The current database is looked in first.
HostElement* FindLinked(SimHost& host, const GS::Guid& guid)
{
	HostElements& elements = host.Store().Elements();
	// The order only saves time when the element is in the current database; the loop below goes
	// through all of them.
	if (HostElement* element = elements.Find(Current(host), guid))
		return element;
	for (auto& database : elements.byDatabase) {
		if (HostElement* element = elements.Find(database.first, guid))
			return element;
	}
	return nullptr;
}

GSErrCode LinkElements(GS::Guid from, GS::Guid to, UInt32 flags)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("LinkElements", std::to_string(flags), error);
	if (host == nullptr)
		return error;
	HostElement* element = FindLinked(*host, from);
	// Both ends must exist, but the link is stored at from alone: asking for the links of to does
	// not show it.
	if (element == nullptr || FindLinked(*host, to) == nullptr)
		return HostErrMissing;
	for (const GS::Guid& linked : element->linked) {
		// A repeated link succeeds without a second entry, so one UnlinkElements call is enough to
		// remove it.
		if (linked == to)
			return NoError;
	}
	element->linked.push_back(to);
	return NoError;
}

GSErrCode UnlinkElements(GS::Guid from, GS::Guid to)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("UnlinkElements", std::string(), error);
	if (host == nullptr)
		return error;
	HostElement* element = FindLinked(*host, from);
	// Only from has to exist. The other end is not looked up, so a link to an element deleted
	// since can still be removed.
	if (element == nullptr)
		return HostErrMissing;
	for (auto it = element->linked.begin(); it != element->linked.end(); ++it) {
		if (*it == to) {
			element->linked.erase(it);
			return NoError;
		}
	}
	return HostErrMissing;
}

GSErrCode GetLinkedElements(GS::Guid guid, GSHandle* guids, Int32* count)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetLinkedElements", std::string(), error);
	if (host == nullptr)
		return error;
	if (guids == nullptr || count == nullptr)
		return HostErrBadParameters;
	const HostElements& elements = host->Store().Elements();
	const HostElement* element = FindLinked(*host, guid);
	const std::vector<GS::Guid>* linked = element != nullptr ? &element->linked : nullptr;
	// When no database holds the element, the links kept under its GUID in deletedLinks are
	// answered instead. Only a GUID found in neither place is HostErrMissing.
	if (linked == nullptr) {
		const auto deleted = elements.deletedLinks.find(guid);
		if (deleted == elements.deletedLinks.end())
			return HostErrMissing;
		linked = &deleted->second;
	}
	GSHandle handle = NewHandle(linked->data(), linked->size() * sizeof(GS::Guid));
	if (handle == nullptr)
		return BMErrMemoryFull;
	*guids = handle;
	*count = static_cast<Int32>(linked->size());
	return NoError;
}

// Measured values

GSErrCode GetElementQuantities(GS::Guid guid, const QuantityParameterRecord* parameters, ElementQuantityHead* head,
							   const ElementQuantityRecord* mask)
{
	char text[64];
	GSErrCode error = NoError;
	SimHost* host = EnterCall("GetElementQuantities", guid.ConvertToString(text), error);
	if (host == nullptr)
		return error;
	if (parameters == nullptr || head == nullptr || head->values == nullptr || mask == nullptr)
		return HostErrBadParameters;
	// Looks in the current database only, unlike links and observation, which search them all.
	const HostElement* element = host->Store().Elements().Find(Current(*host), guid);
	if (element == nullptr)
		return HostErrMissing;
	// Doubles at 8-byte positions; a 32-bit value may also sit in the second half of one.
	constexpr std::size_t FieldSize = 8, HalfSize = 4;
	unsigned char* values = head->values->bytes;
	// Fields the mask does not ask for, or the element has no bytes for, read as zero.
	std::memset(values, 0, ElementQuantityRecordSize);
	for (std::size_t at = 0; at < ElementQuantityRecordSize; at += HalfSize) {
		if (mask->bytes[at] != 255 || at >= element->quantities.size())
			continue;
		// Positions advance by 4 bytes, and one is copied when its mask byte is 255. Position 16
		// is a multiple of 8 and copies bytes 16-23; position 20 copies only 20-23. With 20 stored
		// bytes, position 16 gets just the 4 that exist.
		const std::size_t size = at % FieldSize == 0 ? FieldSize : HalfSize;
		const std::size_t have = std::min(size, element->quantities.size() - at);
		std::memcpy(values + at, element->quantities.data() + at, have);
	}
	return NoError;
}

GSErrCode Observe(const char* entry, const ElementHeadRecord* head, bool on)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall(entry, HeadText(head), error);
	if (host == nullptr)
		return error;
	if (head == nullptr)
		return HostErrBadParameters;
	// A head with a GUID names its element in any database, as a link does.
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), head->guid, sizeof guid);
	HostElement* element = guid != GS::Guid() ? FindLinked(*host, guid) : FindByHead(*host, *head);
	if (element == nullptr)
		return HostErrMissing;
	// A flag, not a count: one StopObservingElement undoes any number of ObserveElement calls.
	element->observed = on;
	return NoError;
}

GSErrCode ObserveElement(const ElementHeadRecord* head, Int32)
{
	return Observe("ObserveElement", head, true);
}

GSErrCode StopObservingElement(const ElementHeadRecord* head)
{
	return Observe("StopObservingElement", head, false);
}

// Decomposition

GSErrCode DecomposeElement(const ElementHeadRecord* head, PrimitiveHandler handler)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("DecomposeElement", HeadText(head), error);
	if (host == nullptr)
		return error;
	if (head == nullptr || handler == nullptr)
		return HostErrBadParameters;
	const HostElement* element = FindByHead(*host, *head);
	if (element == nullptr)
		return HostErrMissing;
	// A copy: the handler may call the host.
	const std::vector<HostPrimitive> primitives = element->primitives;
	for (const HostPrimitive& primitive : primitives) {
		// The record, aligned for the handler's reading.
		std::unique_ptr<double[]> record(new double[primitive.record.size() / sizeof(double) + 1]());
		// The buffer is whole doubles, rounded up and zeroed: a 20-byte record gets 20 / 8 + 1 = 3
		// doubles, so the 4 bytes after the record read as zero.
		std::memcpy(record.get(), primitive.record.data(), primitive.record.size());
		// The pointers set here lead into the local copy or to handles owned by this turn of the
		// loop. They are valid only until the handler returns, so it must copy what it keeps.
		PrimitiveExtraRecord extra{};
		extra.points = primitive.points.empty() ? nullptr : primitive.points.data();
		extra.text = primitive.text ? primitive.text->c_str() : nullptr;
		extra.unicodeText = primitive.unicodeText ? primitive.unicodeText->c_str() : nullptr;
		extra.hatch = primitive.hatch ? &*primitive.hatch : nullptr;
		// Declared inside the loop, so they are freed after each primitive and also when the
		// handler's answer ends the loop early.
		OwnedHandle coordinates, ends, arcs;
		if (!primitive.coordinates.empty()) {
			coordinates.reset(NewHandle(primitive.coordinates.data(), primitive.coordinates.size() * sizeof(PolygonCoordRecord)));
			ends.reset(NewHandle(primitive.contourEnds.data(), primitive.contourEnds.size() * sizeof(Int32)));
			// A polygon without arcs is handed over with a null arcs handle, not an empty one;
			// coordinates and contour ends always come together.
			if (!primitive.arcs.empty())
				arcs.reset(NewHandle(primitive.arcs.data(), primitive.arcs.size() * sizeof(PolygonArcRecord)));
			extra.coordinates = coordinates.get();
			extra.contourEnds = ends.get();
			extra.arcs = arcs.get();
		}
		const GSErrCode answer = handler(reinterpret_cast<const PrimitiveHeadRecord*>(record.get()), &extra);
		// The first answer other than NoError stops the walk and becomes the answer of
		// DecomposeElement.
		if (answer != NoError)
			return answer;
	}
	return NoError;
}

// 3D data

GSErrCode Get3DInfo(const ElementHeadRecord* head, Element3DInfoRecord* info)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("Get3DInfo", HeadText(head), error);
	if (host == nullptr)
		return error;
	if (head == nullptr || info == nullptr)
		return HostErrBadParameters;
	HostElement* element = FindByHead(*host, *head);
	HostElements& elements = host->Store().Elements();
	// Places in the model count from 1, and 0 means the element has none there; hence the
	// subtraction when indexing.
	const Int32 place = element != nullptr ? elements.ModelElementOf(element) : 0;
	GSErrCode answer = HostErrMissing;
	if (place != 0) {
		const GSModeler::ModelElementData& entry = elements.Model3D()->elements[static_cast<std::size_t>(place) - 1];
		info->firstBody = entry.firstBody;
		// The last body is included: firstBody 5 with 3 bodies gives 5 + 3 - 1 = 7. An element
		// without bodies gets a last one below its first.
		info->lastBody = entry.firstBody + entry.bodyCount - 1;
		answer = NoError;
	}
	// The hook, when set, sees failures too and may change both record and answer. For a missing
	// element it receives the record as the caller left it.
	return elements.rewrite3DInfo ? elements.rewrite3DInfo(*info, answer) : answer;
}

GSErrCode Answer3DComponent(HostElements& elements, Component3DRecord* component);

// The record is question and answer in one: kind, body and number are read from it, and the
// results are written into its other fields. Answer3DComponent does the lookup, then the hook may
// alter the result.
GSErrCode Get3DComponent(Component3DRecord* component)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("Get3DComponent", component != nullptr ? std::to_string(component->kind) + " " +
																		   std::to_string(component->body) + " " +
																		   std::to_string(component->number)
																	 : std::string("-"),
							  error);
	if (host == nullptr)
		return error;
	if (component == nullptr)
		return HostErrBadParameters;
	HostElements& elements = host->Store().Elements();
	const GSErrCode answer = Answer3DComponent(elements, component);
	return elements.rewrite3DComponent ? elements.rewrite3DComponent(*component, answer) : answer;
}

GSErrCode Answer3DComponent(HostElements& elements, Component3DRecord* component)
{
	// Kept in a local for the whole answer, because the body used below lies inside the model.
	const GSModeler::ModelDataPtr model = elements.Model3D();
	const GSModeler::ModelBodyData* found = model->GetBody(component->body);
	if (found == nullptr)
		return HostErrMissing;
	const GSModeler::ModelBodyData& body = *found;
	// The key holds kind and number but no body, so a component listed here fails in each body
	// that is asked for it.
	if (elements.failing3D.count(std::make_pair(component->kind, component->number)) != 0)
		return HostErrMissing;
	// Numbers count from 1. A negative one turns into a huge unsigned value here, so the upper
	// limit checks below refuse it, while their test for less than 1 catches 0.
	const std::size_t number = static_cast<std::size_t>(component->number);
	switch (component->kind) {
		case Component3DBody:
			component->faceCount = static_cast<Int32>(body.polygons.size());
			component->edgeCount = static_cast<Int32>(body.edges.size());
			component->vertexCount = static_cast<Int32>(body.vertices.size());
			component->status = body.status;
			component->pen = body.pen;
			component->material = body.material;
			component->box = body.box;
			component->transform = body.transform;
			return NoError;
		case Component3DFace: {
			if (number < 1 || number > body.polygons.size())
				return HostErrMissing;
			const GSModeler::ModelPolygonData& face = body.polygons[number - 1];
			component->firstFaceEdge = face.firstFaceEdge;
			// The range includes its last number: a face starting at 10 with 4 entries ends at 10
			// + 4 - 1 = 13. The numbers are those a Component3DFaceEdge request takes.
			component->lastFaceEdge = face.firstFaceEdge + static_cast<Int32>(face.edges.size()) - 1;
			component->vectorReference = face.vector;
			component->status = face.status;
			component->material = face.material;
			return NoError;
		}
		case Component3DFaceEdge:
			if (number < 1 || number > body.faceEdges.size())
				return HostErrMissing;
			component->edgeReference = body.faceEdges[number - 1];
			return NoError;
		case Component3DEdge:
			if (number < 1 || number > body.edges.size())
				return HostErrMissing;
			component->vertex1 = body.edges[number - 1].vertex1;
			component->vertex2 = body.edges[number - 1].vertex2;
			component->status = body.edges[number - 1].status;
			component->pen = body.edges[number - 1].pen;
			return NoError;
		case Component3DVertex:
			if (number < 1 || number > body.vertices.size())
				return HostErrMissing;
			component->point = body.vertices[number - 1];
			return NoError;
		case Component3DVector:
			if (number < 1 || number > body.vectors.size())
				return HostErrMissing;
			component->point = body.vectors[number - 1];
			return NoError;
		default:
			// Reached only when the body exists; an unknown kind asked of a missing body answers
			// HostErrMissing instead.
			return HostErrBadParameters;
	}
}

}  // namespace

// Wraps each outline as a face with a single contour, so bodies made this way have no holes.
HostBody3D HostBody3D::FromFaces(const std::vector<std::vector<HostCoord3D>>& outlines)
{
	std::vector<std::vector<std::vector<HostCoord3D>>> faces;
	for (const auto& outline : outlines)
		faces.push_back({outline});
	return FromContours(faces);
}

// Grows the box to hold the point. The caller starts with first set to true; the first point then
// replaces whatever the box held, so its starting values do not count.
void IncludeInBox(HostBox3D& box, const HostCoord3D& point, bool& first)
{
	if (first) {
		box = HostBox3D{point.x, point.y, point.x, point.y, point.z, point.z};
		first = false;
	}
	box.xMin = std::min(box.xMin, point.x);
	box.yMin = std::min(box.yMin, point.y);
	box.zMin = std::min(box.zMin, point.z);
	box.xMax = std::max(box.xMax, point.x);
	box.yMax = std::max(box.yMax, point.y);
	box.zMax = std::max(box.zMax, point.z);
}

// Builds a body whose faces share vertices, edges and normals. References count from 1, a negative
// one means the same item in the opposite direction, and 0 separates the contours of a face. The
// first contour of each face is its outline and alone decides the normal; the others are its
// holes.
HostBody3D HostBody3D::FromContours(const std::vector<std::vector<std::vector<HostCoord3D>>>& faces)
{
	HostBody3D body;
	bool first = true;
	auto vertexOf = [&body, &first](const HostCoord3D& point) {
		IncludeInBox(body.box, point, first);
		for (std::size_t i = 0; i < body.vertices.size(); ++i) {
			const HostCoord3D& v = body.vertices[i];
			// Compared exactly, with no tolerance: corners that should meet must be given with
			// identical numbers, or they become two vertices and the faces do not share the edge.
			if (v.x == point.x && v.y == point.y && v.z == point.z)
				return static_cast<Int32>(i) + 1;
		}
		body.vertices.push_back(point);
		return static_cast<Int32>(body.vertices.size());
	};
	for (const auto& contours : faces) {
		HostPolygon3D face;
		// Newell's normal of the outline.
		double nx = 0.0, ny = 0.0, nz = 0.0;
		if (!contours.empty()) {
			const auto& outline = contours.front();
			for (std::size_t k = 0; k < outline.size(); ++k) {
				const HostCoord3D& p = outline[k];
				const HostCoord3D& q = outline[(k + 1) % outline.size()];
				// For the top of a unit box, (0,0,1) (1,0,1) (1,1,1) (0,1,1), nx and ny cancel out
				// and nz sums to 2, twice the area. Dividing by the length gives (0,0,1), pointing
				// to the side from which the points run counter-clockwise.
				nx += (p.y - q.y) * (p.z + q.z);
				ny += (p.z - q.z) * (p.x + q.x);
				nz += (p.x - q.x) * (p.y + q.y);
			}
		}
		const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
		// An outline without area keeps the vector (0,0,0); dividing by its length would give NaN,
		// which matches no stored vector.
		if (length > 0.0) {
			nx /= length;
			ny /= length;
			nz /= length;
		}
		// Parallel faces share one vector. In Box the bottom stores (0,0,-1) as vector 1, and the
		// top, facing the other way, refers to it as -1, so the six faces need three vectors.
		for (std::size_t i = 0; i < body.vectors.size() && face.vector == 0; ++i) {
			const HostCoord3D& v = body.vectors[i];
			if (std::fabs(v.x - nx) < 1e-9 && std::fabs(v.y - ny) < 1e-9 && std::fabs(v.z - nz) < 1e-9)
				face.vector = static_cast<Int32>(i) + 1;
			else if (std::fabs(v.x + nx) < 1e-9 && std::fabs(v.y + ny) < 1e-9 && std::fabs(v.z + nz) < 1e-9)
				face.vector = -(static_cast<Int32>(i) + 1);
		}
		if (face.vector == 0) {
			body.vectors.push_back(HostCoord3D{nx, ny, nz});
			face.vector = static_cast<Int32>(body.vectors.size());
		}
		for (std::size_t c = 0; c < contours.size(); ++c) {
			const auto& outline = contours[c];
			// The separator cannot be taken for an edge, since references start at 1 or -1. An
			// outline and a hole of four corners each give 4 + 1 + 4 = 9 entries.
			if (c > 0)
				face.edges.push_back(0);
			for (std::size_t k = 0; k < outline.size(); ++k) {
				const Int32 a = vertexOf(outline[k]);
				// The remainder closes the contour: with four points, the last is joined to point
				// 0. Contours must not repeat their first point at the end, or an edge from a
				// vertex to itself appears.
				const Int32 b = vertexOf(outline[(k + 1) % outline.size()]);
				Int32 reference = 0;
				// An edge already stored by another face is used again. In Box the bottom stores
				// edge 4 from vertex 4 to vertex 1; the third face walks from 1 to 4 and so refers
				// to it as -4.
				for (std::size_t e = 0; e < body.edges.size() && reference == 0; ++e) {
					if (body.edges[e].first == a && body.edges[e].second == b)
						reference = static_cast<Int32>(e) + 1;
					else if (body.edges[e].first == b && body.edges[e].second == a)
						reference = -(static_cast<Int32>(e) + 1);
				}
				if (reference == 0) {
					HostEdge3D edge;
					edge.first = a;
					edge.second = b;
					body.edges.push_back(edge);
					reference = static_cast<Int32>(body.edges.size());
				}
				face.edges.push_back(reference);
			}
		}
		body.faces.push_back(face);
	}
	return body;
}

// Each limit in min must lie below the one in max; swapping them on one axis would turn the
// normals inwards. The result has 8 vertices, 12 edges and 6 faces.
HostBody3D HostBody3D::Box(const HostCoord3D& min, const HostCoord3D& max)
{
	const double x0 = min.x, y0 = min.y, z0 = min.z, x1 = max.x, y1 = max.y, z1 = max.z;
	// Each quad counter-clockwise seen from outside.
	return FromFaces({
		{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}},
		{{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}},
		{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},
		{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}},
		{{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}},
		{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}},
	});
}

// Fills in only these entries and leaves the others alone, so the table can be completed by
// several such functions.
void InstallHostElementCalls(HostFunctionTable& table)
{
	table.GetElementUserData = &GetElementUserData;
	table.SetElementUserData = &SetElementUserData;
	table.GetElementCount = &GetElementCount;
	table.FilterElement = &FilterElement;
	table.GetSelection = &GetSelection;
	table.LinkElements = &LinkElements;
	table.UnlinkElements = &UnlinkElements;
	table.GetLinkedElements = &GetLinkedElements;
	table.ObserveElement = &ObserveElement;
	table.StopObservingElement = &StopObservingElement;
	table.DecomposeElement = &DecomposeElement;
	table.Get3DInfo = &Get3DInfo;
	table.Get3DComponent = &Get3DComponent;
	table.GetElementQuantities = &GetElementQuantities;
}

}  // namespace sim
