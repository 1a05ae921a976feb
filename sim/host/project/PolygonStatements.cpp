/*
 * Translates between a polygon's text lines and the byte fields an element keeps. On reading,
 * AddPolygonLine decodes what the element already holds, adds one parsed contour and encodes the
 * whole polygon again; on writing, WritePolygonLines decodes the fields and prints one line per
 * contour. Both ask a table keyed by element type where the fields live and what else to update.
 * DecodePolygon accepts only bytes that EncodePolygon would make again, so the two functions must
 * change together.
 */
#include "sim/host/project/PolygonStatements.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>

#include "platform/api/MemoRecords.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/DraftingStatements.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

constexpr UInt32 CoordinatesField = MemoField(0);
constexpr UInt32 ContourEndsField = MemoField(4);
constexpr UInt32 ArcsField = MemoField(8);
constexpr UInt32 VertexIdsField = MemoField(12);
constexpr UInt32 PolygonFields[] = {CoordinatesField, ContourEndsField, ArcsField, VertexIdsField};

// Arcs flatter than this are straight edges, as the host stores them.
constexpr double ArcTolerance = 1e-5;

PolygonPlace MemoPlace()
{
	PolygonPlace place;
	place.fields = [](HostElement& element) -> HostPolygonFields& { return element.memo; };
	place.constFields = [](const HostElement& element) -> const HostPolygonFields& { return element.memo; };
	return place;
}

std::map<UInt8, PolygonPlace>& Places()
{
	// Built on first use, so a registration works however early it is called.
	static std::map<UInt8, PolygonPlace> places = [] {
		// A wall's polygon is the outline of its relation data, not a memo part.
		PolygonPlace wall;
		wall.fields = [](HostElement& element) -> HostPolygonFields& { return element.outline; };
		wall.constFields = [](const HostElement& element) -> const HostPolygonFields& { return element.outline; };
		std::map<UInt8, PolygonPlace> made{{1, wall}};
		// Takes the map being built as an argument: a call to RegisterPolygonPlace from there
		// would enter this initialisation again.
		AddDraftingPolygonPlaces(made);
		return made;
	}();
	return places;
}

bool ParseVertex(const std::string& word, HostPolygonVertex& vertex)
{
	// For "6,4~1.5708" the tilde is at 3, so the point is "6,4" and the arc 1.5708. Without a
	// tilde the substring runs to the end of the word.
	const std::size_t tilde = word.find('~');
	const std::string point = word.substr(0, tilde);
	const std::size_t comma = point.find(',');
	if (comma == std::string::npos || !ParseNumber(point.substr(0, comma), vertex.x) ||
		!ParseNumber(point.substr(comma + 1), vertex.y))
		return false;
	vertex.arc = 0.0;
	// A written arc of zero is refused, since a straight edge is told by leaving the tilde out.
	if (tilde != std::string::npos && (!ParseNumber(word.substr(tilde + 1), vertex.arc) || vertex.arc == 0.0))
		return false;
	return true;
}

template <typename Entry>
std::string Bytes(const std::vector<Entry>& entries)
{
	// Copies the entries as they lie in memory, so Entry must be a plain record without pointers.
	return std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(Entry));
}

template <typename Entry>
bool Entries(const HostPolygonFields& fields, UInt32 field, std::vector<Entry>& entries)
{
	// Cleared first, so a missing field or one that ends in a partial entry leaves the list empty
	// as well as answering false.
	entries.clear();
	const auto found = fields.find(field);
	if (found == fields.end())
		return false;
	if (found->second.size() % sizeof(Entry) != 0)
		return false;
	entries.resize(found->second.size() / sizeof(Entry));
	if (!entries.empty())
		std::memcpy(static_cast<void*>(entries.data()), found->second.data(), found->second.size());
	return true;
}

bool HoldsPolygonBytes(const HostPolygonFields& fields)
{
	for (UInt32 field : PolygonFields) {
		if (fields.count(field) != 0)
			return true;
	}
	return false;
}

}  // namespace

void RegisterPolygonPlace(UInt8 typeID, const PolygonPlace& place)
{
	Places()[typeID] = place;
}

const PolygonPlace& PolygonPlaceOfType(UInt8 typeID)
{
	static const PolygonPlace memo = MemoPlace();
	const auto found = Places().find(typeID);
	return found != Places().end() ? found->second : memo;
}

bool ParsePolygonContour(const std::vector<std::string>& words, HostPolygonText& polygon, std::string& error)
{
	// The polygon is touched only after every check has passed, so a refused line leaves it as it
	// was.
	std::size_t first = 0;
	const bool open = !words.empty() && words[0] == "open";
	if (open) {
		if (!polygon.contours.empty()) {
			error = "only a polygon's first contour may be open";
			return false;
		}
		first = 1;
	} else if (polygon.open) {
		error = "an open polygon has one contour";
		return false;
	}
	std::vector<HostPolygonVertex> contour;
	for (std::size_t i = first; i < words.size(); ++i) {
		HostPolygonVertex vertex;
		if (!ParseVertex(words[i], vertex)) {
			error = "bad polygon point \"" + words[i] + "\" (x,y or x,y~angle)";
			return false;
		}
		contour.push_back(vertex);
	}
	// Two points make an open line; a closed contour needs three, its repeated first point not
	// counted.
	const std::size_t least = open ? 2 : 3;
	if (contour.size() < least) {
		error = std::string("a") + (open ? "n open" : " closed") + " contour needs at least " + std::to_string(least) +
				" points";
		return false;
	}
	// In a closed contour the first vertex's arc belongs to the closing edge, which an open one
	// does not have.
	if (open && contour[0].arc != 0.0) {
		error = "an open polygon's first point ends no edge";
		return false;
	}
	polygon.open = open;
	polygon.contours.push_back(std::move(contour));
	return true;
}

HostPolygonFields EncodePolygon(const HostPolygonText& polygon, HostPolygonCounts* counts)
{
	// Entry 0 of coordinates, ends and ids is no point or contour, so real entries count from 1. A
	// closed triangle gives five coordinates, ends {0, 4} and ids {3, 1, 2, 3, 1}; a triangular
	// hole after it extends the ends to {0, 4, 8} and takes the new ids 4 to 6.
	std::vector<PolygonCoordRecord> coordinates{PolygonCoordRecord{polygon.open ? -1.0 : 0.0, 0.0}};
	std::vector<Int32> ends{0};
	std::vector<PolygonArcRecord> arcs;
	std::vector<Int32> ids{0};
	Int32 lastId = 0;
	for (const std::vector<HostPolygonVertex>& contour : polygon.contours) {
		// A closed contour takes one step more, which stores its first point again under that
		// point's id.
		const std::size_t length = contour.size() + (polygon.open ? 0 : 1);
		const Int32 firstId = lastId + 1;
		for (std::size_t i = 0; i < length; ++i) {
			const bool repeat = i == contour.size();
			const HostPolygonVertex& vertex = contour[repeat ? 0 : i];
			coordinates.push_back(PolygonCoordRecord{vertex.x, vertex.y});
			ids.push_back(repeat ? firstId : ++lastId);
			const Int32 k = static_cast<Int32>(coordinates.size() - 1);
			// The first vertex's arc is passed over at i = 0 and stored at the repeat, where the
			// closing edge ends. Any arc joins entry k - 1 to entry k.
			if (i > 0 && std::fabs(vertex.arc) > ArcTolerance)
				arcs.push_back(PolygonArcRecord{k - 1, k, vertex.arc});
		}
		ends.push_back(static_cast<Int32>(coordinates.size() - 1));
	}
	ids[0] = lastId;
	HostPolygonFields fields;
	fields[CoordinatesField] = Bytes(coordinates);
	fields[ContourEndsField] = Bytes(ends);
	// Without arcs the field is left out, not stored empty; DecodePolygon's comparison tells the
	// two apart.
	if (!arcs.empty())
		fields[ArcsField] = Bytes(arcs);
	fields[VertexIdsField] = Bytes(ids);
	if (counts != nullptr) {
		// Entry 0 is not counted.
		counts->coordinates = static_cast<Int32>(coordinates.size() - 1);
		counts->contours = static_cast<Int32>(ends.size() - 1);
		counts->arcs = static_cast<Int32>(arcs.size());
	}
	return fields;
}

bool DecodePolygon(const HostPolygonFields& fields, HostPolygonText& polygon)
{
	std::vector<PolygonCoordRecord> coordinates;
	std::vector<Int32> ends;
	std::vector<PolygonArcRecord> arcs;
	if (!Entries(fields, CoordinatesField, coordinates) || !Entries(fields, ContourEndsField, ends) ||
		coordinates.size() < 2 || ends.size() < 2 || ends[0] != 0)
		return false;
	// The answer is not needed: no arcs is valid, and an arc field of a wrong size leaves the list
	// empty and then fails the comparison below.
	Entries(fields, ArcsField, arcs);
	const auto arcEndingAt = [&arcs](Int32 k) {
		for (const PolygonArcRecord& arc : arcs) {
			if (arc.end == k)
				return arc.angle;
		}
		return 0.0;
	};
	HostPolygonText made;
	// Any other marker is first taken as closed, and the comparison at the end turns down all but
	// the exact closed marker.
	made.open = coordinates[0].x == -1.0 && coordinates[0].y == 0.0;
	const Int32 count = static_cast<Int32>(coordinates.size() - 1);
	for (std::size_t c = 1; c < ends.size(); ++c) {
		const Int32 from = ends[c - 1];
		const Int32 to = ends[c];
		// Strictly rising ends within the count keep every coordinate index below in range.
		if (to <= from || to > count)
			return false;
		std::vector<HostPolygonVertex> contour;
		// A closed contour's last entry is its repeated first point, which is not a vertex of its
		// own.
		const Int32 last = made.open ? to : to - 1;
		for (Int32 k = from + 1; k <= last; ++k)
			contour.push_back(HostPolygonVertex{coordinates[k].x, coordinates[k].y, k == from + 1 ? 0.0 : arcEndingAt(k)});
		if (contour.empty())
			return false;
		// The closing edge ends at the repeat, so its arc moves to the first vertex, where the
		// text form shows it.
		if (!made.open)
			contour[0].arc = arcEndingAt(to);
		made.contours.push_back(std::move(contour));
	}
	// Only bytes that the lines make again are shown as lines: anything else keeps its raw form.
	const HostPolygonFields again = EncodePolygon(made);
	// This is also the only check of the vertex ids, which are never decoded, and of arcs that end
	// at no vertex.
	for (UInt32 field : PolygonFields) {
		const auto held = fields.find(field);
		const auto made_ = again.find(field);
		if ((held == fields.end()) != (made_ == again.end()))
			return false;
		if (held != fields.end() && held->second != made_->second)
			return false;
	}
	polygon = std::move(made);
	return true;
}

bool AddPolygonLine(HostElement& element, const std::vector<std::string>& words, std::string& error)
{
	const PolygonPlace& place = PolygonPlaceOfType(static_cast<UInt8>(element.record.head.typeID));
	HostPolygonFields& fields = place.fields(element);
	HostPolygonText polygon;
	// The first line finds no polygon bytes and starts from an empty polygon; later lines decode
	// what the earlier ones stored.
	if (HoldsPolygonBytes(fields) && !DecodePolygon(fields, polygon)) {
		error = "polygon lines and raw polygon memo fields together";
		return false;
	}
	if (!ParsePolygonContour(words, polygon, error))
		return false;
	HostPolygonCounts counts;
	HostPolygonFields made = EncodePolygon(polygon, &counts);
	// Only the polygon's own fields are replaced; others in the same map stay.
	for (UInt32 field : PolygonFields)
		fields.erase(field);
	for (auto& entry : made)
		fields[entry.first] = std::move(entry.second);
	// Runs after each line with the counts so far, so the last line leaves the totals.
	if (place.stored)
		place.stored(element, counts);
	return true;
}

bool WritePolygonLines(std::ostream& out, const std::string& indent, const HostElement& element,
					   std::vector<UInt32>& shown)
{
	const PolygonPlace& place = PolygonPlaceOfType(static_cast<UInt8>(element.record.head.typeID));
	const HostPolygonFields& fields = place.constFields(element);
	HostPolygonText polygon;
	// All reasons to refuse are tested before the first output, so false means that nothing was
	// written.
	if (!HoldsPolygonBytes(fields) || !DecodePolygon(fields, polygon))
		return false;
	for (const std::vector<HostPolygonVertex>& contour : polygon.contours) {
		for (const HostPolygonVertex& vertex : contour) {
			if (!NumberReadsBack(vertex.x) || !NumberReadsBack(vertex.y) || !NumberReadsBack(vertex.arc))
				return false;
		}
	}
	// Reading the lines sets what the place sets in the record (the counts); a record that holds
	// other values there keeps the polygon's raw form.
	if (place.stored) {
		HostPolygonCounts counts;
		EncodePolygon(polygon, &counts);
		// The probe has only the element's record, its other members being at their defaults, so a
		// place's stored function must work from the record and the counts alone.
		HostElement probe;
		probe.record = element.record;
		place.stored(probe, counts);
		if (std::memcmp(&probe.record, &element.record, sizeof probe.record) != 0)
			return false;
	}
	for (std::size_t c = 0; c < polygon.contours.size(); ++c) {
		out << indent << "polygon";
		if (polygon.open)
			out << " open";
		for (const HostPolygonVertex& vertex : polygon.contours[c]) {
			out << ' ' << NumberText(vertex.x) << ',' << NumberText(vertex.y);
			if (vertex.arc != 0.0)
				out << '~' << NumberText(vertex.arc);
		}
		out << '\n';
	}
	// The comparison is by address: a polygon kept outside the memo must not mark memo fields as
	// shown, or the memo's own fields of those numbers would be left out.
	if (&fields != &element.memo)
		return true;
	for (UInt32 field : PolygonFields) {
		if (fields.count(field) != 0)
			shown.push_back(field);
	}
	return true;
}

bool IsPolygonField(UInt32 field)
{
	return std::find(std::begin(PolygonFields), std::end(PolygonFields), field) != std::end(PolygonFields);
}

}  // namespace sim
