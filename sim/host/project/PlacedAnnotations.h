// A project's worth of placed annotations, for tests and benchmarks: Text elements that show a
// clause and carry its annotation record in their add-on data block, written as the add-on writes
// it, put straight into the stand-in host's store.
#pragma once

#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"
#include "sim/host/HostServices.h"

namespace sim {

class HostStore;

struct PlacedAnnotations {
	// The add-on data block's words as the add-on stores a record.
	static constexpr Int16 DataVersion = 1;
	static constexpr Int16 PlatformSign = 0x5757;
	static constexpr UInt32 DataFlags = 0x0100000F;

	// The fields of one clause.
	struct Clause {
		std::string section, code, number, revision, zelTitle, hiddenNumber, originalDisplayTitle,
			modelDisplayTitle;
		bool isAccepted = false;
	};
	// Clause n: section "S<n>", code "C<n>", number and hidden number "<n>" and "H<n>", revision
	// "1", title "Clause <n>", both display titles "Clause <n> text".
	static Clause Numbered(Int64 n);
	// The stored record (no declaration; "isAccepted" only when set), XML-escaped.
	static std::string RecordText(const Clause& clause);

	// Places count Texts over that many new drawings of the database type (ids from 1000, index
	// 1; none: the floor plan): element i goes to drawing i mod drawings and shows clause
	// i / perClause. The drawings in order; with none, the plan alone.
	static std::vector<HostDatabase> Place(HostStore& store, Int64 count, Int64 drawings, Int64 perClause = 10,
										   Int32 databaseType = 2);
	// One Text in the database showing content, carrying the block (none when empty); its index.
	static Int32 PlaceText(HostStore& store, const HostDatabase& database, const std::string& content,
						   const std::string& block);
	// One text Label (element type 16) carrying the block; with content, the label shows it (no
	// content memo otherwise); its index.
	static Int32 PlaceLabel(HostStore& store, const HostDatabase& database, const std::string& block,
							const std::string& content = "");
};

}  // namespace sim
