/*
 * Answers the add-on's interactive input requests from a scripted queue in place of a user.
 * InputInterface logs the call, keeps a copy of the input record and chooses a handler by
 * selector: point, line and arc input share PickPoint, while polygons are either gathered by the
 * host or reported point by point through the add-on's callbacks. These handlers take items from
 * the front of the same queue, so the script's order must match the order of the calls. An item
 * that does not fit ends the input as an escape and is counted. Rubber lines use no queue items
 * and are recorded.
 */
#include "sim/host/HostInput.h"

#include <cstdio>
#include <cstring>

#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

constexpr UInt32 PointInput = FourCharCode("IPOI");
constexpr UInt32 LineInput = FourCharCode("ILIN");
constexpr UInt32 ArcInput = FourCharCode("IARC");
constexpr UInt32 PolygonInput = FourCharCode("IPOL");
constexpr UInt32 RubberLine = FourCharCode("DRLI");

using Kind = HostInputAct::Kind;

std::string Number(double value)
{
	char text[32];
	std::snprintf(text, sizeof text, "%.6g", value);
	// Negative zero prints as "-0"; it is turned into "0" so that equal positions give equal log
	// text.
	return std::strcmp(text, "-0") == 0 ? "0" : text;
}

// The prompt as far as its terminator, never past the field.
std::string Prompt(const char* field)
{
	return QuotedText(std::string(field, strnlen(field, static_cast<std::size_t>(HostInputPromptSize))));
}

std::size_t RecordSize(UInt32 selector)
{
	switch (selector) {
	case PointInput: return sizeof(PointInputRecord);
	case LineInput: return sizeof(LineInputRecord);
	case ArcInput: return sizeof(ArcInputRecord);
	case PolygonInput: return sizeof(PolygonInputRecord);
	// The default is the rubber line's size, so a new input selector needs its own case:
	// InputInterface copies this many bytes from the record.
	default: return sizeof(RubberLineRecord);
	}
}

std::string Arguments(UInt32 selector, const void* record)
{
	// The text is built for the log before InputInterface tests the record, so null has to be
	// handled here.
	if (record == nullptr)
		return " null";
	if (selector == PointInput)
		return " " + Prompt(static_cast<const PointInputRecord*>(record)->prompt);
	if (selector == LineInput) {
		const auto* line = static_cast<const LineInputRecord*>(record);
		return " " + Prompt(line->prompt) + " from " + CoordinateText(line->start);
	}
	if (selector == ArcInput) {
		const auto* arc = static_cast<const ArcInputRecord*>(record);
		return " " + Prompt(arc->prompt) + " about " + CoordinateText(arc->origin) + " from " +
			   CoordinateText(arc->start);
	}
	if (selector == PolygonInput) {
		const auto* polygon = static_cast<const PolygonInputRecord*>(record);
		std::string text = " " + Prompt(polygon->prompt) + " from " + CoordinateText(polygon->start);
		if (polygon->hostPolygon != 0)
			text += " host polygon " + std::to_string(polygon->method);
		return text;
	}
	const auto* line = static_cast<const RubberLineRecord*>(record);
	return " " + CoordinateText(line->start) + " " + CoordinateText(line->end) + " " + std::to_string(line->mode);
}

// Runs the add-on's callback; an escaping exception is logged and counted.
template <typename Call>
void Callback(SimHost& host, const std::string& what, Call call)
{
	// Stops the add-on's exceptions here, so one failing callback does not end the scripted input;
	// the queue goes on with its next item.
	try {
		call();
	} catch (...) {
		host.Enter("Driver", "INPUT " + what + " threw");
		++host.Store().Input().threw;
	}
}

// One cursor position through the point callback (when there is one): the adjusted position.
HostCoord3D Cursor(SimHost& host, InputPointCallback callback, const HostInputAct& act)
{
	InputCursorRecord cursor;
	std::memset(&cursor, 0, sizeof cursor);
	// Acts carry x and y, so input starts at z 0. The callback gets the record's address and may
	// change the position in place.
	cursor.position = HostCoord3D{act.x, act.y, 0.0};
	cursor.track = 1;
	const std::string what = std::string(act.kind == Kind::Track ? "track " : "click ") + CoordinateText(act.x, act.y);
	if (callback != nullptr) {
		// Stays false when the callback throws, so the log shows an adjusted position just for a
		// callback that returned. The position is returned in both cases.
		bool answered = false;
		Callback(host, what, [&] {
			callback(&cursor);
			answered = true;
		});
		if (answered)
			host.Enter("Driver", "INPUT " + what + " -> " + CoordinateText(cursor.position));
	}
	return cursor.position;
}

// The next act or polygon for an input; none left: counted as unanswered.
bool Next(HostInput& input, HostInput::Item& item)
{
	if (input.queue.empty()) {
		++input.unanswered;
		return false;
	}
	// Copied out before the pop, which destroys the front item.
	item = input.queue.front();
	input.queue.pop_front();
	return true;
}

// Point, line and arc input: tracks until a click (the adjusted cursor) or an escape.
GSErrCode PickPoint(SimHost& host, InputPointCallback callback, HostCoord3D& picked, ElementNeigRecord* element)
{
	HostInput& input = host.Store().Input();
	HostInput::Item item;
	while (Next(input, item)) {
		// An item without an act is a queued polygon. It has already left the queue, so the next
		// input call starts with the item after it.
		if (!item.act || (item.act->kind != Kind::Track && item.act->kind != Kind::Click &&
						  item.act->kind != Kind::Escape)) {
			++input.outOfPlace;
			return HostInput::EscapeAnswer;
		}
		if (item.act->kind == Kind::Escape)
			return HostInput::EscapeAnswer;
		const HostCoord3D position = Cursor(host, callback, *item.act);
		// For Track, Track, Click the callback runs three times and the third adjusted position is
		// picked. On an escape the caller's picked point and element are not written.
		if (item.act->kind == Kind::Click) {
			picked = position;
			if (element != nullptr)
				*element = item.act->element;
			return NoError;
		}
	}
	return HostInput::EscapeAnswer;
}

// Copies the vectors into new handles for the caller.
template <typename Entry>
GSHandle NewHandle(const std::vector<Entry>& entries)
{
	// Allocates for an empty vector too, because ReturnPolygon reads a null handle as a failure.
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(entries.size() * sizeof(Entry)), 0, 0);
	if (handle != nullptr && !entries.empty())
		std::memcpy(*handle, entries.data(), entries.size() * sizeof(Entry));
	return handle;
}

GSErrCode ReturnPolygon(const HostInputPolygon& polygon, ReturnedPolygonRecord* out)
{
	out->coords = NewHandle(polygon.coords);
	out->arcs = NewHandle(polygon.arcs);
	// The caller gets both handles or neither: if one allocation fails, the other is released.
	if (out->coords == nullptr || out->arcs == nullptr) {
		BMKillHandle(&out->coords);
		BMKillHandle(&out->arcs);
		return HostErrBadParameters;
	}
	// A count of zero or more is passed on as scripted, even if it differs from the data. A
	// negative one is derived, leaving out the unused entry at index 0: a start and two clicks
	// give 4 entries and a count of 3.
	out->coordCount = polygon.coordCount >= 0 ? polygon.coordCount
											  : static_cast<Int32>(polygon.coords.empty() ? 0 : polygon.coords.size() - 1);
	out->arcCount = polygon.arcCount >= 0 ? polygon.arcCount : static_cast<Int32>(polygon.arcs.size());
	return NoError;
}

GSErrCode HostPolygon(SimHost& host, const PolygonInputRecord& record, ReturnedPolygonRecord* out)
{
	HostInput& input = host.Store().Input();
	if (out == nullptr)
		return HostErrBadParameters;
	// Zeroed before the queue is read, so an escape leaves null handles and zero counts.
	std::memset(out, 0, sizeof *out);
	if (!input.queue.empty() && input.queue.front().polygon) {
		// A ready-made polygon answers the whole call. It is copied because the pop destroys the
		// original.
		const HostInputPolygon polygon = *input.queue.front().polygon;
		input.queue.pop_front();
		return ReturnPolygon(polygon, out);
	}
	HostInputPolygon gathered;
	// Index 0 is a filler, so the polygon's points count from 1; the start point in the record is
	// the first of them.
	gathered.coords.push_back(HostCoord2D{0.0, 0.0});
	gathered.coords.push_back(HostCoord2D{record.start.x, record.start.y});
	HostInput::Item item;
	while (Next(input, item)) {
		if (!item.act || item.act->kind == Kind::Add || item.act->kind == Kind::Remove) {
			++input.outOfPlace;
			return HostInput::EscapeAnswer;
		}
		switch (item.act->kind) {
		case Kind::Escape: return HostInput::EscapeAnswer;
		case Kind::Done: return ReturnPolygon(gathered, out);
		case Kind::Click: gathered.coords.push_back(HostCoord2D{item.act->x, item.act->y}); break;
		// Tracking has no effect here, since this form of input has no point callback.
		default: break;
		}
	}
	return HostInput::EscapeAnswer;
}

GSErrCode CallbackPolygon(SimHost& host, const PolygonInputCallbacks* callbacks)
{
	HostInput& input = host.Store().Input();
	if (callbacks == nullptr)
		return HostErrBadParameters;
	// The latest adjusted cursor, set by Track and Click. Add uses it, so an Add before either of
	// them is out of place.
	std::optional<HostCoord3D> last;
	HostInput::Item item;
	while (Next(input, item)) {
		if (!item.act) {
			++input.outOfPlace;
			return HostInput::EscapeAnswer;
		}
		const HostInputAct& act = *item.act;
		switch (act.kind) {
		case Kind::Escape: return HostInput::EscapeAnswer;
		case Kind::Done: return NoError;
		case Kind::Track: last = Cursor(host, callbacks->point, act); break;
		case Kind::Click:
		case Kind::Add: {
			// A click is a cursor move followed by an add. After Track, an Add reuses the adjusted
			// position without calling the point callback again.
			if (act.kind == Kind::Click)
				last = Cursor(host, callbacks->point, act);
			if (!last) {
				++input.outOfPlace;
				return HostInput::EscapeAnswer;
			}
			InputCursorRecord cursor;
			std::memset(&cursor, 0, sizeof cursor);
			cursor.position = *last;
			host.Enter("Driver", "INPUT add " + CoordinateText(cursor.position));
			if (callbacks->addPoint != nullptr)
				Callback(host, "add", [&] { callbacks->addPoint(&cursor); });
			break;
		}
		case Kind::Remove:
			host.Enter("Driver", "INPUT remove");
			// No point list is kept here: the add-on drops the point itself, and the last cursor
			// stays usable for a following Add.
			if (callbacks->removePoint != nullptr)
				Callback(host, "remove", [&] { callbacks->removePoint(); });
			break;
		}
	}
	return HostInput::EscapeAnswer;
}

GSErrCode DrawRubberLine(SimHost& host, const RubberLineRecord* line)
{
	HostInput& input = host.Store().Input();
	if (line == nullptr)
		return HostErrBadParameters;
	// Recorded before the failure test, so the failing line counts too. With failRubberLineAt at
	// 3, the third line fails and the fourth succeeds; 0 turns this off.
	input.rubberLines.push_back(*line);
	if (input.failRubberLineAt != 0 && input.rubberLines.size() == input.failRubberLineAt)
		return HostErrBadParameters;
	return NoError;
}

}  // namespace

std::string CoordinateText(double x, double y)
{
	return Number(x) + "," + Number(y);
}

std::string CoordinateText(const HostCoord3D& point)
{
	return Number(point.x) + "," + Number(point.y) + "," + Number(point.z);
}

// InputInterface treats a selector it does not match as polygon input, so callers need this test
// first.
bool IsInputSelector(UInt32 selector)
{
	return selector == PointInput || selector == LineInput || selector == ArcInput || selector == PolygonInput ||
		   selector == RubberLine;
}

GSErrCode InputInterface(UInt32 selector, void* record, void* second)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("Interface", FourCharText(selector) + Arguments(selector, record), error);
	if (host == nullptr)
		return error;
	if (record == nullptr)
		return HostErrBadParameters;
	if (selector == RubberLine)
		return DrawRubberLine(*host, static_cast<const RubberLineRecord*>(record));
	HostInput& input = host->Store().Input();
	// Copied before the input runs, so the record is kept as the add-on passed it, without the
	// picked results.
	input.calls.push_back(HostInputCall{selector, std::string(static_cast<const char*>(record), RecordSize(selector))});
	// The second argument is a callback for point, line and arc input. For polygons it is a data
	// pointer, cast again below, and this value is not used.
	const auto callback = reinterpret_cast<InputPointCallback>(second);
	if (selector == PointInput) {
		auto* point = static_cast<PointInputRecord*>(record);
		return PickPoint(*host, callback, point->picked, &point->element);
	}
	if (selector == LineInput)
		return PickPoint(*host, callback, static_cast<LineInputRecord*>(record)->picked, nullptr);
	if (selector == ArcInput) {
		auto* arc = static_cast<ArcInputRecord*>(record);
		// Picked into a local, so an escape leaves the arc record unchanged. With arcEndAtStart
		// set, the point goes to start and the flag tells the add-on to look there.
		HostCoord3D end{};
		const GSErrCode answer = PickPoint(*host, callback, end, nullptr);
		if (answer == NoError) {
			arc->endAtStart = input.arcEndAtStart ? 1 : 0;
			(input.arcEndAtStart ? arc->start : arc->end) = end;
		}
		return answer;
	}
	const auto* polygon = static_cast<const PolygonInputRecord*>(record);
	if (polygon->hostPolygon != 0)
		return HostPolygon(*host, *polygon, static_cast<ReturnedPolygonRecord*>(second));
	return CallbackPolygon(*host, static_cast<const PolygonInputCallbacks*>(second));
}

}  // namespace sim
