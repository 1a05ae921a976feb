#include "framework/library/model3d/Face.h"

#include <cstdlib>
#include <stdexcept>

namespace morvanix {

UInt32 Face::GetFlags() const
{
	UInt32 flags = data->status & 3u;
	if ((data->status & 48u) != 0)
		flags |= 48u;
	return flags;
}

Int32 Face::GetEdgeReference(Int32 k, bool isSigned) const
{
	if (k < 0 || k >= GetEdgeCount())
		throw std::out_of_range("invalid vector<T> subscript");
	const Int32 reference = (*data->edges)[static_cast<std::size_t>(k)];
	if (reference == NoFace3D || isSigned)
		return reference;
	return std::abs(reference) - 1;
}

}  // namespace morvanix
