#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Small texts every room writes alike.

// The characters of UTF-8 `text`: its bytes less the continuation bytes.
//   Utf8Length("№") -> 1; Utf8Length("x") -> 1; Utf8Length("Σ|Tₖ|") -> 5
std::size_t Utf8Length(std::string_view text);

// The form of a Russian word that agrees with `count`: `one` after 1, 21,
// 101, ...; `few` after 2 to 4, 22 to 24, ...; `many` after the rest (5 to 20,
// 11 to 14 and every count ending in 0).
//   PluralForm(1, "строка", "строки", "строк") -> "строка"
//   PluralForm(3, ...) -> "строки";  PluralForm(12, ...) -> "строк"
std::string_view PluralForm(std::uint64_t count, std::string_view one, std::string_view few,
                            std::string_view many);

// A count with its digits in groups of three, as a Russian reader expects
// them, the blanks no-break spaces; four digits stay whole, as Russian type
// sets them: GroupedCount(1000000) -> "1 000 000", GroupedCount(10000) ->
// "10 000", GroupedCount(2025) -> "2025".
std::string GroupedCount(std::uint64_t count);
