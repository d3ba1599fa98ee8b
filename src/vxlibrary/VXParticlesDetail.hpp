#pragma once

// Direction helpers shared by the particle engine's files (private to src/vxlibrary).

#include <cmath>

namespace vxlibrary::particles_detail {

inline constexpr double kPi = 3.14159265358979323846;  // 4 atan(1)

inline double radians(double degrees) {
    return degrees * kPi / 180;
}

// The unit vector of a direction in degrees: 0 up (towards -y), 90 to the right.
struct Unit {
    double x = 0, y = 0;
};
inline Unit unitOf(double degrees) {
    const double r = radians(degrees);
    return {std::sin(r), -std::cos(r)};
}

// The rotation of the vector (dx, dy), which is the direction of the opposite vector: an object
// with it has its top turned against (dx, dy). (0, 0) gives -90.
inline double rotationOf(double dx, double dy) {
    return std::atan2(dy, dx) * 180 / kPi - 90;
}

}  // namespace vxlibrary::particles_detail
