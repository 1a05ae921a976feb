// Interactive point and path input: each input operation runs one of the host's interactive
// inputs and appends the picked points as vertices. While the host tracks the cursor it calls back
// into the active path, which constrains the cursor, lets the guide and the point hook adjust it,
// has the rubber bander draw feedback and hands the adjusted position back to the host.
//
// One input runs at a time: an input operation started while any path's input runs (from a
// callback, say) answers false without asking the host. A cancelled or failed input removes the
// vertices it added and answers false; vertices of earlier inputs stay.
#pragma once

#include <map>
#include <memory>

#include "framework/core/text/String.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/api/InputRecords.h"

namespace morvanix {

class PathGuide;
class RubberBander;
class UserPoint;

class UserPath : public CadPolygon {
public:
	// GetVertex's index of the last vertex.
	static constexpr Int32 LastVertex = 2147483647;

	// Each object may be null for a default one; the path owns them.
	UserPath(RubberBander* bander = nullptr, PathGuide* guide = nullptr, UserPoint* hook = nullptr);
	UserPath(const UserPath&) = delete;
	UserPath& operator=(const UserPath&) = delete;
	// When this path's input runs (its callbacks dropped it), rolls that input back and ends it;
	// another path's input goes on.
	~UserPath() override;

	// A path cannot be cloned: null.
	CadPolygon* Clone() const override;

	using CadPolygon::GetVertex;
	// A copy of the vertex (LastVertex: the last); a point hook's vertex resolved against next, or
	// when next is null against the vertex after it (none for the last), as a plain point with a
	// straight edge. std::out_of_range (no vertex) for a negative index, an index at or beyond the
	// count and any index on an empty path.
	virtual PolyPoint GetVertex(Int32 index, const PolyPoint* next) const;
	// Called during an input (from a callback), the running input starts again from the point.
	virtual void SetStartPoint(const PolyPoint& point);
	virtual bool GetPoint();
	virtual bool GetLine(bool constrained);
	virtual bool GetArc();
	virtual bool GetPolygon(bool hostPolygon, bool closed);
	// The point copied into the hook, and a new copy of the hook (the caller owns it).
	virtual PolyPoint* MakeUserPoint(const PolyPoint& point);
	// Adjusts the cursor as the host tracks it and draws the feedback.
	virtual void Track(PolyPoint* cursor, bool track);
	// The guide's choice among the point's candidates; the point may be replaced (the old one is
	// deleted). False when candidates were offered and none was accepted.
	virtual bool ApplyGuide(PolyPoint*& point);
	// Guided, then appended; the path owns the point in every case.
	virtual void AddPoint(PolyPoint* point);
	virtual void RemoveLastPoint();
	virtual void OnPointAdded();
	// Removes the vertices added since the committed count and commits the rest.
	virtual void Rollback();
	virtual void SetCommittedCount(Int32 count);

	void SetRubberBander(RubberBander* bander);
	void SetPathGuide(PathGuide* guide);
	void SetUserPoint(UserPoint* hook);

	void SetPointPrompt(const String& text) { pointPrompt = text; }
	void SetLinePrompt(const String& text) { linePrompt = text; }
	void SetArcPrompt(const String& text) { arcPrompt = text; }

	// Key 0 is the default value, keys 1 to 14 fill the host's type block.
	void SetTypeValue(Int32 value, Int32 key);
	// Key 0 drops the whole table (the default value stays).
	void ClearTypeValue(Int32 key);
	Int32 GetTypeValue(Int32 key) const;
	bool HasTypeValues() const;

	// The element the last GetPoint picked, in the current database; an empty link for none.
	ElementRove GetPickedElement() const;
	Int32 GetCommittedCount() const { return committedCount; }

	// The path whose input runs, or null.
	static UserPath* GetActivePath() { return active; }

private:
	class ActiveScope;

	// Fills the type block and its flag.
	void FillTypeBlock(bool& flag, Int32 (&block)[HostInputTypeBlockCount]) const;
	// A plain point input (no callback) for a first vertex: false (rolled back) on cancel.
	bool GetFirstPoint();
	void AppendPicked(const HostCoord3D& point, double angle);
	PolyPoint StartPoint() const;

	static void PointCallback(InputCursorRecord* cursor);
	static void AddPointCallback(InputCursorRecord* cursor);
	static void RemovePointCallback();

	static UserPath* active;

	PointInputRecord inputRecord;
	String pointPrompt;
	String linePrompt;
	String arcPrompt;
	std::unique_ptr<PathGuide> guide;
	std::unique_ptr<RubberBander> bander;
	std::unique_ptr<std::map<Int32, Int32>> typeTable;
	Int32 defaultTypeValue = 0;
	CadPoint anchor;
	PolyPoint restartPoint;
	PolyPoint* lastVertex = nullptr;
	std::unique_ptr<UserPoint> hook;
	Int32 committedCount = 0;
	bool lineConstrained = false;
	bool restartRequested = false;
	bool arcMode = false;
};

}  // namespace morvanix
