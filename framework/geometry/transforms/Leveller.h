// Turns geometry so that a direction becomes the positive z axis, then about z by an angle.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadArc;
class CadPolygon;
class Line;
class Rotater;

class Leveller : public GS::HostAllocated {
public:
	// The identity: direction (0, 0, 1), angle 0.
	Leveller();
	Leveller(const Vector3& direction, double angle, double tolerance);
	Leveller(const Leveller& other);
	Leveller& operator=(const Leveller& other);
	virtual ~Leveller();

	virtual const Vector3& GetDirection() const;
	virtual void Set(const Vector3& direction, double angle, double tolerance);
	// Replaces the turn about z by one of -angle.
	virtual void SetAngle(double angle);
	// Every vertex, the polygon's own first, then each sub-polygon's (CadPolygonTurn.cpp); answers the
	// number of sub-polygons.
	virtual Int32 Level(CadPolygon& polygon) const;
	// The centre, then the axis (RotaterShapes.cpp).
	virtual void Level(CadArc& arc) const;
	// The start point, then the end point.
	virtual void Level(Line& line) const;
	// The y, then the x, then the z rotation, in place.
	virtual void Level(CadPoint& point) const;

	// Afterwards Level applies the inverse map and takes levelled geometry back.
	void Invert();

	const Rotater& GetZRotater() const { return *zRotater; }
	const Rotater& GetYRotater() const { return *yRotater; }
	const Rotater& GetXRotater() const { return *xRotater; }

private:
	// The rotaters' own axis, sine and cosine, kept beside them so that levelling a point is plain
	// arithmetic on it, with the same products in the same order as the rotaters' Rotate. (After
	// Invert the z slot holds the y rotater and the y slot the z rotater.)
	struct Turn {
		// 0 for an inactive rotater, else 1 + the axis.
		Int32 kind;
		// (cosine, -sine) and (sine, cosine): the pair (u, v) turns into
		// u * (cosine, -sine) + v * (sine, cosine), that is (cosine * u + sine * v, -sine * u + cosine * v);
		// -sine * u is -(sine * u) exactly, and adding that before cosine * v is subtracting it after.
		double first[2];
		double second[2];
		// (u, v) is the pair that turns: (y, z) about x, (x, z) about y, (x, y) about z.
		void Apply(double& x, double& y, double& z) const
		{
			if (kind == 0)
				return;
			double& u = kind == 1 ? y : x;
			double& v = kind == 3 ? y : z;
			const double nu = first[0] * u + second[0] * v;
			v = second[1] * v - second[0] * u;
			u = nu;
		}
#if defined(__SSE2__) && defined(__GNUC__)
		// The same two pairs again as bit patterns: the double stores to a point cannot change them,
		// so that a loop levelling points may keep them in registers.
		typedef long long Bits __attribute__((vector_size(16), aligned(8)));
		Bits firstBits;
		Bits secondBits;
		__m128d First() const { return _mm_castsi128_pd(__m128i(firstBits)); }
		__m128d Second() const { return _mm_castsi128_pd(__m128i(secondBits)); }
#elif defined(__SSE2__)
		__m128d First() const { return _mm_loadu_pd(first); }
		__m128d Second() const { return _mm_loadu_pd(second); }
#endif
#if defined(__SSE2__)
		// u and v each in both halves.
		__m128d Turned(__m128d u, __m128d v) const
		{
			return _mm_add_pd(_mm_mul_pd(First(), u), _mm_mul_pd(Second(), v));
		}
		// The same on the point held as (x, y) and (z, z).
		void Apply(__m128d& xy, __m128d& zz) const
		{
			if (kind == 0)
				return;
			const __m128d xx = _mm_unpacklo_pd(xy, xy);
			const __m128d yy = _mm_unpackhi_pd(xy, xy);
			if (kind == 3) {
				xy = Turned(xx, yy);
				return;
			}
			const __m128d turned = Turned(kind == 1 ? yy : xx, zz);
			xy = kind == 1 ? _mm_unpacklo_pd(xy, turned) : _mm_move_sd(xy, turned);
			zz = _mm_unpackhi_pd(turned, turned);
		}
#endif
	};
	static Turn TurnOf(const Rotater& rotater);
	void Refresh();
#if defined(__SSE2__)
	// x and y of a point at once, stored as doubles (not as bytes that might be anything).
	static void StorePair(double* xy, __m128d value)
	{
#if defined(__GNUC__)
		typedef double Pair __attribute__((vector_size(16), aligned(8)));
		*reinterpret_cast<Pair*>(xy) = Pair(value);
#else
		_mm_storeu_pd(xy, value);
#endif
	}
#endif

	// The usual chains with every rotater active, levelled without a test per turn: 1 for y, x, z
	// (as set), 2 for z, x, y (inverted); 0 for any other.
	Int32 chain = 0;

	// Set by Refresh in every constructor.
	Turn yTurn;
	Turn xTurn;
	Turn zTurn;
	Vector3 direction;
	Rotater* zRotater;
	Rotater* yRotater;
	Rotater* xRotater;
};

// What the rotaters' Rotate do, the y slot's first, then the x slot's, then the z slot's. The
// point's own coordinates are read without its virtual accessors, once, and written back once.
inline void Leveller::Level(CadPoint& point) const
{
	double& x = point.CadPoint::X();
	double& y = point.CadPoint::Y();
	double& z = point.CadPoint::Z();
#if defined(__SSE2__)
	// x and y sit side by side in the point. The stores are plain double stores: the compiler then
	// knows that they leave the leveller's Int32 fields as they were.
	const __m128d xy0 = _mm_loadu_pd(&x);
	const __m128d z0 = _mm_load_sd(&z);
	// Each turn takes its u and v, each in both halves, from the values so far.
	if (__builtin_expect(chain == 1, 1)) {
		const __m128d xz = yTurn.Turned(_mm_unpacklo_pd(xy0, xy0), _mm_unpacklo_pd(z0, z0));
		const __m128d yz = xTurn.Turned(_mm_unpackhi_pd(xy0, xy0), _mm_unpackhi_pd(xz, xz));
		const __m128d xy = zTurn.Turned(_mm_unpacklo_pd(xz, xz), _mm_unpacklo_pd(yz, yz));
		StorePair(&x, xy);
		_mm_storeh_pd(&z, yz);
		return;
	}
	if (chain == 2) {
		const __m128d xy = yTurn.Turned(_mm_unpacklo_pd(xy0, xy0), _mm_unpackhi_pd(xy0, xy0));
		const __m128d yz = xTurn.Turned(_mm_unpackhi_pd(xy, xy), _mm_unpacklo_pd(z0, z0));
		const __m128d xz = zTurn.Turned(_mm_unpacklo_pd(xy, xy), _mm_unpackhi_pd(yz, yz));
		_mm_store_sd(&x, xz);
		_mm_store_sd(&y, yz);
		_mm_storeh_pd(&z, xz);
		return;
	}
	__m128d xy = xy0;
	__m128d zz = _mm_unpacklo_pd(z0, z0);
	yTurn.Apply(xy, zz);
	xTurn.Apply(xy, zz);
	zTurn.Apply(xy, zz);
	_mm_store_sd(&x, xy);
	_mm_storeh_pd(&y, xy);
	_mm_store_sd(&z, zz);
#else
	yTurn.Apply(x, y, z);
	xTurn.Apply(x, y, z);
	zTurn.Apply(x, y, z);
#endif
}

}  // namespace morvanix
