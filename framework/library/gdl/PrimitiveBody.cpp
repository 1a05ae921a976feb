#include "framework/library/gdl/PrimitiveBody.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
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
// grid of cells over the unit sphere: parallel directions lie in the cell of n or of -n or next
// to it, so the first parallel one in the list is found without a walk over the whole list.
class NormalList {
public:
	// The 1-based signed reference of the face normal, appending a new direction when none is
	// parallel.
	Int32 Find(const Vector3& normal)
	{
		const Vector3 n = normal.GetUnit();
		Int32 best = 0;
		if (!n.IsZero(ParallelTolerance)) {
			for (int sign = 1; sign >= -1; sign -= 2)
				Search(n * static_cast<double>(sign), n, best);
		}
		if (best == 0) {
			directions.push_back(n);
			best = static_cast<Int32>(directions.size());
			if (!n.IsZero(ParallelTolerance))
				cells[KeyOf(n, 0, 0, 0)].push_back(best);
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
	static constexpr double Cell = 0.0001;

	struct Key {
		Int64 x, y, z;
		bool operator==(const Key& other) const { return x == other.x && y == other.y && z == other.z; }
	};
	struct KeyHash {
		std::size_t operator()(const Key& key) const
		{
			return std::hash<Int64>()(key.x * 73856093 ^ key.y * 19349663 ^ key.z * 83492791);
		}
	};

	static Int64 Cut(double value) { return static_cast<Int64>(std::floor(value / Cell)); }
	static Key KeyOf(const Vector3& v, int dx, int dy, int dz)
	{
		return Key{Cut(v.GetX()) + dx, Cut(v.GetY()) + dy, Cut(v.GetZ()) + dz};
	}

	void Search(const Vector3& around, const Vector3& n, Int32& best) const
	{
		for (int dx = -1; dx <= 1; ++dx) {
			for (int dy = -1; dy <= 1; ++dy) {
				for (int dz = -1; dz <= 1; ++dz) {
					auto found = cells.find(KeyOf(around, dx, dy, dz));
					if (found == cells.end())
						continue;
					for (Int32 position : found->second) {
						if ((best == 0 || position < best) &&
							directions[static_cast<std::size_t>(position) - 1].IsParallel(n, ParallelTolerance))
							best = position;
					}
				}
			}
		}
	}

	std::vector<Vector3> directions;
	std::unordered_map<Key, std::vector<Int32>, KeyHash> cells;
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
				WriteAttributeIndex(AttributeParameter::PenKind, edge.GetPen(), out, state, indent, 1, true, true);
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
