// One edge of a 3D body: its own record and the view through which it is read.
#pragma once

#include <boost/shared_ptr.hpp>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

// No face on that side of an edge; also the separator of contours among a face's edge references.
constexpr Int32 NoFace3D = 2147483647;

class EdgeData : public GS::HostAllocated {
public:
	UInt32 status = 0;  // 1 invisible
	Int32 first = 0;  // 0-based vertex indices
	Int32 second = 0;
	Int32 left = NoFace3D;  // 0-based face indices
	Int32 right = NoFace3D;
	Int16 pen = 0;
};

class Edge {
public:
	typedef EdgeData Data;

	// An empty view: the separator between a face's contours.
	Edge() = default;
	explicit Edge(const boost::shared_ptr<Data>& data) : data(data) {}

	bool IsEmpty() const { return data == nullptr; }
	Int32 GetFirstIndex() const { return data != nullptr ? data->first : NoFace3D; }
	Int32 GetSecondIndex() const { return data != nullptr ? data->second : NoFace3D; }
	Int32 GetLeftFace() const { return data != nullptr ? data->left : NoFace3D; }
	Int32 GetRightFace() const { return data != nullptr ? data->right : NoFace3D; }
	UInt32 GetFlags() const { return data != nullptr ? data->status & 3u : 0u; }
	bool IsInvisible() const { return (GetFlags() & 1u) != 0; }
	Int16 GetPen() const { return data != nullptr ? data->pen : 0; }

private:
	boost::shared_ptr<Data> data;
};

}  // namespace morvanix
