// What the session's acts did to the project's elements, for the transcript: each element as the
// project file writes it (its record keys, content, add-on data and links), compared with the last
// look, so that an act shows the elements it made, changed or removed.
//
// An act costs what it changed, not the project: each look keeps every element's written block and
// a fingerprint of what its block is written from (its record, memo, data, links, outline, bodies,
// quantities and whether its index follows the one before). After an act only the elements whose
// fingerprint differs, or that are new, are written again (on a scratch store, beside a stand-in
// of the element before them so that their index reads as in the whole file); a drawing that holds
// curtain-wall parts, which stand under their owners, is written whole when anything in it changed.
// The whole project is written again only when the GUIDs' names changed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "sim/host/HostServices.h"
#include "sim/host/session/SessionPlayer.h"

namespace sim {
class HostStore;
}

namespace hostprog {

class ElementReport {
public:
	ElementReport();
	~ElementReport();

	// One element's statement and its indented lines (heredocs whole), under its database's word
	// and id ("plan", "section 1,101").
	struct Block {
		std::string database;
		std::string element;
		std::vector<std::string> lines;
	};

	// Takes the store's elements as they are now without reporting them (a project opened or
	// closed is no element edit).
	void Look(const sim::HostStore& store);
	// The elements new or changed since the last look (their lines, under "elements:" and their
	// database) and those gone; then looks again. Empty when nothing changed.
	std::vector<sim::PlayedLine> Changes(const sim::HostStore& store);

	// The project file text's element blocks in file order.
	static std::vector<Block> Blocks(const std::string& projectText);

private:
	// One element of a drawing as last reported: its identity, fingerprint and block.
	struct Unit {
		UInt8 type = 0;
		Int32 index = 0;
		GS::Guid guid;
		UInt64 print = 0;
		Block block;
	};
	// A drawing as last reported: its elements in file order (each one block), or, for a drawing
	// whose parts stand under their owners, its blocks alone.
	struct Drawing {
		bool whole = false;
		UInt64 print = 0;
		std::vector<Unit> units;
		std::vector<Block> blocks;
	};
	struct Less {
		bool operator()(const sim::HostDatabase& a, const sim::HostDatabase& b) const;
	};
	using Drawings = std::map<sim::HostDatabase, Drawing, Less>;

	// Writes the whole project and compares it with the last look.
	std::vector<sim::PlayedLine> WholeChanges(const sim::HostStore& store, bool report);

	Drawings drawings;
	std::vector<sim::HostDatabase> order;  // the drawings in the last look's file order
	bool looked = false;
	// A project that lists a drawing twice is compared whole, from these blocks.
	bool wholeOnly = false;
	std::vector<Block> lastWhole;
	// The scratch store the changed elements are written on; it holds the project's GUID names.
	std::unique_ptr<sim::HostStore> scratch;
};

}  // namespace hostprog
