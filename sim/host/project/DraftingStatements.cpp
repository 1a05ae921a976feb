/*
 * Keeps two halves of a drafting element in step: the shape's bytes, held in its memo, and the
 * point counts, held in its typed record. For reading, the registered polygon place offers a step
 * that copies counts into the record, while ReadCutLine fills both halves itself. For writing,
 * SkipCountsOfPolygonLines and WriteCutLine act only when the two halves agree. Otherwise they
 * leave the caller's lists and stream untouched, so no field is marked as handled that the text
 * would not restore.
 */
#include "sim/host/project/DraftingStatements.h"

#include <cstring>

#include "platform/api/DraftingRecords.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

constexpr UInt32 CutLineField = MemoField(SectionLineMemoByte);

// The record's polygon counts of the drafting types that keep their shape in the memo.
PolygonCountsRecord* CountsOf(HostElement& element)
{
	switch (element.record.head.typeID) {
	case 18:
		return &reinterpret_cast<HatchElementRecord&>(element.record).polygon;
	case 20:
		return &reinterpret_cast<PolyLineElementRecord&>(element.record).polygon;
	case 30:
		return &reinterpret_cast<DrawingElementRecord&>(element.record).polygon;
	default:
		return nullptr;
	}
}

bool IsMarker(const HostElement& element)
{
	return element.record.head.typeID == 25 || element.record.head.typeID == 33;
}

}  // namespace

void AddDraftingPolygonPlaces(std::map<UInt8, PolygonPlace>& places)
{
	PolygonPlace place;
	place.fields = [](HostElement& element) -> HostPolygonFields& { return element.memo; };
	place.constFields = [](const HostElement& element) -> const HostPolygonFields& { return element.memo; };
	place.stored = [](HostElement& element, const HostPolygonCounts& counts) {
		if (PolygonCountsRecord* record = CountsOf(element)) {
			record->coordinateCount = counts.coordinates;
			record->contourCount = counts.contours;
			record->arcCount = counts.arcs;
		}
	};
	// The same three types as in CountsOf: a type listed only here would get its polygon in the
	// memo but no counts in its record.
	for (UInt8 type : {18, 20, 30})
		places[type] = place;
}

void SkipCountsOfPolygonLines(const HostElement& element, std::vector<std::string>& skipped,
							  std::vector<char>& covered)
{
	// The cast only satisfies CountsOf, which takes a mutable element; the record is not changed
	// here.
	HostElement& held = const_cast<HostElement&>(element);
	const PolygonCountsRecord* record = CountsOf(held);
	if (record == nullptr)
		return;
	HostPolygonText polygon;
	if (!DecodePolygon(element.memo, polygon))
		return;
	HostPolygonCounts counts;
	// Encoding the decoded polygon again yields the counts that its lines would make, to hold
	// against the record's own.
	EncodePolygon(polygon, &counts);
	if (record->coordinateCount != counts.coordinates || record->contourCount != counts.contours ||
		record->arcCount != counts.arcs)
		return;
	for (const char* name : {"polygon.coordinateCount", "polygon.contourCount", "polygon.arcCount"})
		skipped.push_back(name);
	// covered is indexed by byte of the record and is not resized here, so it must already reach
	// past the three counts.
	const std::size_t at = static_cast<std::size_t>(reinterpret_cast<const char*>(record) -
													reinterpret_cast<const char*>(&element.record));
	for (std::size_t i = at; i < at + 3 * sizeof(Int32); ++i)
		covered[i] = true;
}

bool ReadCutLine(HostElement& element, const std::vector<std::string>& words, std::string& error)
{
	if (!IsMarker(element)) {
		error = "only section and elevation markers have a cut line";
		return false;
	}
	if (element.memo.count(CutLineField) != 0) {
		error = "a second cut line";
		return false;
	}
	// The upper bound is the largest Int16, because the number of words becomes pointCount below.
	if (words.size() < 2 || words.size() > 32767) {
		error = "a cut line takes 2 points or more";
		return false;
	}
	std::string bytes;
	for (const std::string& word : words) {
		const std::size_t comma = word.find(',');
		PolygonCoordRecord point{};
		if (comma == std::string::npos || !ParseNumber(word.substr(0, comma), point.x) ||
			!ParseNumber(word.substr(comma + 1), point.y)) {
			error = "bad cut line point \"" + word + "\" (x,y)";
			return false;
		}
		bytes.append(reinterpret_cast<const char*>(&point), sizeof point);
	}
	// Stored only after every word has parsed, so a refused line leaves the element as it was.
	element.memo[CutLineField] = bytes;
	reinterpret_cast<CutPlaneMarkerRecord&>(element.record).pointCount = static_cast<Int16>(words.size());
	return true;
}

void WriteCutLine(std::ostream& out, const std::string& indent, const HostElement& element,
				  std::vector<UInt32>& shown)
{
	if (!IsMarker(element))
		return;
	const auto found = element.memo.find(CutLineField);
	if (found == element.memo.end() || found->second.size() % sizeof(PolygonCoordRecord) != 0)
		return;
	const std::size_t count = found->second.size() / sizeof(PolygonCoordRecord);
	// A negative pointCount turns into a huge unsigned number here and so cannot match.
	if (count < 2 || static_cast<std::size_t>(reinterpret_cast<const CutPlaneMarkerRecord&>(element.record).pointCount) != count)
		return;
	std::vector<PolygonCoordRecord> points(count);
	std::memcpy(static_cast<void*>(points.data()), found->second.data(), count * sizeof(PolygonCoordRecord));
	// All points are checked before the first character goes out, so a line is never left half
	// written.
	for (const PolygonCoordRecord& point : points) {
		if (!NumberReadsBack(point.x) || !NumberReadsBack(point.y))
			return;
	}
	out << indent << "cutline";
	for (const PolygonCoordRecord& point : points)
		out << ' ' << NumberText(point.x) << ',' << NumberText(point.y);
	out << '\n';
	shown.push_back(CutLineField);
}

}  // namespace sim
