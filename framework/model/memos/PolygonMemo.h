// The memo part of an element's outline: it converts between the host's polygon handles in the
// element memo (coordinates, contour ends, arcs, vertex ids, per-vertex doubles) and one
// CadPolygon with its holes as sub-polygons.
//
// The host's layout for N coordinates, C contours and A arcs: coordinates (N + 1) x 16 bytes from
// entry 1, entry 0 a marker ((0, 0) closed, (-1, 0) open); contour ends (C + 1) x 4, entry i the
// last coordinate of contour i; arcs A x 16 {begin, end, angle}; vertex ids and per-vertex doubles
// indexed like the coordinates. Each closed contour repeats its first coordinate as its last.
#pragma once

#include "framework/model/memos/Memo.h"
#include "platform/gsroot/GSTypes.h"

struct ElementRecord;
struct PolygonArcRecord;
struct PolygonCoordRecord;

namespace morvanix {

class CadPoint;
class CadPolygon;
class PolyPoint;

// The counts of a host polygon; the fourth word is the holder's own.
struct PolygonCounts {
	Int32 coordinateCount = 0;
	Int32 contourCount = 0;
	Int32 arcCount = 0;
	UInt32 word = 0;
};

// The store slots of a polygon's handles (get and address each); 0 for a part the polygon has not.
struct PolygonSlots {
	Int32 coordinatesGet, coordinatesAddress;
	Int32 contourEndsGet, contourEndsAddress;
	Int32 arcsGet, arcsAddress;
	Int32 vertexIdsGet, vertexIdsAddress;
	Int32 vertexDoublesGet, vertexDoublesAddress;
};

// The locked data of the polygon handles; null for an absent arc, vertex-id or doubles handle.
struct PolygonData {
	PolygonCoordRecord* coordinates = nullptr;
	Int32* contourEnds = nullptr;
	PolygonArcRecord* arcs = nullptr;
	Int32* vertexIds = nullptr;
	double* vertexDoubles = nullptr;
};

class PolygonMemo : public Memo {
public:
	PolygonMemo() = default;
	// Deep: the copy holds a copy of the polygon.
	PolygonMemo(const PolygonMemo& other);
	PolygonMemo& operator=(const PolygonMemo& other);
	~PolygonMemo() override;

	// A polygon whose content check passes.
	bool HasData() const override;
	// Without ids in the block the polygon numbers its vertices itself. Handles smaller than the
	// counts need, contour ends out of order or beyond the coordinates give no polygon.
	void Load(MemoStore& store) override;
	// The polygon (every contour, its closing repeat when closed) into new handles of the store's
	// block; false without content or when the handles cannot be had.
	bool Store(MemoStore& store) override;

	// Takes the polygon (deleting the held one unless it is that one); the part counts as loaded.
	virtual void SetPolygon(CadPolygon* polygon);
	// Holds a copy of the polygon instead of the held one; the part counts as loaded.
	virtual void NewPolygon(const CadPolygon& polygon);
	// The memo parts this one stands for when it loads itself.
	virtual UInt32 GetMaskBit() const { return 1; }
	// A new vertex (owned by the caller) read from coordinate k.
	virtual PolyPoint* MakeVertex(const CadPoint& point, Int32 id, double angle, Int32 k) const;
	// Before the handles are made; a holder may refuse.
	virtual bool PrepareStore(MemoStore& store, PolygonCounts& counts);
	// After the vertex was written as coordinate k, so that a holder writes its per-vertex data.
	virtual void FinishStore(const PolyPoint& vertex, MemoStore& store, Int32 k);
	// The slots of the handles this polygon reads and writes: the element memo's outline by default.
	virtual const PolygonSlots& GetSlots() const;
	virtual PolygonCounts* GetCounts() { return &counts; }
	// The counts of the polygon held in the host data.
	virtual PolygonCounts GetStoredCounts(MemoStore& store) = 0;
	// New handles for the counts in the store's block (a handle replaced is freed; the doubles
	// handle, when there is one, resized keeping its content), then LockHandles. False for fewer
	// than one coordinate or contour.
	virtual bool AllocateHandles(MemoStore& store, const PolygonCounts& counts, PolygonData& data);
	// Locks the store's polygon handles; false for fewer than one coordinate or contour, arcs without
	// an arc handle, a missing coordinate or contour-end handle, or a handle smaller than the counts
	// need (then nothing stays locked).
	virtual bool LockHandles(MemoStore& store, const PolygonCounts& counts, PolygonData& data);
	// Unlocks every present polygon handle of the store.
	virtual void UnlockHandles(MemoStore& store);

	// Brings the polygon header of a new host record in line with the held polygon (its fourth word
	// kept); nothing without a polygon or a header.
	void Read(ElementRecord& record);
	// The polygon header (the four counts) in a host record of the owner's; null when it has none.
	virtual PolygonCounts* RecordCounts(ElementRecord& record);

	// The polygon after EnsureLoaded; null when none.
	CadPolygon* GetPolygon();
	bool HasVertexIds() const { return hasVertexIds; }

protected:
	// The polygon held, without loading; null when none.
	const CadPolygon* HeldPolygon() const { return polygon; }

private:
	// The counts a polygon stores as (empty contours skipped).
	static PolygonCounts CountsOf(const CadPolygon& polygon, UInt32 word);
	void DeletePolygon();

	CadPolygon* polygon = nullptr;
	PolygonCounts counts;
	bool hasVertexIds = false;
};

}  // namespace morvanix
