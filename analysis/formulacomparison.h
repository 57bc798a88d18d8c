#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Both sides of the lesson over a range: the correct digits of every way of
// computing y = cos 2x − 1 that the program shows, sampled at as many
// abscissas as a plot has pixel columns, and lg κ(x), the problem's own
// condition, as a guide. The series fails far out, where its terms grow;
// 2((cos x)^2 − 1) and cos 2x − 1 fail near 0 and near every kπ, where they
// subtract nearly equal numbers; −2 sin²x fails nowhere. Every method is
// even in x, so the digits at −x are those at x.

enum class Method { Series, ClosedForm, DoubleAngle, SineSquared, Reduced, Compensated };
inline constexpr Method kMethods[] = {Method::Series,      Method::ClosedForm, Method::DoubleAngle,
                                      Method::SineSquared, Method::Reduced,    Method::Compensated};
inline constexpr std::size_t kMethodCount = std::size(kMethods);

// What a method is called on the plot and in its sentences: "Ряд",
// "2((cos x)^2 − 1)", "cos 2x − 1", "−2 sin²x", "Приведённый ряд",
// "Компенсированная сумма".
std::string_view MethodName(Method method);

// The method's value at x: the series and its remedies summed to `precision`
// (throwing ArithmeticFault where their terms leave the reals), the three
// formulas in doubles.
double MethodValue(Method method, double x, double precision);

// Below this many correct digits a method is told as failing.
inline constexpr double kFewDigits = 8;

struct ComparisonSamples {
    std::vector<double> x;
    // digits[m][i]: the correct digits of method kMethods[m] at x[i]; none
    // where its terms left the reals.
    std::array<std::vector<std::optional<double>>, kMethodCount> digits;
    // lg κ(x[i]); none where y* = 0 or κ passes the reals.
    std::vector<std::optional<double>> logCondition;
};

// `count` abscissas over [low, high], the ends included: evenly spaced, or
// (`logarithmic`) evenly in lg |x| between the least and the largest nonzero
// |x| of the range (a range through 0 from the `smallest` given).
//   ComparisonAbscissas(0, 1, 3, false, 0) -> {0, 0.5, 1}
//   ComparisonAbscissas(1e-10, 30, 3, true, 1e-10) -> {1e-10, 5.5e-5, 30}
std::vector<double> ComparisonAbscissas(double low, double high, int count, bool logarithmic,
                                        double smallest);

// Abscissas to tell a whole range by: `count` evenly spaced over [low, high]
// and as many evenly in lg |x| on each side of 0 the range reaches (from
// `smallest`, the least nonzero |x|), in order, so that neither the region
// near 0 nor the far end is missed.
std::vector<double> SurveyAbscissas(double low, double high, double smallest, int count);

// Every method's digits and lg κ at each x, on every core.
ComparisonSamples SampleComparison(std::span<const double> xs, double precision);

// The stretches of samples where a method keeps fewer than kFewDigits
// digits, each from its first to its last x: runs of such samples, those
// less than a fiftieth of the samples apart taken as one.
struct Stretch {
    double from = 0;
    double to = 0;
};
std::vector<Stretch> FewDigitsStretches(const ComparisonSamples& samples, Method method);

// Where the series and 2((cos x)^2 − 1) change places as the more accurate,
// each by more than a digit (so that a tie does not count as crossings): the
// x of each change, and which was better first.
struct Crossings {
    std::vector<double> at;
    std::optional<bool> seriesFirst;  // none where neither is ever ahead by a digit
};
Crossings SeriesFormulaCrossings(const ComparisonSamples& samples);
