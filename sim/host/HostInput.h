// The stand-in host's interactive input: Interface 'IPOI', 'ILIN', 'IARC', 'IPOL' answered from
// the scripted user's queued input acts, and the rubber lines of 'DRLI'. Kept in the one store
// (HostStore::Input); tests queue acts and polygons and read the records the host was given.
//
// Each input call takes acts from the front of the queue until one ends it:
// - track X,Y: the point callback gets the cursor (track flag 1) and may move it;
// - click X,Y: the same, then the adjusted cursor is the answer: point and line at 384 (a point
//   click also writes the act's element record at 408), arc at 368 with byte 257 clear (at 344
//   with it set when arcEndAtStart is set); in a polygon input with callbacks the add-point
//   callback gets it and the input goes on; in host-polygon mode it is the next coordinate;
// - add, remove (polygon input): the add-point callback with the last adjusted cursor, the
//   remove-point callback;
// - done ends a polygon input (answer 0): in host-polygon mode the host hands back coordinate 1 =
//   the record's start point, then the clicks (coordinate 0 unused), and no arc;
// - escape ends any input with EscapeAnswer.
// A host-polygon input whose queue starts with a queued polygon takes that polygon as it is (its
// counts may be set to disagree with its arrays). An act that does not fit the input (add in a
// point input, done in a line input, a polygon for a callback input) is counted in outOfPlace and
// ends the input as an escape. An input call with nothing queued answers EscapeAnswer and counts
// in unanswered; a callback that lets an exception escape counts in threw (logged "... threw");
// the session fails on any of these counts.
//
// Logged as "Interface IPOI \"prompt\"", "Interface ILIN \"prompt\" from X,Y,Z", "Interface IARC
// \"prompt\" about X,Y,Z from X,Y,Z", "Interface IPOL \"prompt\" from X,Y,Z" (with " host
// polygon M" in that mode), "Interface DRLI X,Y,Z X,Y,Z MODE"; each callback call as "Driver INPUT
// track|click X,Y -> X,Y,Z", "Driver INPUT add X,Y,Z", "Driver INPUT remove". 'DRLI' answers 0
// unless its line is armed with FailCall or it is the failRubberLineAt-th line drawn (from 1).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/InputRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace sim {

struct HostInputAct {
	enum class Kind { Track, Click, Add, Remove, Done, Escape };
	Kind kind = Kind::Escape;
	double x = 0.0;
	double y = 0.0;
	// The element a point click hits (all zero: none).
	ElementNeigRecord element{};
};

// The polygon a host-polygon input hands back: coords[0] is the unused entry 0. A count of -1
// stands for the array's size (coords without entry 0).
struct HostInputPolygon {
	std::vector<HostCoord2D> coords;
	std::vector<InputPolyArcRecord> arcs;
	Int32 coordCount = -1;
	Int32 arcCount = -1;
};

// One input call as the host received it: its selector and the record's bytes on entry.
struct HostInputCall {
	UInt32 selector = 0;
	std::string record;
};

struct HostInput {
	static constexpr GSErrCode EscapeAnswer = static_cast<GSErrCode>(0x81060003u);

	struct Item {
		std::optional<HostInputAct> act;
		std::optional<HostInputPolygon> polygon;
	};
	std::deque<Item> queue;

	// The host writes an arc's end at 344 and sets byte 257.
	bool arcEndAtStart = false;
	// The 'DRLI' that answers an error, counted over rubberLines (from 1); 0 none.
	std::size_t failRubberLineAt = 0;

	std::vector<HostInputCall> calls;
	std::vector<RubberLineRecord> rubberLines;
	UInt32 unanswered = 0;
	UInt32 outOfPlace = 0;
	// Callback calls that let an exception escape.
	UInt32 threw = 0;

	void Queue(const HostInputAct& act) { queue.push_back(Item{act, std::nullopt}); }
	void QueuePolygon(const HostInputPolygon& polygon) { queue.push_back(Item{std::nullopt, polygon}); }
};

// True for 'IPOI', 'ILIN', 'IARC', 'IPOL' and 'DRLI'.
bool IsInputSelector(UInt32 selector);
// The interface entry for those selectors.
GSErrCode InputInterface(UInt32 selector, void* record, void* second);

// "x,y,z" (or "x,y") as the log writes coordinates: up to 6 significant digits, no "-0".
std::string CoordinateText(double x, double y);
std::string CoordinateText(const HostCoord3D& point);

}  // namespace sim
