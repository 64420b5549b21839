#pragma once

#include <vector>

namespace tolvar::render
{
// A measured curve: y over x, x ascending.
struct Curve
{
    std::vector<double> x, y;

    void add (double px, double py)
    {
        x.push_back (px);
        y.push_back (py);
    }
};
} // namespace tolvar::render
