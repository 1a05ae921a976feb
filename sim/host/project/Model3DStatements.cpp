/*
 * Moves the 3D window's state between HostServices and text: the box and modeler settings on one
 * line, the view record on another. Both readers walk key and value pairs and return false with a
 * reason at the first one they refuse. The view record is compared and written by its bytes, so it
 * is zeroed as a whole, padding included, before it is filled. WriteModel3DStatements runs its own
 * perspective line through ReadProjectionStatement and uses it only if the same record comes out.
 */
#include "sim/host/project/Model3DStatements.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "sim/host/HostServices.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

bool ParseNumbers(const std::string& text, std::size_t count, double* values)
{
	std::size_t start = 0;
	for (std::size_t i = 0; i < count; ++i) {
		const std::size_t comma = text.find(',', start);
		// A comma has to follow each number but the last. For a count of 3, "1,2" fails at i = 1,
		// where a comma is due, and "1,2,3,4" at i = 2, where none may follow.
		if ((comma == std::string::npos) != (i + 1 == count))
			return false;
		const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
		if (!ParseNumber(part, values[i]))
			return false;
		// After the last number comma is npos and start wraps to 0, which does no harm since the
		// loop ends there.
		start = comma + 1;
	}
	return true;
}

std::string Numbers(const double* values, std::size_t count)
{
	std::string out;
	for (std::size_t i = 0; i < count; ++i)
		out += (i == 0 ? "" : ",") + NumberText(values[i]);
	return out;
}

}  // namespace

bool ReadModel3DStatement(HostServices& services, const Model3DWords& words, std::string& error)
{
	// Each word is stored as soon as it is read: after a false the words before the refused one
	// are already in services, and a repeated key overwrites the earlier value.
	for (const auto& word : words) {
		if (word.first == "box") {
			double v[6];
			if (!ParseNumbers(word.second, 6, v)) {
				error = "\"box\" takes six numbers";
				return false;
			}
			services.modelBox = HostBox3D{v[0], v[1], v[2], v[3], v[4], v[5]};
		} else if (word.first == "version") {
			long long version = 0;
			if (!ParseWhole(word.second, std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max(), version)) {
				error = "\"version\" takes a whole number";
				return false;
			}
			services.modeler.version = static_cast<Int32>(version);
		} else if (word.first == "notable" && word.second.empty()) {
			services.modeler.hasTable = false;
		} else if (word.first == "nosight" && word.second.empty()) {
			services.modeler.hasSight = false;
		} else {
			error = "unknown model3d word \"" + word.first + "\"";
			return false;
		}
	}
	return true;
}

bool ReadProjectionStatement(HostServices& services, const Model3DWords& words, std::string& error)
{
	if (words.size() == 1 && words[0].first == "bytes") {
		std::string bytes;
		if (!FromHex(words[0].second, bytes, error))
			return false;
		// Fewer bytes are fine, because the writer drops trailing zeros and the memset below
		// brings them back; more would be copied past the record.
		if (bytes.size() > sizeof(HostProjection3D)) {
			error = "projection bytes past the end of the record";
			return false;
		}
		std::memset(static_cast<void*>(&services.projection3D), 0, sizeof services.projection3D);
		std::memcpy(static_cast<void*>(&services.projection3D), bytes.data(), bytes.size());
		return true;
	}
	if (words.empty() || !words[0].second.empty() || (words[0].first != "parallel" && words[0].first != "perspective")) {
		error = "\"projection\" starts with parallel or perspective";
		return false;
	}
	HostProjection3D record;
	// The record is built aside, so services keeps its old view until all words have passed. A
	// camera or target that is left out stays at 0,0,0.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.isPerspective = words[0].first == "perspective";
	for (std::size_t i = 1; i < words.size(); ++i) {
		double v[3];
		const bool point = words[i].first == "camera" || words[i].first == "target";
		if (!record.isPerspective) {
			error = "\"projection parallel\" takes nothing more";
			return false;
		}
		if (!point || !ParseNumbers(words[i].second, 3, v)) {
			error = "\"projection perspective\" takes camera=x,y,z and target=x,y,z";
			return false;
		}
		if (words[i].first == "camera") {
			record.perspective.camera = HostCoord2D{v[0], v[1]};
			record.perspective.cameraZ = v[2];
		} else {
			record.perspective.target = HostCoord2D{v[0], v[1]};
			record.perspective.targetZ = v[2];
		}
	}
	if (record.isPerspective) {
		const double dx = record.perspective.target.x - record.perspective.camera.x;
		const double dy = record.perspective.target.y - record.perspective.camera.y;
		const double dz = record.perspective.targetZ - record.perspective.cameraZ;
		// The distance is derived and has no key of its own: camera 0,0,0 and target 2,3,6 give
		// the root of 4 + 9 + 36, which is 7.
		record.perspective.distance = std::sqrt(dx * dx + dy * dy + dz * dz);
	}
	services.projection3D = record;
	return true;
}

void WriteModel3DStatements(std::ostream& out, const HostServices& services)
{
	const Modeler::StandIn fresh;
	if (services.modelBox || services.modeler.version != fresh.version || !services.modeler.hasTable ||
		!services.modeler.hasSight) {
		out << "model3d";
		if (services.modelBox) {
			const HostBox3D& b = *services.modelBox;
			// The z limits come after both xy corners, in the order of the box= values.
			const double v[6] = {b.xMin, b.yMin, b.xMax, b.yMax, b.zMin, b.zMax};
			out << " box=" << Numbers(v, 6);
		}
		if (services.modeler.version != fresh.version)
			out << " version=" << services.modeler.version;
		if (!services.modeler.hasTable)
			out << " notable";
		if (!services.modeler.hasSight)
			out << " nosight";
		out << '\n';
	}
	const HostProjection3D& record = services.projection3D;
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
	std::size_t size = sizeof record;
	// Drops the trailing zeros: bytes 1 0 5 0 0 leave a size of 3. An all-zero record leaves 0 and
	// gets no line, so "projection parallel" is read but not written here.
	while (size > 0 && bytes[size - 1] == 0)
		--size;
	if (size == 0)
		return;
	// The perspective line when reading it makes the very record, else the record's bytes.
	if (bytes[0] == 1) {
		const HostPerspectiveBlock& p = record.perspective;
		const double camera[3] = {p.camera.x, p.camera.y, p.cameraZ};
		const double target[3] = {p.target.x, p.target.y, p.targetZ};
		const std::string cameraText = Numbers(camera, 3);
		const std::string targetText = Numbers(target, 3);
		HostServices again;
		std::string error;
		// The trial goes into a scratch HostServices. Comparing whole records catches what the
		// line cannot carry, such as a distance that does not follow from the two points or a
		// value in a field without a key.
		if (ReadProjectionStatement(again, {{"perspective", ""}, {"camera", cameraText}, {"target", targetText}}, error) &&
			std::memcmp(&again.projection3D, &record, sizeof record) == 0) {
			out << "projection perspective camera=" << cameraText << " target=" << targetText << '\n';
			return;
		}
	}
	out << "projection bytes=" << Hex(bytes, size) << '\n';
}

void ClearModel3D(HostServices& services)
{
	services.modelBox.reset();
	services.modeler = Modeler::StandIn();
	// Cleared by bytes, since the writer takes the view as fresh only when each byte of the record
	// is 0.
	std::memset(static_cast<void*>(&services.projection3D), 0, sizeof services.projection3D);
}

}  // namespace sim
