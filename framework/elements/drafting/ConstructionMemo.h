// The make-up of a composite structure as a memo part: its cores (one 24-byte host record each)
// and its edges (32 bytes each, one more than the cores: edge i lies before core i, the last one
// closes the last core). The records are copied whole, never interpreted.
#pragma once

#include "framework/geometry/basics/Vector.h"
#include "framework/model/memos/Memo.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class ConstructionMemo : public Memo {
public:
	struct Core : public GS::HostAllocated {
		Core() = default;
		virtual ~Core() = default;
		virtual Core* Clone() const { return new Core(*this); }
		char bytes[24] = {};
	};
	struct Edge : public GS::HostAllocated {
		Edge() = default;
		virtual ~Edge() = default;
		virtual Edge* Clone() const { return new Edge(*this); }
		char bytes[32] = {};
	};
	typedef Vector<Core> CoreList;
	typedef Vector<Edge> EdgeList;

	// The memo parts the part asks for.
	static constexpr UInt32 MemoMask = 0xEFFFFFFFu;

	ConstructionMemo() = default;
	// Deep: each list copied when the other has one (null entries stay null).
	ConstructionMemo(const ConstructionMemo& other);
	ConstructionMemo& operator=(const ConstructionMemo& other);
	~ConstructionMemo() override;

	// Both lists exist.
	bool HasData() const override;
	// The cores into a new core handle (n x 24 bytes) and the edges into a new edge handle
	// ((n + 1) x 32) of the store; false, nothing written, without data, with a missing record or
	// without one edge more than cores.
	bool Store(MemoStore& store) override;
	// Replaces the lists with those of the store's handles; no data when the store has no cores or
	// its edge count is not the core count plus one.
	void Load(MemoStore& store) override;

	// Each ensures the part is loaded first.
	UInt32 GetCoreCount();
	Core* GetCore(UInt32 index);
	const Core* GetCore(UInt32 index) const;
	UInt32 GetEdgeCount();
	Edge* GetEdge(UInt32 index);
	const Edge* GetEdge(UInt32 index) const;
	// Takes the core when the index is within the list and it is not the held one.
	void SetCore(UInt32 index, Core* core);
	// Replaces both lists (taken) and marks the part loaded; the edges must be one more than the cores.
	void SetStructure(CoreList* cores, EdgeList* edges);

protected:
	// Deletes both lists.
	void ClearStructure();

	// The attribute memo store's slots of the two handles.
	static constexpr Int32 CoreGetSlot = 49;
	static constexpr Int32 CoreAddressSlot = 50;
	static constexpr Int32 EdgeGetSlot = 51;
	static constexpr Int32 EdgeAddressSlot = 52;

private:
	CoreList* cores = nullptr;  // owned
	EdgeList* edges = nullptr;  // owned
};

}  // namespace morvanix
