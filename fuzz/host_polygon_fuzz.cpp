// Arbitrary bytes as a host polygon record: the counts, the handle sizes (which may disagree with the
// counts, or be missing) and the array contents all come from the bytes. The record goes through the
// geometry module's bound box and orientation and into a CadPolygon; a polygon that comes in goes
// back out to a record, which must be well formed and bring the same polygon back. An edge of the
// record is offset too; every record that yields must be well formed. Every handle is freed at the
// end: none may be left live.
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/geometry/Polygon2DData.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/VAArray.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include "fuzz/FuzzCheck.h"

namespace {

using Geometry::PolyArcRec;
using Geometry::Polygon2DData;

// Takes values from the bytes; past their end every value is zero.
class ByteSource {
public:
	ByteSource(const uint8_t* data, size_t size) : data(data), size(size) {}

	uint8_t Byte() { return at < size ? data[at++] : 0; }

	// Mostly small counts; now and then one that is negative or far too large.
	Int32 Count()
	{
		const uint8_t b = Byte();
		switch (b) {
		case 0xFF:
			return -1;
		case 0xFE:
			return std::numeric_limits<Int32>::max();
		case 0xFD:
			return std::numeric_limits<Int32>::min();
		case 0xFC:
			return 1 << 20;
		default:
			return b % 24;
		}
	}

	// A small index, or a bad one now and then.
	Int32 Index()
	{
		const uint8_t b = Byte();
		if (b >= 0xF8)
			return b == 0xF8 ? -1 : b == 0xF9 ? std::numeric_limits<Int32>::max() : static_cast<Int32>(b) * 1000;
		return b % 32;
	}

	// Coordinates on a small grid, so that touching and collinear points are common; a few special
	// values.
	double Coordinate()
	{
		const uint8_t b = Byte();
		switch (b) {
		case 0xFF:
			return std::numeric_limits<double>::quiet_NaN();
		case 0xFE:
			return std::numeric_limits<double>::infinity();
		case 0xFD:
			return 1e300;
		case 0xFC:
			return 1e-300;
		case 0xFB:
			return -1e15;
		default:
			return (static_cast<double>(b % 64) - 16.0) / 2.0;
		}
	}

	double Angle()
	{
		const uint8_t b = Byte();
		const double pi = 3.14159265358979323846;
		switch (b) {
		case 0xFF:
			return std::numeric_limits<double>::quiet_NaN();
		case 0xFE:
			return -std::numeric_limits<double>::infinity();
		case 0xFD:
			return 2.0 * pi;
		case 0xFC:
			return -2.0 * pi;
		case 0xFB:
			return 1e-7;
		default:
			return (static_cast<double>(b % 32) - 16.0) * pi / 8.0;
		}
	}

	// A handle of count + 1 elements of the size, give or take one or two, or none at all; its
	// content from the bytes, as many as are left.
	GSHandle Handle(Int32 count, GSSize elementSize)
	{
		const uint8_t b = Byte();
		if (b % 8 == 7)
			return nullptr;
		const GSSize wanted = count < 0 || count > 4096 ? 1 : static_cast<GSSize>(count) + 1;
		const GSSize elements = wanted + static_cast<GSSize>(b % 8 < 5 ? 0 : b % 8 == 5 ? -1 : 1);
		const GSSize bytes = elements * elementSize + (b & 0x80 ? 1 : 0);
		return BMAllocateHandle(bytes > 0 ? bytes : 0, BMFlagClear, 0);
	}

	void Fill(GSHandle handle)
	{
		if (handle == nullptr)
			return;
		const GSSize n = BMGetHandleSize(handle);
		for (GSSize i = 0; i < n; ++i)
			(*handle)[i] = static_cast<char>(Byte());
	}

private:
	const uint8_t* data;
	size_t size;
	size_t at = 0;
};

Polygon2DData MakeRecord(ByteSource& source)
{
	Polygon2DData record;
	Geometry::InitPolygon2DData(&record);
	record.nVertices = source.Count();
	record.nArcs = source.Count();
	record.nContours = source.Count();
	const uint8_t sizeChoice = source.Byte();
	const Int32 sizes[] = {4, 4, 4, 8, 1, 0, -4, 12};
	record.vertexDataSize = sizes[sizeChoice % 8];

	record.vertices = source.Handle(record.nVertices, sizeof(HostCoord2D));
	record.arcs = source.Handle(record.nArcs, sizeof(PolyArcRec));
	record.contourEnds = source.Handle(record.nContours, sizeof(Int32));
	record.vertexData = (sizeChoice & 0x80) != 0 ? nullptr
											   : source.Handle(record.nVertices, record.vertexDataSize > 0 ? record.vertexDataSize : 1);
	record.extraData = (sizeChoice & 0x40) != 0 ? nullptr : BMAllocateHandle(sizeof(Int32), BMFlagClear, 0);

	if (record.vertices != nullptr) {
		HostCoord2D* coords = reinterpret_cast<HostCoord2D*>(*record.vertices);
		const GSSize n = BMGetHandleSize(record.vertices) / static_cast<GSSize>(sizeof(HostCoord2D));
		for (GSSize i = 0; i < n; ++i)
			coords[i] = {source.Coordinate(), source.Coordinate()};
	}
	if (record.arcs != nullptr) {
		PolyArcRec* arcs = reinterpret_cast<PolyArcRec*>(*record.arcs);
		const GSSize n = BMGetHandleSize(record.arcs) / static_cast<GSSize>(sizeof(PolyArcRec));
		for (GSSize i = 0; i < n; ++i) {
			arcs[i].begIndex = source.Index();
			// Mostly the edge that follows, as a sound record has it.
			const uint8_t b = source.Byte();
			arcs[i].endIndex = b < 0xC0 && arcs[i].begIndex < std::numeric_limits<Int32>::max() ? arcs[i].begIndex + 1 : source.Index();
			arcs[i].arcAngle = source.Angle();
		}
	}
	if (record.contourEnds != nullptr) {
		// Mostly rising ends, a few steps at a time.
		Int32* ends = reinterpret_cast<Int32*>(*record.contourEnds);
		const GSSize n = BMGetHandleSize(record.contourEnds) / static_cast<GSSize>(sizeof(Int32));
		Int32 end = 0;
		for (GSSize i = 1; i < n; ++i) {
			const uint8_t b = source.Byte();
			end = b < 0xF0 && end < (1 << 24) ? end + b % 6 : source.Index();
			ends[i] = end;
		}
	}
	source.Fill(record.vertexData);
	return record;
}

Int32 TotalVertices(const morvanix::CadPolygon& polygon)
{
	return polygon.GetTotalVertexCount(false);
}

// The contours' areas added up: the area left after the holes is only as exact as these, and an arc
// of nearly a full turn between close points makes them huge.
double Magnitude(const morvanix::CadPolygon& polygon)
{
	double sum = polygon.GetArea(false, false);
	for (Int32 s = 0; s < polygon.GetSubPolygonCount(); ++s) {
		if (const morvanix::CadPolygon* hole = polygon.GetSubPolygon(s))
			sum += hole->GetArea(false, false);
	}
	return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > 4096)
		return 0;
	const Int64 handlesBefore = BMTest::LiveHandleCount();
	const Int64 pointersBefore = BMTest::LivePointerCount();
	{
		ByteSource source(data, size);
		Polygon2DData record = MakeRecord(source);
		const bool orientFirst = (source.Byte() & 1) != 0;

		Geometry::Box2DData box;
		Geometry::GetPolygon2DDataBoundBox(record, &box);
		if (orientFirst)
			Geometry::OrientPolygon2DData(&record);

		morvanix::CadPolygon polygon(0, 0, true);
		if (morvanix::CadPolygon::FromHostPolygon(record, polygon)) {
			polygon.GetArea(true, true);
			const double area = polygon.GetArea(true, false);
			Polygon2DData out;
			zelfuzz::Check(morvanix::CadPolygon::ToHostPolygon(polygon, out));
			zelfuzz::Check(Geometry::OrientPolygon2DData(&out) == 0);
			Geometry::GetPolygon2DDataBoundBox(out, &box);
			morvanix::CadPolygon back(0, 0, true);
			morvanix::CadPolygon::FromHostPolygon(out, back);
			zelfuzz::Check(TotalVertices(back) == TotalVertices(polygon));
			const double again = back.GetArea(true, false);
			// Far from the origin the sums lose more than this to rounding.
			const double reach = std::fmax(std::fmax(std::fabs(box.xMin), std::fabs(box.xMax)),
										   std::fmax(std::fabs(box.yMin), std::fabs(box.yMax)));
			if (std::isfinite(area) && std::isfinite(again) && reach < 1e6)
				zelfuzz::Check(std::fabs(again - area) <= 1e-6 * (1.0 + std::fmax(Magnitude(polygon), Magnitude(back))));
			Geometry::FreePolygon2DData(&out);
		}
		if (!orientFirst)
			Geometry::OrientPolygon2DData(&record);

		const Int32 edge = static_cast<Int32>(source.Byte() % 32) - 1;
		const double distance = source.Coordinate();
		GS::VAArray<Polygon2DData>* results = GS::vaManager.New<Polygon2DData>();
		const Geometry::GeometryErrCode offset = Geometry::OffsetPolygon2DDataEdge(record, edge, distance, results);
		zelfuzz::Check(offset == 0 || results->GetCount() == 0);
		for (Int32 m = 1; m <= results->GetCount(); ++m) {
			zelfuzz::Check(Geometry::OrientPolygon2DData(&(*results)[m]) == 0);
			Geometry::FreePolygon2DData(&(*results)[m]);
		}
		GS::vaManager.Delete(results);
		Geometry::FreePolygon2DData(&record);
		zelfuzz::Check(record.vertices == nullptr && record.arcs == nullptr && record.extraData == nullptr);
	}
	zelfuzz::Check(BMTest::LiveHandleCount() == handlesBefore);
	zelfuzz::Check(BMTest::LivePointerCount() == pointersBefore);
	return 0;
}
