/*
 * Writes attributes as raw "attribute" lines and reads them back, but only those that a shorter
 * statement cannot reproduce. To decide that, the two LineTells functions build the attribute anew
 * from what the short line would hold and compare it with the real one byte for byte.
 * WriteAttributeLines skips what they accept, so the writers of the short lines must use the same
 * test or an attribute would be lost or written twice.
 */
#include "sim/host/project/AttributeStatements.h"

#include <cstddef>
#include <cstring>

#include "platform/api/AttributeRecords.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

constexpr Int32 LayerType = 2;
constexpr Int32 MaterialType = 6;
constexpr Int32 ZoneCategoryType = 9;

// The bound matters for a name that fills its buffer and has no terminator.
std::string Text(const char* buffer, std::size_t size)
{
	return std::string(buffer, strnlen(buffer, size));
}

// Compares the whole record, so a single byte set in a field that the short line cannot give
// forces the raw form.
bool SameAttribute(const HostAttribute& a, const HostAttribute& b)
{
	return std::memcmp(&a.record, &b.record, sizeof a.record) == 0 && a.definitions == b.definitions &&
		   a.hasTextureLocation == b.hasTextureLocation && a.texturePath == b.texturePath;
}

}  // namespace

// The lines' readers take indexes from 1 and keep the record's index at its place.
bool LayerLineTells(Int16 index, const HostAttribute& layer)
{
	// Only name and flags are carried over; whatever else the layer holds shows up as a
	// difference.
	HostAttributes made;
	HostAttribute& again = made.Put(LayerType, index, Text(layer.record.header.name, HostAttributeNameSize));
	again.record.header.flags = layer.record.header.flags;
	return index >= 1 && layer.record.header.typeID == LayerType && SameAttribute(layer, again);
}

bool ZoneCategoryLineTells(Int16 index, const HostAttribute& category)
{
	HostAttributes made;
	const HostZoneCategoryRecord& own = category.record.zoneCategory;
	HostAttribute& again = made.Put(ZoneCategoryType, index, Text(own.header.name, HostAttributeNameSize));
	const std::string stamp = Text(own.stampName, HostZoneStampNameSize);
	// A stamp name of the field's full width has no terminator: stamp= cannot give it.
	if (stamp.size() >= HostZoneStampNameSize)
		return false;
	std::memcpy(again.record.zoneCategory.stampName, stamp.data(), stamp.size());
	return index >= 1 && own.header.typeID == ZoneCategoryType && SameAttribute(category, again);
}

void WriteAttributeLines(std::ostream& out, const HostAttributes& attributes)
{
	for (const auto& ofType : attributes.byType) {
		for (const auto& entry : ofType.second) {
			const HostAttribute& attribute = entry.second;
			if ((ofType.first == LayerType && LayerLineTells(entry.first, attribute)) ||
				(ofType.first == ZoneCategoryType && ZoneCategoryLineTells(entry.first, attribute)))
				continue;
			// Works on a copy, so the stored material keeps its pointer. It is cleared before the
			// trimming below, so that it cannot lengthen the line.
			HostAttributeRecord record = attribute.record;
			if (ofType.first == MaterialType)
				record.material.textureLocation = nullptr;
			// Only zeros at the end go: 5, 0, 7, 0, 0 is cut to 5, 0, 7.
			std::size_t size = sizeof record.bytes;
			while (size > 0 && record.bytes[size - 1] == 0)
				--size;
			out << "attribute " << ofType.first << ' ' << entry.first << " bytes="
				<< Hex(reinterpret_cast<const unsigned char*>(record.bytes), size);
			for (const auto& definition : attribute.definitions)
				out << " definitions." << definition.first << '=' << Hex(definition.second);
			// Goes by the flag and not by the path, because the reader sets the flag whenever the
			// key is there, even with an empty path.
			if (attribute.hasTextureLocation)
				out << " texture=" << Quote(attribute.texturePath);
			out << '\n';
		}
	}
}

bool ReadAttributeStatement(HostAttributes& attributes, const std::vector<std::pair<std::string, std::string>>& words,
							std::string& error)
{
	long long type = 0;
	long long index = 0;
	// The first two words must be bare, without a value. The index may be any Int16, also 0 or
	// negative, which the short lines cannot give.
	if (words.size() < 2 || !words[0].second.empty() || !words[1].second.empty() ||
		!ParseWhole(words[0].first, 1, HostAttributeTypeCount, type) || !ParseWhole(words[1].first, -32768, 32767, index)) {
		error = "\"attribute\" takes a type from 1 to " + std::to_string(HostAttributeTypeCount) + " and an index";
		return false;
	}
	if (attributes.Find(static_cast<Int32>(type), static_cast<Int16>(index)) != nullptr) {
		error = "attribute " + std::to_string(type) + " " + std::to_string(index) + " twice";
		return false;
	}
	// Filled apart from the store and put there at the very end, so a line that fails leaves the
	// attributes unchanged.
	HostAttribute attribute;
	for (std::size_t i = 2; i < words.size(); ++i) {
		const std::string& key = words[i].first;
		const std::string& value = words[i].second;
		std::string bytes;
		// Handled before the decoding below, since a path is plain text while the values of the
		// other keys are hex.
		if (key == "texture") {
			attribute.hasTextureLocation = true;
			attribute.texturePath = value;
			continue;
		}
		if (!FromHex(value, bytes, error))
			return false;
		long long field = 0;
		if (key == "bytes") {
			if (bytes.size() > sizeof attribute.record.bytes) {
				error = "bytes past the end of the attribute record";
				return false;
			}
			std::memcpy(attribute.record.bytes, bytes.data(), bytes.size());
		} else if (key.compare(0, 12, "definitions.") == 0 && ParseWhole(key.substr(12), 0, AttributeMemoRecord::FieldCount - 1, field)) {
			// The number after the 12 characters of "definitions." is the memo field, so
			// "definitions.3" fills field 3. A key given again replaces the earlier bytes.
			attribute.definitions[static_cast<UInt32>(field)] = bytes;
		} else {
			error = "unknown key \"" + key + "\" of an attribute";
			return false;
		}
	}
	// A location is the host's own object, never a file's bytes.
	if (type == MaterialType)
		attribute.record.material.textureLocation = nullptr;
	attributes.byType[static_cast<Int32>(type)][static_cast<Int16>(index)] = attribute;
	return true;
}

}  // namespace sim
