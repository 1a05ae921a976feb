/*
 * Builds and owns the three rotaters that bring a direction onto the z axis and then turn about
 * it. Level does not read the rotaters but the Turn copies and the chain code made from them, so
 * every change to a rotater has to end with Refresh. The pointers are never null once a
 * constructor has finished, which copying and Refresh rely on.
 */
#include "framework/geometry/transforms/Leveller.h"

#include <cstring>
#include <memory>
#include <utility>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Rotater.h"

namespace morvanix {

namespace {

// The new rotater takes the held one's place; nothing here can fail, so callers make every new one first.
void Replace(Rotater*& held, std::unique_ptr<Rotater>& made)
{
	delete held;
	held = made.release();
}

}  // namespace

Leveller::Leveller() : zRotater(nullptr), yRotater(nullptr), xRotater(nullptr)
{
	// The pointers must be null before this call, because Replace deletes whatever they hold.
	Set(Vector3(0.0, 0.0, 1.0), 0.0, GeometryTolerance);
}

Leveller::Leveller(const Vector3& direction, double angle, double tolerance)
	: zRotater(nullptr), yRotater(nullptr), xRotater(nullptr)
{
	Set(direction, angle, tolerance);
}

Leveller::Leveller(const Leveller& other) : direction(other.direction), zRotater(nullptr), yRotater(nullptr), xRotater(nullptr)
{
	// The destructor does not run for a half-built object, so the first two clones stay in smart
	// pointers until the last Clone, which may throw, is done.
	std::unique_ptr<Rotater> z(other.zRotater->Clone());
	std::unique_ptr<Rotater> y(other.yRotater->Clone());
	xRotater = other.xRotater->Clone();
	zRotater = z.release();
	yRotater = y.release();
	Refresh();
}

Leveller& Leveller::operator=(const Leveller& other)
{
	if (this == &other)
		return *this;
	// Clone first, so that a failed allocation leaves this leveller as it was.
	std::unique_ptr<Rotater> z(other.zRotater->Clone());
	std::unique_ptr<Rotater> y(other.yRotater->Clone());
	std::unique_ptr<Rotater> x(other.xRotater->Clone());
	Replace(zRotater, z);
	Replace(yRotater, y);
	Replace(xRotater, x);
	direction = other.direction;
	Refresh();
	return *this;
}

Leveller::~Leveller()
{
	delete zRotater;
	delete yRotater;
	delete xRotater;
}

const Vector3& Leveller::GetDirection() const
{
	return direction;
}

void Leveller::Set(const Vector3& newDirection, double angle, double tolerance)
{
	std::unique_ptr<Rotater> z(new ZRotater());
	z->Rotater::SetAngle(-angle, tolerance);

	// Through the base SetAngle: the YRotater's own negation is not wanted here.
	const double thetaY = CadPoint().AngleTo(CadPoint(newDirection.GetZ(), -newDirection.GetX(), 0.0));
	std::unique_ptr<Rotater> y(new YRotater());
	y->Rotater::SetAngle(-thetaY, tolerance);

	// The x turn has to be measured on the direction as the y turn leaves it, the order Level
	// uses; a copy is turned so that newDirection can be stored as given. For (0, 3, 4) the y
	// angle is measured to (4, 0), which needs no turn, and the x angle to (4, 3).
	Vector3 turned(newDirection);
	y->Rotate(turned);
	const double thetaX = CadPoint().AngleTo(CadPoint(turned.GetZ(), turned.GetY(), 0.0));
	std::unique_ptr<Rotater> x(new XRotater());
	x->Rotater::SetAngle(thetaX, tolerance);

	Replace(zRotater, z);
	Replace(yRotater, y);
	Replace(xRotater, x);
	direction = newDirection;
	Refresh();
}

void Leveller::SetAngle(double angle)
{
	std::unique_ptr<Rotater> z(new ZRotater());
	z->Rotater::SetAngle(-angle, GeometryTolerance);
	Replace(zRotater, z);
	Refresh();
}

Leveller::Turn Leveller::TurnOf(const Rotater& rotater)
{
	const double sine = rotater.GetSine();
	const double cosine = rotater.GetCosine();
	Turn turn;
	// The axis is shifted by one because 0 already stands for a rotater that does nothing.
	turn.kind = rotater.IsActive() ? 1 + rotater.GetAxis() : 0;
	turn.first[0] = cosine;
	turn.first[1] = -sine;
	turn.second[0] = sine;
	turn.second[1] = cosine;
#if defined(__SSE2__) && defined(__GNUC__)
	std::memcpy(&turn.firstBits, turn.first, sizeof turn.first);
	std::memcpy(&turn.secondBits, turn.second, sizeof turn.second);
#endif
	return turn;
}

void Leveller::Refresh()
{
	yTurn = TurnOf(*yRotater);
	xTurn = TurnOf(*xRotater);
	zTurn = TurnOf(*zRotater);
	// Kinds 1, 2 and 3 are x, y and z. An inactive rotater has kind 0 and matches neither chain,
	// so Level then takes the path that tests each turn.
	if (yTurn.kind == 2 && xTurn.kind == 1 && zTurn.kind == 3)
		chain = 1;
	else if (yTurn.kind == 3 && xTurn.kind == 1 && zTurn.kind == 2)
		chain = 2;
	else
		chain = 0;
}

void Leveller::Level(Line& line) const
{
	Level(line.Start());
	Level(line.End());
}

void Leveller::Invert()
{
	// Undoing y, x, z means applying the inverses as z, x, y. Level runs the y slot first, so the
	// outer two change places and x stays in the middle. The stored direction is left as it was.
	std::swap(zRotater, yRotater);
	zRotater->Invert();
	yRotater->Invert();
	xRotater->Invert();
	Refresh();
}

}  // namespace morvanix
