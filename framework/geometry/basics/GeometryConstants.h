// Constants shared by the geometry: the angles as the doubles every comparison expects, and the tolerance.
#pragma once

namespace morvanix {

constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
constexpr double ThreeHalfPi = 4.71238898038469;
constexpr double TwoPi = 6.283185307179586;
// Model units below which two positions are one.
constexpr double GeometryTolerance = 1e-5;

}  // namespace morvanix
