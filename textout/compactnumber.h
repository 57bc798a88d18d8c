#pragma once

#include <string>

// Numbers as people read them at a glance, in one compact form wherever the
// program shows them so: "." as the point, the mantissa's trailing zeros
// dropped, a compact exponent ("1.25e-5", "2e300", never "e-05" or "e+04")
// and never "-0". Files and messages that must read back exactly use the
// shortest exact form (AppendShortestNumber) instead.

// `value` rounded to `significant` digits: fixed for values of everyday size
// where that is at most two characters longer, else with an exponent.
//   CompactNumber(0.0000125, 3) -> "1.25e-5"; CompactNumber(-1.5, 5) -> "-1.5";
//   CompactNumber(2000, 1) -> "2000"; CompactNumber(1234567, 3) -> "1.23e6";
//   CompactNumber(-0.0, 3) -> "0"
std::string CompactNumber(long double value, int significant);

// The shortest text that reads back as `value`, in the compact form.
//   ShortestCompact(1e15) -> "1e15"; ShortestCompact(0.1) -> "0.1"
std::string ShortestCompact(double value);

// Four significant digits, as the tables and the readouts show a real; a
// value that is not finite as std::to_chars writes it.
//   ShortNumber(1.3886407345189977e-09) -> "1.389e-9"; ShortNumber(-0.5) -> "-0.5"
//   ShortNumber(12) -> "12"; ShortNumber(-0.0) -> "0"; ShortNumber(inf) -> "inf"
std::string ShortNumber(double value);

// A count of decimal digits (correct or lost), to two decimals, as the
// tables, the readouts and the sentences tell them:
//   DigitsText(16.534) -> "16.53";  DigitsText(0) -> "0.00";  DigitsText(17) -> "17.00"
std::string DigitsText(double digits);
