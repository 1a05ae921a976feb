// What the session's acts did to the project's elements, for the transcript: each element as the
// project file writes it (its record keys, content, add-on data and links), compared with the last
// look, so that an act shows the elements it made, changed or removed.
#pragma once

#include <string>
#include <vector>

#include "sim/host/session/SessionPlayer.h"

namespace sim {
class HostStore;
}

namespace hostprog {

class ElementReport {
public:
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
	std::vector<Block> last;
};

}  // namespace hostprog
