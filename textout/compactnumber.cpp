#include "textout/compactnumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "numtext/formatnumber.h"

namespace {

constexpr int kMostDigits = 21;  // enough to tell any two long doubles apart
constexpr int kShortDigits = 4;

// Drops the trailing zeros of a mantissa "1.2500" -> "1.25", "2.0" -> "2".
std::string WithoutTrailingZeros(std::string digits) {
    if (digits.find('.') == std::string::npos) {
        return digits;
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') {
        digits.pop_back();
    }
    return digits;
}

// A mantissa and a compact exponent: "1.25" and -5 -> "1.25e-5"; 0 -> none.
std::string WithExponent(std::string mantissa, int exponent) {
    if (exponent != 0) {
        mantissa.push_back('e');
        mantissa.append(std::to_string(exponent));
    }
    return mantissa;
}

// `value` rounded to `significant` digits in scientific form: the mantissa's
// digits without trailing zeros, and the exponent.
std::pair<std::string, int> Scientific(long double value, int significant) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, significant - 1);
    const std::string scientific(buffer, written.ptr);
    const size_t e = scientific.find('e');
    return {WithoutTrailingZeros(scientific.substr(0, e)), std::stoi(scientific.substr(e + 1))};
}

}  // namespace

std::string CompactNumber(long double value, int significant) {
    if (value == 0) {
        return "0";
    }
    significant = std::clamp(significant, 1, kMostDigits);
    const auto [mantissa, exponent] = Scientific(value, significant);
    std::string compact = WithExponent(mantissa, exponent);
    // Fixed where it is little longer, for values of everyday size: "0.05"
    // rather than "5e-2", "2000" rather than "2e3"; but "1e-5" and "1.23e6".
    if (exponent >= -4 && exponent < 6) {
        char buffer[64];
        const int decimals = std::max(significant - 1 - exponent, 0);
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::fixed, decimals);
        const std::string fixed = WithoutTrailingZeros(std::string(buffer, written.ptr));
        if (fixed.size() <= compact.size() + 2) {
            compact = fixed;
        }
    }
    return compact == "-0" ? "0" : compact;
}

std::string ShortestCompact(double value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string shortest(buffer, written.ptr);
    const std::string_view mantissa = std::string_view(shortest).substr(0, shortest.find('e'));
    const int digits = static_cast<int>(std::count_if(mantissa.begin(), mantissa.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; }));
    return CompactNumber(value, std::max(digits, 1));
}

std::string ShortNumber(double value) {
    if (!std::isfinite(value)) {
        char buffer[8];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        return {buffer, written.ptr};
    }
    return CompactNumber(value, kShortDigits);
}

std::string DigitsText(double digits) {
    static constexpr NumberPattern kTwoDecimals("0.00");
    return FormatNumber(digits, kTwoDecimals);
}
