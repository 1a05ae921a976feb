/*
 * Reads one face of a 3D body either from the record the face shares or from a polygon of the
 * host's model. A non-null data pointer selects the record in each reader; otherwise the host
 * polygon answers, and its 1-based positions and vertex numbers are converted here.
 * GetEdgeReference and GetFacet test the position against the matching count method first, so both
 * sources refuse a bad one alike.
 */
#include "framework/library/model3d/Face.h"

#include <cstdlib>
#include <stdexcept>

#include "framework/library/model3d/Body.h"
#include "framework/library/model3d/FinishLookup.h"

namespace morvanix {

namespace {

[[noreturn]] void OutOfRange()
{
	throw std::out_of_range("invalid vector<T> subscript");
}

}  // namespace

UInt32 Face::GetFlags() const
{
	const UInt32 status = data != nullptr ? data->status : host.GetStatus();
	// For example, status 21 (16 + 4 + 1) keeps 1, drops 4 and widens 16 to 48, which gives 49.
	UInt32 flags = status & 3u;
	if ((status & 48u) != 0)
		flags |= 48u;
	return flags;
}

Int32 Face::GetEdgeCount() const
{
	return data != nullptr ? static_cast<Int32>(data->edges->size()) : host.GetEdgeCount();
}

Int32 Face::GetEdgeReference(Int32 k, bool isSigned) const
{
	if (k < 0 || k >= GetEdgeCount())
		OutOfRange();
	// The host's references are signed and count from 1, with 0 between contours: the same as own
	// data once the separator is named alike.
	Int32 reference = data != nullptr ? (*data->edges)[static_cast<std::size_t>(k)] : host.GetPolygonEdge(k + 1);
	if (data == nullptr && reference == 0)
		reference = NoFace3D;
	// The separator has to leave before the arithmetic below, which would turn it into an edge
	// index. Unsigned, references 5 and -5 both give index 4, so the direction is lost.
	if (reference == NoFace3D || isSigned)
		return reference;
	return std::abs(reference) - 1;
}

Vector3 Face::GetNormal() const
{
	if (data != nullptr)
		return data->normal;
	const HostCoord3D normal = host.GetNormal();
	return Vector3(normal.x, normal.y, normal.z);
}

Int32 Face::GetMaterialIndex() const
{
	return data != nullptr ? data->material : host.GetMaterialIndex();
}

Finish Face::GetMaterial() const
{
	const FinishLookup& source = materials != nullptr ? *materials : FinishLookup::Attributes();
	// The argument's type picks the GetFinish overload; going through GetMaterialIndex would force
	// the Int32 one on own data too.
	if (data != nullptr)
		return source.GetFinish(data->material);
	return source.GetFinish(host.GetMaterialIndex());
}

Int32 Face::GetFacetCount() const
{
	// A record without a facet list counts as zero pieces, so GetFacet throws before it could
	// dereference the null list.
	if (data != nullptr)
		return data->facets != nullptr ? static_cast<Int32>(data->facets->size()) : 0;
	return host.GetConvexPolygonCount();
}

std::vector<Int32> Face::GetFacet(Int32 k) const
{
	if (k < 0 || k >= GetFacetCount())
		OutOfRange();
	if (data != nullptr)
		return (*data->facets)[static_cast<std::size_t>(k)]->vertices;
	const GSModeler::ConvexPolygon piece = host.GetConvexPolygon(k + 1);
	std::vector<Int32> vertices;
	for (Int32 i = 1; i <= piece.GetVertexCount(); ++i)
		vertices.push_back(piece.GetVertexIndex(i) - 1);
	return vertices;
}

}  // namespace morvanix
