#include "framework/library/gdl/PrimitiveBody.h"

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/files/DataBufferOut.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/library/parameters/AttributeParameter.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/gdl/GdlText.h"

namespace morvanix {

using namespace GdlText;

namespace {

constexpr double ParallelTolerance = 0.00001;
constexpr UInt32 EdgeHidden = 262144u;
constexpr UInt32 FaceBits = 262210u;
constexpr UInt32 BodyBits = 262176u;

// The distinct normal directions of a body in face order. A direction is found again through a
// grid of cells over the unit sphere: a unit direction parallel to n within the tolerance differs
// from n or from -n by less than Reach in every component, so only the cells that the box of
// that size about n and about -n touches (mostly one each) are searched, not the whole list. The
// grid is an open-addressed table of cells, each heading a chain of the directions in it.
class NormalList {
public:
	// The 1-based signed reference of the face normal, appending a new direction when none is
	// parallel.
	Int32 Find(const Vector3& normal)
	{
		const Vector3 n = normal.GetUnit();
		Int32 best = 0;
		if (!n.IsZero(ParallelTolerance)) {
			Search(n, n, best);
			Search(n * -1.0, n, best);
		}
		if (best == 0) {
			directions.push_back(n);
			next.push_back(0);
			best = static_cast<Int32>(directions.size());
			if (!n.IsZero(ParallelTolerance))
				Insert(Cell{Cut(n.GetX()), Cut(n.GetY()), Cut(n.GetZ())}, best);
			return best;
		}
		const Vector3& stored = directions[static_cast<std::size_t>(best) - 1];
		const bool sameWay = stored.GetX() * n.GetX() >= -ParallelTolerance &&
							 stored.GetY() * n.GetY() >= -ParallelTolerance &&
							 stored.GetZ() * n.GetZ() >= -ParallelTolerance;
		return sameWay ? best : -best;
	}
	const std::vector<Vector3>& Directions() const { return directions; }

private:
	static constexpr double Size = 0.0002;
	// Parallel unit directions (cross product within 0.00001 in each component) lie within
	// sqrt(3) * 0.00001 of each other or of the opposite; with room to spare.
	static constexpr double Reach = 0.000025;

	struct Cell {
		Int64 x, y, z;
		bool operator==(const Cell& other) const { return x == other.x && y == other.y && z == other.z; }
	};
	struct Slot {
		Cell cell;
		Int32 head = 0;  // the last direction put in the cell (1-based), 0 for an empty slot
	};

	static Int64 Cut(double value) { return static_cast<Int64>(std::floor(value / Size)); }
	static std::size_t Hash(const Cell& cell)
	{
		UInt64 h = static_cast<UInt64>(cell.x) * 0x9E3779B97F4A7C15ull;
		h ^= static_cast<UInt64>(cell.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
		h ^= static_cast<UInt64>(cell.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
		return static_cast<std::size_t>(h ^ (h >> 29));
	}

	// The slot of the cell: the one holding it, else the empty one where it would go.
	std::size_t SlotOf(const Cell& cell) const
	{
		const std::size_t mask = slots.size() - 1;
		std::size_t i = Hash(cell) & mask;
		while (slots[i].head != 0 && !(slots[i].cell == cell))
			i = (i + 1) & mask;
		return i;
	}

	void Insert(const Cell& cell, Int32 position)
	{
		if (2 * (used + 1) > slots.size())
			Grow();
		Slot& slot = slots[SlotOf(cell)];
		if (slot.head == 0) {
			slot.cell = cell;
			++used;
		}
		next[static_cast<std::size_t>(position) - 1] = slot.head;
		slot.head = position;
	}

	void Grow()
	{
		std::vector<Slot> old(slots.size() < 64 ? 64 : 2 * slots.size());
		old.swap(slots);
		for (const Slot& slot : old) {
			if (slot.head != 0)
				slots[SlotOf(slot.cell)] = slot;
		}
	}

	// The lowest position parallel to n among the cells about the direction around.
	void Search(const Vector3& around, const Vector3& n, Int32& best) const
	{
		if (slots.empty())
			return;
		const Int64 x0 = Cut(around.GetX() - Reach), x1 = Cut(around.GetX() + Reach);
		const Int64 y0 = Cut(around.GetY() - Reach), y1 = Cut(around.GetY() + Reach);
		const Int64 z0 = Cut(around.GetZ() - Reach), z1 = Cut(around.GetZ() + Reach);
		for (Int64 x = x0; x <= x1; ++x) {
			for (Int64 y = y0; y <= y1; ++y) {
				for (Int64 z = z0; z <= z1; ++z) {
					for (Int32 position = slots[SlotOf(Cell{x, y, z})].head; position != 0;
						 position = next[static_cast<std::size_t>(position) - 1]) {
						if ((best == 0 || position < best) &&
							directions[static_cast<std::size_t>(position) - 1].IsParallel(n, ParallelTolerance))
							best = position;
					}
				}
			}
		}
	}

	std::vector<Vector3> directions;
	std::vector<Int32> next;  // per direction, the one put in its cell before it
	std::vector<Slot> slots;
	std::size_t used = 0;
};

Int32 FaceNumber(Int32 face)
{
	return face == NoFace3D ? 0 : face + 1;
}

}  // namespace

PrimitiveBody::PrimitiveBody(const std::shared_ptr<Element3D>& source, bool draw2D, bool draw3D)
	: Primitive(0, 1, 1, draw2D, draw3D), source(source)
{
}

std::unique_ptr<Cube> PrimitiveBody::GetBounds() const
{
	return std::unique_ptr<Cube>(source != nullptr ? source->GetBounds() : nullptr);
}

namespace {

// The text gathered so far goes out once it is long, so that a large body is not held twice.
void Drain(DataBufferOut& out, std::string& text)
{
	if (text.size() >= 65536) {
		Write(out, text);
		text.clear();
	}
}

}  // namespace

bool PrimitiveBody::Write3DScript(DataBufferOut& out, AttributeState* state, const CadPoint& offset, UInt16 indent)
{
	if (!draw3D || source == nullptr || source->IsEmpty())
		return true;
	std::string text;
	for (Int32 b = 0; b < source->GetBodyCount(); ++b) {
		const Body body = source->GetBody(b);
		for (Int32 i = 0; i < body.GetVertexCount(); ++i) {
			AppendTabs(text, indent);
			text += "vert ";
			AppendPoint3(text, body.GetVertex(i), offset);
			text += "\n";
			Drain(out, text);
		}
		for (Int32 e = 0; e < body.GetEdgeCount(); ++e) {
			const Edge edge = body.GetEdge(e);
			if (state != nullptr) {
				Write(out, text);
				text.clear();
				WriteAttributeIndex(AttributeParameter::PenKind, edge.GetPenIndex(), out, state, indent, 1, true, true);
			}
			const UInt32 flags = edge.GetFlags();
			AppendTabs(text, indent);
			text += "edge ";
			AppendInteger(text, edge.GetFirstIndex() + 1);
			text += ", ";
			AppendInteger(text, edge.GetSecondIndex() + 1);
			text += ", ";
			AppendInteger(text, FaceNumber(edge.GetLeftFace()));
			text += ", ";
			AppendInteger(text, FaceNumber(edge.GetRightFace()));
			text += ", ";
			AppendInteger(text, flags | ((flags & 2u) == 0 ? EdgeHidden : 0u));
			text += "\n";
			Drain(out, text);
		}
		NormalList normals;
		std::vector<Int32> references;
		references.reserve(static_cast<std::size_t>(body.GetFaceCount()));
		for (Int32 f = 0; f < body.GetFaceCount(); ++f)
			references.push_back(normals.Find(body.GetFace(f).GetNormal()));
		const CadPoint none;
		for (const Vector3& direction : normals.Directions()) {
			AppendTabs(text, indent);
			text += "vect ";
			AppendPoint3(text, direction.ToPoint(), none);
			text += "\n";
			Drain(out, text);
		}
		for (Int32 f = 0; f < body.GetFaceCount(); ++f) {
			const Face face = body.GetFace(f);
			if (state != nullptr) {
				Write(out, text);
				text.clear();
				WriteAttributes(face.GetMaterial(), out, state, indent, 0, true, true);
			}
			const Int32 m = face.GetEdgeCount();
			AppendTabs(text, indent);
			text += "pgon ";
			AppendInteger(text, m);
			text += ", ";
			AppendInteger(text, references[static_cast<std::size_t>(f)]);
			text += ", ";
			AppendInteger(text, face.GetFlags() | FaceBits);
			for (Int32 k = 0; k < m; ++k) {
				text += ", ";
				if (k % 4 == 0) {
					text += "\n";
					AppendTabs(text, indent + 2u);
				}
				const Int32 reference = face.GetEdgeReference(k, true);
				AppendInteger(text, reference == NoFace3D ? 0 : reference);
			}
			text += "\n";
			Drain(out, text);
		}
		AppendTabs(text, indent);
		text += "body ";
		AppendInteger(text, (body.GetStatus() & 3u) | BodyBits);
		text += "\n";
		Write(out, text);
		text.clear();
	}
	return out.GetError() == NoError;
}

}  // namespace morvanix
