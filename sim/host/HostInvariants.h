// What the stand-in host holds true of its project, and the check that finds where it does not.
// SimHost checks at its calls (sim/host/session/SimHost.h); tests and the host program's sessions
// fail at the first breach, which the check names.
//
// The invariants:
// - GUIDs are unique within the project: no two elements, in one database or in two, hold one; no
//   element holds the null GUID;
// - no index is held by two GUIDs: the element at index i of a type says that type and index, and
//   the database's GUID index sends its GUID there and holds no other entry;
// - every part's owner exists: the element a part names as owner (sim/host/HostElementParts.h) is
//   in the part's database; a curtain wall's part always names one;
// - a wall's record and outline agree: every point of its relation outline lies within the wall's
//   reach of its reference line (its thickness, its offset and the bulge of a curved wall).
//
// A full check looks at every element once, and at every GUID index once to find a GUID two
// drawings hold. At calls it runs paced (CheckAtCall): whenever the calls since the last check,
// times CallsPerElement, reach the elements the last check saw, so a project of up to
// CallsPerElement elements is checked at every call and a larger one costs that many element
// looks a call.
#pragma once

#include <cstddef>
#include <string>

namespace sim {

class HostStore;

class HostInvariants {
public:
	static constexpr std::size_t CallsPerElement = 64;

	// The first breach in the store, named ("two elements hold {GUID}: ..."); empty when it is whole.
	// elements, when given, is set to the elements looked at.
	static std::string FirstBreach(const HostStore& store, std::size_t* elements = nullptr);

	// At a host call: a full check when one is due (always the first time); its breach or empty.
	std::string CheckAtCall(const HostStore& store);
	// A full check now; the next one at a call is paced from here.
	std::string CheckNow(const HostStore& store);

private:
	std::size_t callsSinceCheck_ = 0;
	std::size_t elementsSeen_ = 0;
	bool checked_ = false;
};

}  // namespace sim
