#pragma once

namespace quorelle {

// Points in a view's own coordinates; y grows downwards.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Point center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    // `size` placed so that its centre lies on `center`.
    static Rect centered(Point center, Size size) {
        return {{center.x - size.width / 2, center.y - size.height / 2}, size};
    }

    bool operator==(const Rect&) const = default;
};

// Radii of a rectangle's four corners, clockwise from the top-left one.
struct CornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;

    bool operator==(const CornerRadii&) const = default;
};

}  // namespace quorelle
