/*
 * Turns the child lines of roofs and meshes into the bytes and counts the host keeps in an
 * element's memo and record. ReadRoofChild picks the reader by keyword and refuses a keyword on
 * the wrong element type. A pivot line is parsed and encoded like an ordinary outline, then moved
 * to its own memo fields, while level lines add to two memo fields that grow together. Separately,
 * static initialisation registers where element types 8, 9 and 10 keep the counts of their main
 * outline.
 */
#include "sim/host/project/RoofStatements.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/api/MemoRecords.h"
#include "platform/api/RoofRecords.h"
#include "platform/api/SlabRecords.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PolygonStatements.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The memo's polygon, its counts copied into the record at that offset.
PolygonPlace CountingPlace(std::size_t countsOffset)
{
	PolygonPlace place;
	place.fields = [](HostElement& element) -> HostPolygonFields& { return element.memo; };
	place.constFields = [](const HostElement& element) -> const HostPolygonFields& { return element.memo; };
	// The offset is captured by value because the function outlives this call. The counts are
	// copied out, changed and copied back as raw bytes, so one function serves three record
	// layouts and any other member of the counts record keeps its value.
	place.stored = [countsOffset](HostElement& element, const HostPolygonCounts& counts) {
		PolygonCountsRecord record;
		std::memcpy(&record, reinterpret_cast<const char*>(&element.record) + countsOffset, sizeof record);
		record.coordinateCount = counts.coordinates;
		record.contourCount = counts.contours;
		record.arcCount = counts.arcs;
		std::memcpy(reinterpret_cast<char*>(&element.record) + countsOffset, &record, sizeof record);
	};
	return place;
}

// Slabs, roofs and meshes keep their outline's counts in their records.
const bool placesRegistered = [] {
	// Runs as the initializer of the bool, which exists only to trigger it. The first argument is
	// the element type: 9 and 10 are the numbers ReadRoofChild tests for.
	RegisterPolygonPlace(8, CountingPlace(offsetof(SlabElementRecord, counts)));
	RegisterPolygonPlace(9, CountingPlace(offsetof(ShelterElementRecord, roofCounts)));
	RegisterPolygonPlace(10, CountingPlace(offsetof(MeshElementRecord, counts)));
	return true;
}();

// Empty parts are kept: "30,,g" gives three parts and an empty text gives one empty part, so
// callers can rely on the count.
std::vector<std::string> Split(const std::string& text, char separator)
{
	std::vector<std::string> parts;
	std::size_t at = 0;
	for (;;) {
		const std::size_t next = text.find(separator, at);
		parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
		if (next == std::string::npos)
			return parts;
		at = next + 1;
	}
}

// Copies the object's memory as it stands, so Entry must be trivially copyable.
template <typename Entry>
void Append(std::string& bytes, const Entry& entry)
{
	bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
}

bool ReadPivot(const std::vector<std::string>& words, HostElement& element, std::string& error)
{
	std::vector<std::string> points;
	std::vector<std::string> slopes;
	for (const std::string& word : words) {
		if (word.compare(0, 7, "slopes=") == 0)
			slopes = Split(word.substr(7), ',');
		else
			points.push_back(word);
	}
	// Field 148 receives the first pivot field below, so its presence marks a pivot polygon
	// already read.
	if (element.memo.count(MemoField(148)) != 0) {
		error = "a roof has one pivot polygon";
		return false;
	}
	HostPolygonText polygon;
	if (!ParsePolygonContour(points, polygon, error))
		return false;
	if (polygon.open) {
		error = "a pivot polygon is closed";
		return false;
	}
	const std::size_t count = polygon.contours[0].size();
	if (!slopes.empty() && slopes.size() != count) {
		error = "\"slopes=\" takes one slope for each vertex";
		return false;
	}
	HostPolygonCounts counts;
	HostPolygonFields fields = EncodePolygon(polygon, &counts);
	// The encoder numbers its fields as for a main outline, so 0, 4, 8 and 12 move to 148, 152,
	// 156 and 160. Field 164 is filled further down with the slope records.
	for (UInt32 i = 0; i < 4; ++i) {
		const auto found = fields.find(MemoField(4 * i));
		if (found != fields.end())
			element.memo[MemoField(148 + 4 * i)] = found->second;
	}
	// Vertex i is coordinate i + 1; the first vertex's edge is also the closing repeat's.
	std::vector<PivotRecord> records(static_cast<std::size_t>(counts.coordinates) + 1);
	// Entry 0 belongs to no vertex and stays zero. Without "slopes=" every record stays zero, yet
	// the field is still written at full length.
	std::memset(static_cast<void*>(records.data()), 0, records.size() * sizeof(PivotRecord));
	for (std::size_t i = 0; i < slopes.size(); ++i) {
		PivotRecord record;
		std::memset(&record, 0, sizeof record);
		double degrees = 0.0;
		if (slopes[i] == "g") {
			record.gable = 1;
		} else if (ParseNumber(slopes[i], degrees) && degrees >= 0.0 && degrees < 90.0) {
			// Stored in radians: 30 degrees becomes about 0.5236. A gable leaves the slope at zero
			// and sets only its flag.
			const double slope = degrees * Pi / 180.0;
			std::memcpy(record.slope, &slope, sizeof slope);
		} else {
			error = "a slope is g or degrees from 0 to below 90, not \"" + slopes[i] + "\"";
			return false;
		}
		// With four vertices and slopes=30,g,30,g, entries 1 to 4 take the slopes in order and
		// entry 5 repeats the 30 of entry 1.
		records[i + 1] = record;
		if (i == 0)
			records[count + 1] = record;
	}
	std::string bytes;
	for (const PivotRecord& record : records)
		Append(bytes, record);
	element.memo[MemoField(164)] = bytes;
	// The record is viewed as the multi-plane roof here, and these counts are separate from the
	// main outline's, which the registered place writes.
	auto& roof = reinterpret_cast<PolyRoofElementRecord&>(element.record);
	roof.pivotCounts.coordinateCount = counts.coordinates;
	roof.pivotCounts.contourCount = counts.contours;
	roof.pivotCounts.arcCount = counts.arcs;
	return true;
}

// Each call adds one line to what earlier calls left: its points go to field 32 and one end index
// to field 36. A level point is simply a line of one point.
bool ReadLevels(bool ridge, const std::vector<std::string>& words, HostElement& element, std::string& error)
{
	if (ridge ? words.size() < 2 : words.size() != 1) {
		error = ridge ? "a ridge takes two or more x,y,z points" : "a level point takes one x,y,z point";
		return false;
	}
	std::string& coordinates = element.memo[MemoField(32)];
	std::string& ends = element.memo[MemoField(36)];
	// The number of points so far comes from the byte length; it is 0 on a new mesh, where the
	// lookup above has just created an empty field.
	Int32 written = static_cast<Int32>(coordinates.size() / sizeof(MeshLevelCoordRecord));
	for (const std::string& word : words) {
		const std::vector<std::string> parts = Split(word, ',');
		MeshLevelCoordRecord record{0.0, 0.0, 0.0, 0, 0};
		if (parts.size() != 3 || !ParseNumber(parts[0], record.x) || !ParseNumber(parts[1], record.y) ||
			!ParseNumber(parts[2], record.z)) {
			error = "a level point reads x,y,z, not \"" + word + "\"";
			return false;
		}
		record.vertexId = ++written;
		Append(coordinates, record);
	}
	// The end is the id of the line's last point, ids counting from 1 across the whole mesh. A
	// ridge of three points followed by a point gives ends 3 and 4.
	Append(ends, written);
	return true;
}

}  // namespace

bool ReadRoofChild(const std::string& word, const std::vector<std::string>& words, HostElement& element, bool& ok,
				   std::string& error)
{
	(void)placesRegistered;
	const UInt8 type = static_cast<UInt8>(element.record.head.typeID);
	if (word == "pivot") {
		// A wrong element type still returns true: the word is recognised, and the refusal travels
		// through ok and error.
		ok = type == 9 ? ReadPivot(words, element, error) : false;
		if (type != 9)
			error = "only a roof has a pivot polygon";
		return true;
	}
	if (word == "ridge" || word == "point") {
		ok = type == 10 ? ReadLevels(word == "ridge", words, element, error) : false;
		if (type != 10)
			error = "only a mesh has level lines and points";
		return true;
	}
	return false;
}

}  // namespace sim
