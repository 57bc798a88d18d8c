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

// The correct digits (ExactReference::CorrectDigits) of each of `curves`,
// values at the abscissas `xs`, against one exact y* a line, on every core:
// the result's k-th column is the k-th curve's. With a `precision`, one more
// column last: the digits the precision asks of a value there,
// lg(|y*| / precision) clipped to [0, kMostDigits] (0 where |y*| is within it).
//   xs {0, 1e-8}, curves {{0, 0}} -> {{17, 0}}
//   xs {1}, curves {}, precision 1e-5 -> {{4.85...}}  (|y*| = 1.416)
std::vector<std::vector<double>> CorrectDigitsColumns(
    std::span<const double> xs, const std::vector<std::span<const double>>& curves,
    std::optional<double> precision = std::nullopt);

// The two remedies set beside the series (analysis/remedies.h).
enum class Remedy { Reduced, Compensated };

// What a remedy's curve tells of its value: log10 of its absolute error
// against y*, or its correct digits.
enum class ErrorMeasure { Decades, Digits };

// log10 |remedy(x) - y*| at each of `xs` with the run's precision; `floor`
// where the error is 0, none where the remedy faults (a gap in the curve).
// Measured in Digits, the correct digits instead (the floor unused).
//   Reduced, xs {0}, floor -20 -> {-20};  in Digits -> {17}
std::vector<std::optional<double>> RemedyErrorDecades(Remedy remedy, std::span<const double> xs,
                                                      double precision, double floor,
                                                      ErrorMeasure measure = ErrorMeasure::Decades);

// A remedy's error curve over a run's abscissas, in decades or in correct
// digits (as RemedyErrorDecades), computed only where it is looked at: a few
// points per pixel column of the lines shown, each computed once and kept, so
// zooming in on a million lines costs what the screen shows. `xs` (the run's
// abscissas) must outlive it.
class SampledRemedyCurve {
public:
    SampledRemedyCurve(Remedy remedy, std::span<const double> xs, double precision, double floor,
                       ErrorMeasure measure = ErrorMeasure::Decades);

    struct Point {
        double x = 0.0;
        double value = 0.0;  // in the curve's measure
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
    ErrorMeasure measure_;
    std::unordered_map<size_t, std::optional<double>> decades_;
};
