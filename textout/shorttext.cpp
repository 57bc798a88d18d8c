/*
 * Three independent helpers for short texts: counting UTF-8 characters by skipping continuation
 * bytes, choosing a Russian plural form from a count's last two digits, and grouping a count's
 * digits with no-break spaces.
 */
#include "textout/shorttext.h"

#include <algorithm>

std::size_t Utf8Length(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string_view PluralForm(std::uint64_t count, std::string_view one, std::string_view few,
                            std::string_view many) {
    const std::uint64_t lastTwo = count % 100;
    const std::uint64_t last = count % 10;
    // Checked first because 11 to 14 end in 1 to 4 yet take the many form: 112 gives many, 122
    // gives few.
    if (lastTwo >= 11 && lastTwo <= 14) {
        return many;
    }
    return last == 1 ? one : last >= 2 && last <= 4 ? few : many;
}

std::string GroupedCount(std::uint64_t count) {
    constexpr std::uint64_t kLeastGrouped = 10000;
    std::string digits = std::to_string(count);
    if (count < kLeastGrouped) {
        return digits;
    }
    // Inserting from right to left keeps the lower offsets valid: 1234567 gets blanks at 4 then 1,
    // giving 1 234 567.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), "\u00a0");
    }
    return digits;
}
