#pragma once

#include <algorithm>

// Whole-pixel geometry. A rectangle is half-open: it covers left <= x < right and
// top <= y < bottom, so a rectangle with right <= left or bottom <= top is empty.

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] static constexpr Rect fromSize(int x, int y, int width, int height)
    {
        return {x, y, x + width, y + height};
    }

    [[nodiscard]] constexpr int width() const { return right - left; }
    [[nodiscard]] constexpr int height() const { return bottom - top; }
    [[nodiscard]] constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    [[nodiscard]] constexpr bool contains(int x, int y) const
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
    [[nodiscard]] constexpr bool intersects(const Rect& other) const
    {
        return !intersected(other).isEmpty();
    }

    constexpr void translate(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    [[nodiscard]] constexpr Rect translated(int dx, int dy) const
    {
        Rect r = *this;
        r.translate(dx, dy);
        return r;
    }

    // The intersection; an empty result is normalised to (0, 0, 0, 0).
    [[nodiscard]] constexpr Rect intersected(const Rect& other) const
    {
        Rect r{std::max(left, other.left), std::max(top, other.top),
               std::min(right, other.right), std::min(bottom, other.bottom)};
        return r.isEmpty() ? Rect{} : r;
    }
    constexpr void intersect(const Rect& other) { *this = intersected(other); }

    // The smallest rectangle holding both; an empty operand does not count.
    [[nodiscard]] constexpr Rect united(const Rect& other) const
    {
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top),
                std::max(right, other.right), std::max(bottom, other.bottom)};
    }
    constexpr void unite(const Rect& other) { *this = united(other); }

    // Grown by `margin` on every side.
    [[nodiscard]] constexpr Rect inflated(int margin) const
    {
        return {left - margin, top - margin, right + margin, bottom + margin};
    }
    constexpr void inflate(int margin) { *this = inflated(margin); }

    friend bool operator==(const Rect&, const Rect&) = default;
};
