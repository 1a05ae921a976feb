/*
 * Runs the host's point, line, arc and polygon inputs and turns the answers into vertices. An
 * input marks its path active, commits the present vertex count, fills a zeroed record and calls
 * the host. During that call the static callbacks find the path through active and pass the cursor
 * to Track, which applies the line or arc constraint first, then the hook and guide, then draws.
 * The constraint travels in lineConstrained, arcMode, anchor and lastVertex, so these must be set
 * before the host is called. On an error answer Rollback cuts the path back to the committed
 * count.
 */
#include "framework/ui/input/UserPath.h"

#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "framework/core/host/Host.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/ui/input/PathGuide.h"
#include "framework/ui/input/RubberBander.h"
#include "framework/ui/input/UserPoint.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

constexpr UInt32 PointInput = FourCharCode("IPOI");
constexpr UInt32 LineInput = FourCharCode("ILIN");
constexpr UInt32 ArcInput = FourCharCode("IARC");
constexpr UInt32 PolygonInput = FourCharCode("IPOL");

// The host's order of the type block's keys.
constexpr Int32 TypeBlockKeys[HostInputTypeBlockCount] = {1, 3, 4, 5, 6, 7, 8, 9, 2, 10, 11, 13, 12, 14};

HostCoord3D Coord(const CadPoint& point)
{
	HostCoord3D coord;
	point.Get3D(coord);
	return coord;
}

CadPoint Point(const HostCoord3D& coord)
{
	return CadPoint(coord.x, coord.y, coord.z);
}

void* CallbackArgument(InputPointCallback callback)
{
	return reinterpret_cast<void*>(callback);
}

// Frees the handles of a returned host polygon, whatever happens to the input.
struct ReturnedPolygon {
	ReturnedPolygonRecord record;
	// Zeroing gives null handles, which the destructor and the first pass of GetPolygon's loop
	// then see when the host has filled in nothing.
	ReturnedPolygon() { std::memset(&record, 0, sizeof record); }
	~ReturnedPolygon()
	{
		BMKillHandle(&record.coords);
		BMKillHandle(&record.arcs);
	}
	// A copy would kill the same two handles a second time.
	ReturnedPolygon(const ReturnedPolygon&) = delete;
	ReturnedPolygon& operator=(const ReturnedPolygon&) = delete;

	// The counts fit the handles the host gave (coordinates 0 to coordCount).
	bool IsWhole() const
	{
		if (record.coordCount < 0 || record.arcCount < 0 || record.coords == nullptr)
			return false;
		const GSSize coordBytes = BMGetHandleSize(record.coords);
		const GSSize arcBytes = record.arcs != nullptr ? BMGetHandleSize(record.arcs) : 0;
		// A coordCount of 4 needs room for five coordinates. Widening to 64 bits before adding 1
		// keeps the largest Int32 count from overflowing. Null arcs count as 0 bytes, so they pass
		// only with an arcCount of 0.
		return static_cast<UInt64>(record.coordCount) + 1 <= static_cast<UInt64>(coordBytes) / sizeof(HostCoord2D) &&
			   static_cast<UInt64>(record.arcCount) <= static_cast<UInt64>(arcBytes) / sizeof(InputPolyArcRecord);
	}
};

}  // namespace

UserPath* UserPath::active = nullptr;

// Makes the path the active one for one input operation, and ends that when it goes (also on an
// exception), unless another path took over meanwhile.
class UserPath::ActiveScope {
public:
	explicit ActiveScope(UserPath* path) : path(path) { active = path; }
	~ActiveScope()
	{
		if (active == path)
			active = nullptr;
	}
	ActiveScope(const ActiveScope&) = delete;
	ActiveScope& operator=(const ActiveScope&) = delete;

private:
	UserPath* path;
};

UserPath::UserPath(RubberBander* bander, PathGuide* guide, UserPoint* hook)
	: CadPolygon(0, 0, false),
	  guide(guide != nullptr ? guide : new PathGuide),
	  bander(bander != nullptr ? bander : new RubberBander),
	  hook(hook != nullptr ? hook : new UserPoint)
{
	// With a zeroed record GetPickedElement gives an empty link until a GetPoint has run.
	std::memset(&inputRecord, 0, sizeof inputRecord);
}

UserPath::~UserPath()
{
	// A helper path made and dropped while another path's input runs leaves that input alone.
	if (active == this) {
		active = nullptr;
		Rollback();
	}
}

CadPolygon* UserPath::Clone() const
{
	return nullptr;
}

PolyPoint UserPath::GetVertex(Int32 index, const PolyPoint* next) const
{
	const Int32 count = GetCount();
	if (index == LastVertex) {
		if (count == 0)
			throw std::out_of_range("");
		index = count - 1;
	}
	// A negative index names no vertex here (the polygon's own look-up would wrap it, and read
	// outside an empty path).
	if (index < 0 || index >= count)
		throw std::out_of_range("");
	// A vertex that is not a UserPoint is returned unchanged, with its angle; only a UserPoint is
	// resolved.
	const PolyPoint* vertex = CadPolygon::GetVertex(index);
	const auto* userPoint = dynamic_cast<const UserPoint*>(vertex);
	if (userPoint == nullptr)
		return *vertex;
	// With three vertices, index 1 is resolved against vertex 2, while index 2 keeps the null
	// next.
	if (next == nullptr && index + 1 < count)
		next = CadPolygon::GetVertex(index + 1);
	return PolyPoint(userPoint->Resolve(next), 0.0, 0);
}

void UserPath::SetStartPoint(const PolyPoint& point)
{
	// Only notes the request. The loops in GetLine, GetArc and GetPolygon test the flag once the
	// host call has returned; GetPoint has no such loop.
	restartPoint = point;
	restartRequested = true;
}

void UserPath::FillTypeBlock(bool& flag, Int32 (&block)[HostInputTypeBlockCount]) const
{
	// Without values the block stays as the caller zeroed it. Otherwise slots follow
	// TypeBlockKeys, not key order: slot 1 takes key 3 and slot 8 takes key 2, and a key without
	// an entry gives the default value.
	flag = HasTypeValues();
	if (!flag)
		return;
	for (Int32 i = 0; i < HostInputTypeBlockCount; ++i)
		block[i] = GetTypeValue(TypeBlockKeys[i]);
}

void UserPath::AppendPicked(const HostCoord3D& point, double angle)
{
	Append(new PolyPoint(Point(point), angle, 0));
}

PolyPoint UserPath::StartPoint() const
{
	// A requested restart wins over the last vertex. The final fallback serves GetPolygon, which
	// clears lastVertex, and needs at least one vertex in the path.
	if (restartRequested)
		return restartPoint;
	return lastVertex != nullptr ? *lastVertex : *CadPolygon::GetVertex(GetCount() - 1);
}

bool UserPath::GetFirstPoint()
{
	PointInputRecord record;
	std::memset(&record, 0, sizeof record);
	FillTypeBlock(record.typeBlockFlag, record.typeBlock);
	pointPrompt.CopyTo(record.prompt, HostInputPromptSize);
	if (HostApi::Interface(PointInput, &record, nullptr) != NoError) {
		Rollback();
		return false;
	}
	// Unlike the point of GetPoint, this one becomes a copy of the hook and passes the guide
	// before it is appended.
	AddPoint(MakeUserPoint(PolyPoint(Point(record.picked), 0.0, 0)));
	return true;
}

bool UserPath::GetPoint()
{
	if (active != nullptr)
		return false;
	ActiveScope scope(this);
	SetCommittedCount(GetCount());
	lineConstrained = false;
	restartRequested = false;
	arcMode = false;
	// The record is a member so that GetPickedElement can still read the picked element after the
	// input.
	std::memset(&inputRecord, 0, sizeof inputRecord);
	FillTypeBlock(inputRecord.typeBlockFlag, inputRecord.typeBlock);
	pointPrompt.CopyTo(inputRecord.prompt, HostInputPromptSize);
	if (HostApi::Interface(PointInput, &inputRecord, CallbackArgument(&PointCallback)) != NoError) {
		Rollback();
		return false;
	}
	AppendPicked(inputRecord.picked, 0.0);
	OnPointAdded();
	return true;
}

bool UserPath::GetLine(bool constrained)
{
	if (active != nullptr)
		return false;
	ActiveScope scope(this);
	SetCommittedCount(GetCount());
	// The count was committed before this, so on an empty path cancelling the line also removes
	// the first point.
	if (GetCount() == 0 && !GetFirstPoint())
		return false;
	lastVertex = CadPolygon::GetVertex(GetCount() - 1);
	if (constrained) {
		// With two or more vertices the new line runs on along the last edge; with a single vertex
		// there is no edge, so the host is asked for a direction.
		if (GetCount() >= 2) {
			anchor = *CadPolygon::GetVertex(GetCount() - 2);
		} else {
			LineInputRecord direction;
			std::memset(&direction, 0, sizeof direction);
			FillTypeBlock(direction.typeBlockFlag, direction.typeBlock);
			pointPrompt.CopyTo(direction.prompt, HostInputPromptSize);
			direction.start = Coord(*lastVertex);
			if (HostApi::Interface(LineInput, &direction, nullptr) != NoError) {
				// Cleared first because Rollback may remove the very vertex it points at.
				lastVertex = nullptr;
				Rollback();
				return false;
			}
			// The anchor mirrors the direction point through the vertex, so that the line from the
			// anchor through the vertex runs on towards the direction point.
			const CadPoint vertex(lastVertex->GetX(), lastVertex->GetY(), lastVertex->GetZ());
			// For a vertex at (2, 0) and a direction point at (5, 0) the anchor is (2, 0) - (3, 0)
			// = (-1, 0).
			anchor = vertex - (Point(direction.picked) - vertex);
		}
	}
	lineConstrained = constrained;
	restartRequested = false;
	arcMode = false;
	LineInputRecord record;
	GSErrCode answer = NoError;
	do {
		bander->Begin();
		std::memset(&record, 0, sizeof record);
		FillTypeBlock(record.typeBlockFlag, record.typeBlock);
		linePrompt.CopyTo(record.prompt, HostInputPromptSize);
		record.start = Coord(StartPoint());
		// StartPoint has to read the flag before it is cleared, or a requested restart point would
		// be ignored. Clearing it before the host call lets only requests made during that call
		// repeat the loop.
		restartRequested = false;
		answer = HostApi::Interface(LineInput, &record, CallbackArgument(&PointCallback));
	} while (restartRequested);
	bool added = false;
	if (answer != NoError) {
		lastVertex = nullptr;
		Rollback();
	} else {
		PolyPoint* end = new PolyPoint(Point(record.picked), 0.0, 0);
		if (lineConstrained)
			end->ConstrainToLine(Line(anchor, *lastVertex));
		lastVertex = nullptr;
		Append(end);
		OnPointAdded();
		added = true;
	}
	lineConstrained = false;
	return added;
}

bool UserPath::GetArc()
{
	if (active != nullptr)
		return false;
	// Must come before the scope, since GetLine refuses to run while a path is active. On an empty
	// path it adds two vertices, the first point and the line's end, which the arc needs.
	if (GetCount() < 2 && !GetLine(false))
		return false;
	ActiveScope scope(this);
	// After the preliminary line: cancelling the arc keeps it.
	SetCommittedCount(GetCount());
	lineConstrained = false;
	restartRequested = false;
	arcMode = true;
	lastVertex = CadPolygon::GetVertex(GetCount() - 1);
	const PolyPoint origin = *CadPolygon::GetVertex(GetCount() - 2);
	anchor = origin;
	ArcInputRecord record;
	GSErrCode answer = NoError;
	do {
		bander->Begin();
		std::memset(&record, 0, sizeof record);
		record.arcInput = 1;
		FillTypeBlock(record.typeBlockFlag, record.typeBlock);
		arcPrompt.CopyTo(record.prompt, HostInputPromptSize);
		record.origin = Coord(origin);
		record.start = Coord(StartPoint());
		restartRequested = false;
		answer = HostApi::Interface(ArcInput, &record, CallbackArgument(&PointCallback));
	} while (restartRequested);
	bool added = false;
	if (answer != NoError) {
		lastVertex = nullptr;
		Rollback();
	} else {
		PolyPoint* end = new PolyPoint(Point(record.endAtStart != 0 ? record.start : record.end), 0.0, 0);
		// PointCallback hands only the position back to the host, so the angle found while
		// tracking is lost and is worked out again for the final end.
		end->SetTangentArcAngle(Line(anchor, *lastVertex));
		lastVertex = nullptr;
		Append(end);
		OnPointAdded();
		added = true;
	}
	arcMode = false;
	return added;
}

bool UserPath::GetPolygon(bool hostPolygon, bool closed)
{
	if (active != nullptr)
		return false;
	ActiveScope scope(this);
	SetCommittedCount(GetCount());
	// The tracking of this input follows the cursor freely, whatever an earlier input left set.
	lineConstrained = false;
	arcMode = false;
	lastVertex = nullptr;
	if (GetCount() == 0 && !GetFirstPoint())
		return false;
	ReturnedPolygon returned;
	PolygonInputCallbacks callbacks{&PointCallback, &AddPointCallback, &RemovePointCallback};
	GSErrCode answer = NoError;
	do {
		// A restart passes here again; the handles of the previous pass must be freed before the
		// record is zeroed, or they would leak.
		BMKillHandle(&returned.record.coords);
		BMKillHandle(&returned.record.arcs);
		std::memset(&returned.record, 0, sizeof returned.record);
		bander->Begin();
		PolygonInputRecord record;
		std::memset(&record, 0, sizeof record);
		record.start = Coord(StartPoint());
		restartRequested = false;
		FillTypeBlock(record.typeBlockFlag, record.typeBlock);
		linePrompt.CopyTo(record.prompt, HostInputPromptSize);
		// The closed argument counts only for a host polygon. In the other case the callbacks add
		// and remove the vertices while the host runs, so nothing is left to append afterwards.
		if (hostPolygon) {
			record.method = closed ? 0 : 3;
			record.hostPolygon = 1;
			answer = HostApi::Interface(PolygonInput, &record, &returned.record);
		} else {
			answer = HostApi::Interface(PolygonInput, &record, &callbacks);
		}
	} while (restartRequested);

	if (hostPolygon) {
		// A polygon whose counts overrun its handles is no answer at all.
		if (answer != NoError || active != this || !returned.IsWhole()) {
			Rollback();
			return false;
		}
		const auto* coords = reinterpret_cast<const HostCoord2D*>(*returned.record.coords);
		// The angle of the first arc ending at each coordinate.
		std::unordered_map<Int32, double> arcAngles;
		if (returned.record.arcCount > 0) {
			const auto* arcs = reinterpret_cast<const InputPolyArcRecord*>(*returned.record.arcs);
			// An arc with endIndex 3 gives its angle to the vertex made from coords[3]; emplace
			// ignores a later arc with the same end.
			for (Int32 i = 0; i < returned.record.arcCount; ++i)
				arcAngles.emplace(arcs[i].endIndex, arcs[i].angle);
		}
		// The host's first coordinate repeats the first point.
		RemoveLastPoint();
		// Reading starts at coords[1], which replaces the vertex just removed. A coordCount of 4
		// appends coords[1] to coords[4], a net gain of three vertices.
		for (Int32 i = 1; i <= returned.record.coordCount; ++i) {
			auto arc = arcAngles.find(i);
			Append(new PolyPoint(CadPoint(coords[i].x, coords[i].y, 0.0), arc != arcAngles.end() ? arc->second : 0.0, 0));
		}
		return true;
	}
	if (answer != NoError) {
		Rollback();
		return false;
	}
	OnPointAdded();
	return true;
}

PolyPoint* UserPath::MakeUserPoint(const PolyPoint& point)
{
	// Assigns only the PolyPoint part, so whatever a derived hook adds is kept, and the virtual
	// Clone carries it into the new vertex.
	static_cast<PolyPoint&>(*hook) = point;
	return hook->Clone();
}

void UserPath::Track(PolyPoint* cursor, bool track)
{
	if (!bander || cursor == nullptr)
		return;
	if (lineConstrained && lastVertex != nullptr) {
		cursor->ConstrainToLine(Line(anchor, *lastVertex));
	} else if (arcMode && lastVertex != nullptr) {
		// Moves the cursor onto the circle around the anchor through the last vertex, keeping its
		// direction. With the anchor at (0, 0) and the last vertex at (3, 4) the radius is 5, so a
		// cursor at (0, 8) goes to (0, 5).
		const double angle = anchor.AngleTo(*cursor);
		const double radius = anchor.Distance2D(*lastVertex);
		CadPoint onCircle = anchor;
		onCircle.OffsetPolar(radius, angle);
		cursor->SetCoordinates(onCircle);
		cursor->SetTangentArcAngle(Line(anchor, *lastVertex));
	}
	std::unique_ptr<PolyPoint> guided(MakeUserPoint(*cursor));
	bool guideFlag = true;
	PolyPoint last;
	if (GetCount() > 0) {
		const PolyPoint before = GetVertex(LastVertex, guided.get());
		// ApplyGuide may delete the point and put another in its place, so the smart pointer must
		// let go of it during the call.
		PolyPoint* point = guided.release();
		guideFlag = ApplyGuide(point);
		guided.reset(point);
		last = GetVertex(LastVertex, guided.get());
		// The last vertex may resolve differently once the guide has moved the point after it. If
		// it shifted by more than 1e-5 the guide is applied once more, and not again after that.
		if (before.Distance(last) > 1e-5) {
			point = guided.release();
			guideFlag = ApplyGuide(point);
			guided.reset(point);
		}
	}
	bander->Draw(last, *guided, track, guideFlag);
	cursor->SetCoordinates(*guided);
	cursor->SetAngle(guided->GetAngle());
}

bool UserPath::ApplyGuide(PolyPoint*& point)
{
	if (!guide)
		return true;
	guide->Begin(*point);
	if (GetCount() == 0)
		return true;
	const auto* userPoint = dynamic_cast<const UserPoint*>(point);
	if (userPoint == nullptr)
		return true;
	// Candidates are tried in order until one is accepted or a null ends them, so a hook must
	// return null at some index. Null at index 0 means none were offered and answers true; null at
	// index 2, after two refusals, answers false and leaves the point as it was.
	for (Int32 index = 0;; ++index) {
		PolyPoint* candidate = userPoint->GetCandidate(index);
		if (candidate == nullptr)
			return index == 0;
		if (guide->Accept(*candidate)) {
			delete point;
			point = candidate;
			return true;
		}
		delete candidate;
	}
}

void UserPath::AddPoint(PolyPoint* point)
{
	try {
		// The answer is not used: a point whose candidates were all refused is appended where it
		// is. The reference keeps point on the surviving object, so the handler deletes the right
		// one.
		ApplyGuide(point);
	} catch (...) {
		delete point;
		throw;
	}
	Append(point);
}

void UserPath::RemoveLastPoint()
{
	if (GetCount() > 0)
		Vector<PolyPoint>::Erase(static_cast<UInt32>(GetCount() - 1));
}

// Does nothing here and is there for derived classes to override. It runs while the path is still
// active, and once for a whole polygon entered through the callbacks, not for each point.
void UserPath::OnPointAdded()
{
}

void UserPath::Rollback()
{
	// With 2 committed and 5 present, three vertices go. An override of RemoveLastPoint must
	// really shorten the path, or this loop does not end.
	while (GetCount() > committedCount)
		RemoveLastPoint();
	committedCount = GetCount();
}

void UserPath::SetCommittedCount(Int32 count)
{
	committedCount = count;
}

void UserPath::SetRubberBander(RubberBander* value)
{
	// Null brings back a default object, so the inputs can call Begin without a test.
	bander.reset(value != nullptr ? value : new RubberBander);
}

void UserPath::SetPathGuide(PathGuide* value)
{
	guide.reset(value != nullptr ? value : new PathGuide);
}

void UserPath::SetUserPoint(UserPoint* value)
{
	// Vertices already in the path are copies of the earlier hook and do not change.
	hook.reset(value != nullptr ? value : new UserPoint);
}

void UserPath::SetTypeValue(Int32 value, Int32 key)
{
	if (key == 0) {
		defaultTypeValue = value;
		return;
	}
	if (!typeTable)
		typeTable.reset(new std::map<Int32, Int32>);
	(*typeTable)[key] = value;
}

void UserPath::ClearTypeValue(Int32 key)
{
	if (key == 0)
		typeTable.reset();
	else if (typeTable)
		typeTable->erase(key);
}

Int32 UserPath::GetTypeValue(Int32 key) const
{
	if (typeTable) {
		auto found = typeTable->find(key);
		if (found != typeTable->end())
			return found->second;
	}
	return defaultTypeValue;
}

bool UserPath::HasTypeValues() const
{
	// An entry counts even when its value is 0, whereas a default of 0 counts as not set.
	return (typeTable && !typeTable->empty()) || defaultTypeValue != 0;
}

ElementRove UserPath::GetPickedElement() const
{
	if (inputRecord.element.neigID == 0)
		return ElementRove();
	Drawing* drawing = theHost.GetCurrentDatabase();
	if (drawing == nullptr)
		return ElementRove();
	return ElementRove(inputRecord.element, drawing);
}

// The host's callbacks: host boundary, so nothing may escape. A failed adjustment leaves the
// cursor where the host put it; a point that cannot be added is not added.

void UserPath::PointCallback(InputCursorRecord* cursor)
{
	if (active == nullptr || cursor == nullptr)
		return;
	try {
		PolyPoint point(Point(cursor->position), 0.0, 0);
		active->Track(&point, cursor->track != 0);
		// Written only after Track has finished, so an exception leaves the host's position
		// untouched.
		cursor->position = Coord(point);
	} catch (...) {
	}
}

void UserPath::AddPointCallback(InputCursorRecord* cursor)
{
	if (active == nullptr || cursor == nullptr)
		return;
	try {
		active->AddPoint(active->MakeUserPoint(PolyPoint(Point(cursor->position), 0.0, 0)));
	} catch (...) {
	}
}

void UserPath::RemovePointCallback()
{
	// The user takes back only points of this input.
	if (active == nullptr || active->GetCount() <= active->committedCount)
		return;
	try {
		active->RemoveLastPoint();
	} catch (...) {
	}
}

}  // namespace morvanix
