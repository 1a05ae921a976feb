// One edge of a 3D body: its own record and the view through which it is read, over own data or
// over an edge of the host's 3D model (whose numbers count from 1: the view answers them less one,
// so a host edge without a face on a side answers -1 there).
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/model/attributes/Pen.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"
#include "platform/modeler/Model.h"

namespace morvanix {

// No face on that side of an edge; also the separator of contours among a face's edge references.
constexpr Int32 NoFace3D = 2147483647;

class Edge {
public:
	// The edge's own record.
	class Data : public GS::HostAllocated {
	public:
		UInt32 status = 0;	// 1 invisible
		Int32 first = 0;	// 0-based vertex indices
		Int32 second = 0;
		Int32 left = NoFace3D;	// 0-based face indices
		Int32 right = NoFace3D;
		Int16 pen = 0;
	};

	// An empty view: the separator between a face's contours.
	Edge() = default;
	explicit Edge(const boost::shared_ptr<Data>& data) : data(data) {}
	explicit Edge(const GSModeler::Edge& host) : host(host) {}

	bool IsEmpty() const { return data == nullptr && host.IsEmpty(); }
	Int32 GetFirstIndex() const { return data != nullptr ? data->first : Host(host.GetVertex1()); }
	Int32 GetSecondIndex() const { return data != nullptr ? data->second : Host(host.GetVertex2()); }
	Int32 GetLeftFace() const { return data != nullptr ? data->left : Host(host.GetPolygon1()); }
	Int32 GetRightFace() const { return data != nullptr ? data->right : Host(host.GetPolygon2()); }
	UInt32 GetFlags() const { return (data != nullptr ? data->status : host.GetStatus()) & 3u; }
	bool IsInvisible() const { return (GetFlags() & 1u) != 0; }
	Int16 GetPenIndex() const { return data != nullptr ? data->pen : host.GetPen(); }
	// The pen as an attribute link of the pen type.
	Pen GetPen() const { return Pen(AttributeRove(GetPenIndex(), AttributeType::Pen, nullptr)); }

private:
	// An empty view answers as own data with nothing in it.
	Int32 Host(Int32 number) const { return host.IsEmpty() ? NoFace3D : number - 1; }

	boost::shared_ptr<Data> data;
	GSModeler::Edge host;
};

}  // namespace morvanix
