/*
 * Splits a multi-plane roof into single-plane roofs and answers the object settings dialog from a
 * queue of scripted answers. Decompose reads the pivot and outline contours from the element's
 * memo, gives each sloped pivot edge a linear height function, and cuts the outline down to the
 * area where that plane is the lowest. Each remaining piece goes to the caller's decomposer in
 * edge order, with a record and memo that live just for that call. The dialog part shares nothing
 * with this but the host's store.
 */
#include "sim/host/HostRoofs.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/api/DecomposerRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ObjectRecords.h"
#include "platform/api/RoofRecords.h"
#include "platform/dg/DialogManager.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostServices.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {

constexpr double Tolerance = 1e-9;

struct Point {
	double x;
	double y;
};

using Ring = std::vector<Point>;

// The memo field of a byte position, as its entries; empty when absent.
template <typename T>
std::vector<T> Entries(const HostElement& element, UInt32 byte)
{
	std::vector<T> entries;
	auto found = element.memo.find(MemoField(byte));
	if (found == element.memo.end())
		return entries;
	// Whole entries only: leftover bytes at the end are dropped. Copying also avoids reading the
	// bytes in place at an unsuitable alignment.
	entries.resize(found->second.size() / sizeof(T));
	if (!entries.empty())
		std::memcpy(static_cast<void*>(entries.data()), found->second.data(), entries.size() * sizeof(T));
	return entries;
}

// The one closed contour of a polygon's coordinates and ends, without its closing repeat; false
// for anything else (several contours, arcs, an open or short contour).
bool OneContour(const HostElement& element, UInt32 coordinatesByte, UInt32 endsByte, UInt32 arcsByte, Ring& ring)
{
	// Entry 0 is a placeholder at the origin and corners start at 1. A square has coordinates 0 to
	// 5 and ends {0, 5}, where 5 repeats 1, so the ring receives the four points 1 to 4.
	const std::vector<PolygonCoordRecord> coordinates = Entries<PolygonCoordRecord>(element, coordinatesByte);
	const std::vector<Int32> ends = Entries<Int32>(element, endsByte);
	if (!Entries<PolygonArcRecord>(element, arcsByte).empty())
		return false;
	// An end of at least 4 means three corners plus the closing repeat. The size check keeps the
	// later read at that index in bounds.
	if (ends.size() != 2 || ends[0] != 0 || ends[1] < 4 || static_cast<std::size_t>(ends[1]) >= coordinates.size())
		return false;
	const std::size_t last = static_cast<std::size_t>(ends[1]);
	if (std::fabs(coordinates[0].x) > 1e-5 || std::fabs(coordinates[0].y) > 1e-5)
		return false;  // open
	if (std::fabs(coordinates[last].x - coordinates[1].x) > 1e-9 ||
		std::fabs(coordinates[last].y - coordinates[1].y) > 1e-9)
		return false;
	ring.clear();
	for (std::size_t i = 1; i < last; ++i)
		ring.push_back(Point{coordinates[i].x, coordinates[i].y});
	return true;
}

double Cross(const Point& o, const Point& a, const Point& b)
{
	// Positive when the path o, a, b turns left: (0,0), (1,0), (1,1) gives 1.
	return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double SignedArea(const Ring& ring)
{
	// Shoelace sum, positive for a counter-clockwise ring. The callers use the sign for
	// orientation and the magnitude to drop empty pieces.
	double twice = 0.0;
	for (std::size_t i = 0; i < ring.size(); ++i) {
		const Point& a = ring[i];
		const Point& b = ring[(i + 1) % ring.size()];
		twice += a.x * b.y - b.x * a.y;
	}
	return twice / 2.0;
}

bool IsConvex(const Ring& ring)
{
	// Corners on a straight line are skipped, so extra points along an edge do no harm. A ring
	// with no real turn leaves sign at 0 and is rejected.
	int sign = 0;
	for (std::size_t i = 0; i < ring.size(); ++i) {
		const double turn = Cross(ring[i], ring[(i + 1) % ring.size()], ring[(i + 2) % ring.size()]);
		if (std::fabs(turn) <= Tolerance)
			continue;
		const int here = turn > 0 ? 1 : -1;
		if (sign != 0 && here != sign)
			return false;
		sign = here;
	}
	return sign != 0;
}

// The part of the ring where a * x + b * y + c <= 0.
Ring Clip(const Ring& ring, double a, double b, double c)
{
	Ring kept;
	for (std::size_t i = 0; i < ring.size(); ++i) {
		const Point& p = ring[i];
		const Point& q = ring[(i + 1) % ring.size()];
		const double fp = a * p.x + b * p.y + c;
		const double fq = a * q.x + b * q.y + c;
		// A corner exactly on the line is kept here, and the crossing test below needs strictly
		// opposite signs, so such a corner is not added twice.
		if (fp <= 0.0)
			kept.push_back(p);
		if ((fp < 0.0 && fq > 0.0) || (fp > 0.0 && fq < 0.0)) {
			// Linear interpolation to the zero point: fp = -1 and fq = 3 give t = 0.25, a quarter
			// of the way from p to q.
			const double t = fp / (fp - fq);
			kept.push_back(Point{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
		}
	}
	return kept;
}

// The plane of one pivot edge: h(p) = elevation + slope factor * (n . p + offset), n the inward unit
// normal.
struct EdgePlane {
	Int32 k;  // the pivot coordinate the edge ends at
	Point begin;
	Point end;
	// An angle in radians, as std::tan is applied to it; factor holds that tangent.
	double slope;
	double nx, ny, offset;
	double factor;
};

std::string GuidText(const GS::Guid& guid)
{
	char text[64] = {};
	return guid.ConvertToString(text);
}

GSErrCode Decompose(SimHost& host, const GS::Guid& guid, API_ElementDecomposerInterface& decomposer)
{
	const HostElement* element = host.Store().Elements().Find(host.Store().Services().currentDatabase, guid);
	if (element == nullptr)
		return HostErrMissing;
	const auto& roof = reinterpret_cast<const PolyRoofElementRecord&>(element->record);
	if (roof.head.typeID != 9 || roof.kind != 1)
		return HostErrBadParameters;
	Ring pivot;
	Ring outline;
	if (!OneContour(*element, 148, 152, 156, pivot) || !IsConvex(pivot) || !OneContour(*element, 0, 4, 8, outline))
		return HostErrBadParameters;
	const bool counterClockwise = SignedArea(pivot) > 0.0;
	const std::vector<PivotRecord> records = Entries<PivotRecord>(*element, 164);

	std::vector<EdgePlane> planes;
	const std::size_t n = pivot.size();
	for (std::size_t e = 0; e < n; ++e) {
		// Coordinate k (from 1) ends the edge from vertex k - 1; the closing repeat ends the last.
		const Int32 k = static_cast<Int32>(e) + 2;
		// An edge without a stored pivot record keeps these zeros: it is no gable and gets a flat
		// plane of slope 0, which still limits its neighbours.
		PivotRecord record;
		std::memset(&record, 0, sizeof record);
		if (static_cast<std::size_t>(k) < records.size())
			record = records[static_cast<std::size_t>(k)];
		// A gable edge adds no plane, so the neighbouring planes run on up to the outline there.
		if (record.gable == 1)
			continue;
		double slope = 0.0;
		// Copied bytewise because the double starts at byte 4 of the record, where it need not be
		// aligned.
		std::memcpy(&slope, record.slope, sizeof slope);
		EdgePlane plane;
		plane.k = k;
		plane.begin = pivot[e];
		plane.end = pivot[(e + 1) % n];
		plane.slope = slope;
		const double dx = plane.end.x - plane.begin.x;
		const double dy = plane.end.y - plane.begin.y;
		const double length = std::hypot(dx, dy);
		// An edge of no length has no direction, and the divisions below would fail on it.
		if (length <= Tolerance)
			continue;
		// The inside lies left of a counter-clockwise contour's edges.
		const double sign = counterClockwise ? 1.0 : -1.0;
		plane.nx = -dy / length * sign;
		plane.ny = dx / length * sign;
		// Makes n . p + offset zero on the edge itself and equal to the inward distance elsewhere.
		// For a counter-clockwise edge from (0,0) to (10,0), n is (0,1) and offset 0.
		plane.offset = -(plane.nx * plane.begin.x + plane.ny * plane.begin.y);
		plane.factor = std::tan(slope);
		planes.push_back(plane);
	}

	for (std::size_t i = 0; i < planes.size(); ++i) {
		const EdgePlane& own = planes[i];
		// Starts from the roof outline, not the pivot polygon, so a piece can reach past its pivot
		// edge.
		Ring footprint = outline;
		for (std::size_t j = 0; j < planes.size() && !footprint.empty(); ++j) {
			if (j == i)
				continue;
			const EdgePlane& other = planes[j];
			// Own height minus the other's; the shared elevation cancels out. For the bottom and
			// top edges of a 10 by 10 square with factor 1, a = 0, b = 2 and c = -10, so the
			// bottom plane keeps y <= 5.
			const double a = own.factor * own.nx - other.factor * other.nx;
			const double b = own.factor * own.ny - other.factor * other.ny;
			const double c = own.factor * own.offset - other.factor * other.offset;
			// Without a and b the two heights differ by the constant c alone, so there is no line
			// to clip along. An emptied footprint also ends the loop over the other planes.
			if (std::fabs(a) <= Tolerance && std::fabs(b) <= Tolerance) {
				// The same plane over both edges: the lower edge takes it all.
				if (c > Tolerance || (std::fabs(c) <= Tolerance && j < i))
					footprint.clear();
				continue;
			}
			footprint = Clip(footprint, a, b, c);
		}
		// A plane that is nowhere lowest, or just along a line, yields no part. The absolute value
		// is needed because the outline may run either way round.
		if (footprint.size() < 3 || std::fabs(SignedArea(footprint)) <= 1e-9)
			continue;

		ElementRecord part;
		std::memset(&part, 0, sizeof part);
		// Copies just the bytes ahead of the slope field; everything from there on stays zero
		// until set below.
		std::memcpy(&part, &element->record, offsetof(RoofElementRecord, slope));
		auto& single = reinterpret_cast<RoofElementRecord&>(part);
		single.kind = 0;
		single.head.index = 0;
		// The same roof and edge give the same GUID on each run. Mixing in k keeps the parts of
		// one roof apart as long as their k differ in the low 8 bits.
		single.head.guid[15] = static_cast<UInt8>(single.head.guid[15] ^ static_cast<UInt8>(own.k));
		single.head.guid[14] = static_cast<UInt8>(single.head.guid[14] ^ 0xA5);
		// Corners plus the closing repeat: four corners give 5. The coordinate handle needs one
		// entry more for the placeholder at index 0.
		const Int32 count = static_cast<Int32>(footprint.size()) + 1;
		single.roofCounts = PolygonCountsRecord{count, 1, 0, 0};
		single.slope = own.slope;
		single.pivotBegin = HostCoord2D{own.begin.x, own.begin.y};
		single.pivotEnd = HostCoord2D{own.end.x, own.end.y};
		single.side = counterClockwise ? 1 : 0;

		ElementMemoRecord memo;
		std::memset(&memo, 0, sizeof memo);
		GSHandle coordinates = BMAllocateHandle(static_cast<GSSize>((count + 1) * sizeof(PolygonCoordRecord)), 0, 0);
		GSHandle ends = BMAllocateHandle(static_cast<GSSize>(2 * sizeof(Int32)), 0, 0);
		// One of the two may have been made, so both are released before leaving.
		if (coordinates == nullptr || ends == nullptr) {
			BMKillHandle(&coordinates);
			BMKillHandle(&ends);
			return BMErrMemoryFull;
		}
		auto* points = reinterpret_cast<PolygonCoordRecord*>(*coordinates);
		points[0] = PolygonCoordRecord{0.0, 0.0};
		for (std::size_t v = 0; v < footprint.size(); ++v)
			points[v + 1] = PolygonCoordRecord{footprint[v].x, footprint[v].y};
		points[count] = points[1];
		auto* endEntries = reinterpret_cast<Int32*>(*ends);
		endEntries[0] = 0;
		endEntries[1] = count;
		memo.fields[MemoField(0)] = coordinates;
		memo.fields[MemoField(4)] = ends;

		GS::Guid partGuid;
		std::memcpy(static_cast<void*>(&partGuid), single.head.guid, sizeof partGuid);
		GSErrCode answer = NoError;
		// The memo's handles belong to this function, so they are also released when the
		// decomposer throws, before the exception travels on.
		try {
			answer = decomposer.GeneratePartElement(guid, partGuid, part, &memo);
		} catch (...) {
			HostApi::DisposeElementMemo(&memo);
			throw;
		}
		HostApi::DisposeElementMemo(&memo);
		// Parts handed over before this answer are not taken back.
		if (answer != NoError)
			return answer;
	}
	return NoError;
}

GSErrCode DecomposeElementParts(GS::Guid guid, API_ElementDecomposerInterface* decomposer)
{
	GSErrCode error = NoError;
	SimHost* host = EnterCall("DecomposeElementParts", GuidText(guid), error);
	if (host == nullptr)
		return error;
	if (decomposer == nullptr)
		return HostErrBadParameters;
	return Decompose(*host, guid, *decomposer);
}

}  // namespace

void InstallHostRoofs(HostFunctionTable& table)
{
	table.DecomposeElementParts = &DecomposeElementParts;
}

bool HostRoofsInterface(SimHost& host, UInt32 selector, void* record, GSErrCode& error)
{
	// Another selector leaves error untouched, so the caller can offer it elsewhere.
	if (selector != FourCharCode("OBJS"))
		return false;
	auto* settings = static_cast<ObjectSettingsRecord*>(record);
	if (settings == nullptr || settings->record == nullptr) {
		error = HostErrBadParameters;
		return true;
	}
	error = NoError;
	HostObjectSettings& queue = host.Store().ObjectSettings();
	// Cleared before the queue is looked at, so the cancelled and the unanswered dialog both
	// return with 0 and the part index unchanged.
	settings->confirmed = 0;
	if (queue.answers.empty()) {
		// The call itself still answers NoError; the missing answer shows in this count and in the
		// report to DGTest.
		++queue.unscripted;
		// The scripted user does not answer for itself.
		DGTest::Unanswered("the object settings dialog 'OBJS' of library part " +
						   std::to_string(reinterpret_cast<const ObjectElementRecord*>(settings->record)->libIndex));
		return true;
	}
	const Int32 answer = queue.answers.front();
	queue.answers.pop_front();
	// The cancel has already been taken from the queue, so the next dialog gets the answer after
	// it.
	if (answer == HostObjectSettings::Cancel)
		return true;
	settings->confirmed = 1;
	settings->libIndex = answer;
	reinterpret_cast<ObjectElementRecord*>(settings->record)->libIndex = answer;
	return true;
}

}  // namespace sim
