#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

// The error curves a plot draws, line by line, against the stand-in y*
// (StandInValue): fast enough for a million lines, far below a double's
// rounding. Each call is a long loop that begins with clean vector registers.

// The stand-in y* at each abscissa.
std::vector<long double> StandInColumn(std::span<const double> xs);

// |values[i] - exact[i]| for each line.
//   values {-1, 0}, exact {-1.5, 0} -> {0.5, 0}
std::vector<double> AbsoluteErrors(std::span<const double> values,
                                   std::span<const long double> exact);

// The two remedies set beside the series (analysis/remedies.h).
enum class Remedy { Reduced, Compensated };

// log10 |remedy(x) - y*| at each of `xs` with the run's precision; `floor`
// where the error is 0, none where the remedy faults (a gap in the curve).
//   Reduced, xs {0}, floor -20 -> {-20}
std::vector<std::optional<double>> RemedyErrorDecades(Remedy remedy, std::span<const double> xs,
                                                      double precision, double floor);

// A remedy's error curve over a run's abscissas, in decades, computed only
// where it is looked at: a few points per pixel column of the lines shown,
// each computed once and kept, so zooming in on a million lines costs what
// the screen shows. `xs` (the run's abscissas) must outlive it.
class SampledRemedyCurve {
public:
    SampledRemedyCurve(Remedy remedy, std::span<const double> xs, double precision, double floor);

    struct Point {
        double x = 0.0;
        double decade = 0.0;
    };
    // The curve over the lines [first, last), and their neighbours just
    // outside so it runs to the edges: every stride-th line for `samples`
    // points, and the last; where the remedy faults, no point.
    //   lines [10, 20) of 100, 5 samples -> lines 9, 11, 13, ..., 19, 20
    std::vector<Point> Over(size_t first, size_t last, size_t samples);

private:
    Remedy remedy_;
    std::span<const double> xs_;
    double precision_;
    double floor_;
    std::unordered_map<size_t, std::optional<double>> decades_;
};
