/*
 * Translates the short keys of wall, column, beam, window and door lines into record field names,
 * and converts the keys of a wall join to and from text. ExpandElementShortForm only produces name
 * and value pairs; apart from the flag letters and the number of values in a list, it checks no
 * value. ReadJoinKeys and JoinKeysText mirror each other, so a join written by one can be read by
 * the other.
 */
#include "sim/host/project/WallStatements.h"

#include "sim/host/HostElements.h"
#include "sim/host/project/ProjectWords.h"

namespace sim {

namespace {

constexpr UInt8 WallType = 1;
constexpr UInt8 ColumnType = 2;
constexpr UInt8 BeamType = 3;
constexpr UInt8 WindowType = 4;
constexpr UInt8 DoorType = 5;

// Empty parts survive, so "1,,3" counts as three values and the middle field gets an empty text.
std::vector<std::string> Split(const std::string& text)
{
	std::vector<std::string> parts;
	std::size_t from = 0;
	while (true) {
		const std::size_t comma = text.find(',', from);
		parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
		if (comma == std::string::npos)
			return parts;
		from = comma + 1;
	}
}

// names[i] = parts[i]; exactly as many parts as names.
bool Spread(const std::string& key, const std::string& value, const std::vector<std::string>& names,
			std::vector<std::pair<std::string, std::string>>& fields, std::string& error)
{
	// The count is checked before anything is added, so a mismatch leaves fields as they were.
	const std::vector<std::string> parts = Split(value);
	if (parts.size() != names.size()) {
		error = key + "= takes " + std::to_string(names.size()) + " values";
		return false;
	}
	for (std::size_t i = 0; i < names.size(); ++i)
		fields.emplace_back(names[i], parts[i]);
	return true;
}

}  // namespace

bool ExpandElementShortForm(UInt8 typeID, const std::string& key, bool hasValue, const std::string& value,
							std::vector<std::pair<std::string, std::string>>& fields, std::string& error)
{
	// False has two meanings, told apart by error: empty when the key is no short form of this
	// type, filled when its value is malformed. Text left from an earlier call would blur them.
	error.clear();
	const bool joinery = typeID == WindowType || typeID == DoorType;
	// Only span and circular may stand without a value. Written with one, as in "span=1", they
	// match nothing below and return false with no error.
	if (!hasValue) {
		if ((key == "span" && (typeID == WallType || typeID == ColumnType)) || (key == "circular" && typeID == ColumnType)) {
			fields.emplace_back(key, "1");
			return true;
		}
		return false;
	}
	if (key == "pens" && (typeID == WallType || typeID == ColumnType || typeID == BeamType))
		return Spread(key, value, {"pen", "secondPen", "thirdPen", "fourthPen"}, fields, error);
	if (key == "pens" && joinery)
		return Spread(key, value, {"pen", "penRole9", "penRole10", "penRole11"}, fields, error);
	if (key == "materials" && typeID == WallType)
		return Spread(key, value, {"materialA", "materialB", "materialC"}, fields, error);
	if (key == "materials" && typeID == BeamType)
		return Spread(key, value, {"material1", "material2", "material3", "material4", "material5"}, fields, error);
	if (key == "at" && typeID == ColumnType) {
		fields.emplace_back("origin", value);
		return true;
	}
	if (key == "part" && joinery) {
		fields.emplace_back("libIndex", value);
		return true;
	}
	if (key == "flags" && joinery) {
		// "D,F" yields flagD=1 and flagF=1. Letters need commas between them and must be capitals;
		// "DF", "d" and an empty value are refused.
		for (const std::string& letter : Split(value)) {
			if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'G') {
				error = "flags= takes letters A to G";
				return false;
			}
			fields.emplace_back(std::string("flag") + letter, "1");
		}
		return true;
	}
	return false;
}

bool ReadJoinKeys(const std::vector<std::pair<std::string, std::string>>& keys, HostWallJoin& join,
				  std::string& error)
{
	// A key that is absent leaves the join's present value alone, and a repeated key overwrites
	// the earlier one.
	for (const auto& key : keys) {
		long long number = 0;
		if (key.first == "list" && ParseWhole(key.second, 1, 5, number))
			join.list = static_cast<Int32>(number);
		else if (key.first == "flag" && ParseWhole(key.second, 0, 255, number))
			join.flag = static_cast<UInt8>(number);
		else {
			// A known key whose number is out of range also ends up here, so the name is tested
			// again to choose the message: list=6 reports a bad list, not an unknown key.
			error = key.first == "list" || key.first == "flag" ? "bad " + key.first + " \"" + key.second + "\" of a join"
															   : "unknown key \"" + key.first + "\" of a join";
			return false;
		}
	}
	return true;
}

std::string JoinKeysText(const HostWallJoin& join)
{
	// The leading space lets the text follow the element name directly. A flag of 0 is left out.
	std::string text = " list=" + std::to_string(join.list);
	if (join.flag != 0)
		text += " flag=" + std::to_string(join.flag);
	return text;
}

}  // namespace sim
