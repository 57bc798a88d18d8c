/*
 * Tests the number and text formatters with fixed input and output pairs. Covered are
 * CompactNumber with a count of significant digits, ShortestCompact, ShortNumber at four digits,
 * DigitsText with two decimals, the exponent style they share, Utf8Length, GroupedCount with
 * no-break spaces, Russian PluralForm and TextSink's appending Write.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "textout/bytesink.h"
#include "textout/compactnumber.h"
#include "textout/shorttext.h"

namespace {

TEST(CompactNumber, HeaderExamples) {
    EXPECT_EQ(CompactNumber(0.0000125L, 3), "1.25e-5");
    EXPECT_EQ(CompactNumber(-1.5L, 5), "-1.5");
    EXPECT_EQ(CompactNumber(2000, 1), "2000");
    EXPECT_EQ(CompactNumber(1234567, 3), "1.23e6");
    // Negative zero is written as "0", without a sign.
    EXPECT_EQ(CompactNumber(-0.0L, 3), "0");
    EXPECT_EQ(ShortestCompact(1e15), "1e15");
    EXPECT_EQ(ShortestCompact(0.1), "0.1");
    EXPECT_EQ(ShortNumber(1.3886407345189977e-09), "1.389e-9");
    EXPECT_EQ(ShortNumber(-0.5), "-0.5");
    EXPECT_EQ(ShortNumber(12), "12");
    EXPECT_EQ(ShortNumber(-0.0), "0");
    EXPECT_EQ(ShortNumber(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(DigitsText(16.534), "16.53");
    // DigitsText always writes two decimals, so 0 gives "0.00" and 17 gives "17.00".
    EXPECT_EQ(DigitsText(0), "0.00");
    EXPECT_EQ(DigitsText(17), "17.00");
}

// One exponent style wherever a number is shown compact: no leading zeros
// in the exponent and no "+", as the plot's labels write it.
TEST(CompactNumber, EveryFormWritesTheExponentAlike) {
    const struct {
        std::string shown;
        std::string expected;
    } cases[] = {
        {ShortNumber(1.3886407345189977e-09), "1.389e-9"},
        {ShortNumber(2.4e8), "2.4e8"},
        {ShortNumber(-6.6e-300), "-6.6e-300"},
        {CompactNumber(7.4912e-5L, 2), "7.5e-5"},
        {CompactNumber(6543210.0L, 2), "6.5e6"},
        {CompactNumber(8.888888888888889e-08L, 4), "8.889e-8"},
    };
    // Each case pairs a formatter's output with the text expected: an exponent with no "+" and no
    // leading zeros.
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, c.expected);
    }
}

TEST(ShortText, HeaderExamples) {
    // Counts code points, not bytes: "№" is three bytes in UTF-8 but one character.
    EXPECT_EQ(Utf8Length("№"), 1u);
    EXPECT_EQ(Utf8Length("x"), 1u);
    EXPECT_EQ(Utf8Length("Σ|Tₖ|"), 5u);
    EXPECT_EQ(PluralForm(1, "строка", "строки", "строк"), "строка");
    EXPECT_EQ(PluralForm(3, "строка", "строки", "строк"), "строки");
    EXPECT_EQ(PluralForm(12, "строка", "строки", "строк"), "строк");
    EXPECT_EQ(GroupedCount(1000000), "1\u00a0000\u00a0000");
    EXPECT_EQ(GroupedCount(999), "999");
}

// Grouping begins at five digits: 9999 stays whole and 10000 becomes "10 000". The largest 64-bit
// value must group fully too.
TEST(ShortText, CountsGroupFromFiveDigits) {
    const struct {
        std::uint64_t count;
        const char* text;
    } rows[] = {
        {0, "0"},
        {2025, "2025"},
        {9999, "9999"},
        {10000, "10\u00a0000"},
        {999999, "999\u00a0999"},
        {1000001, "1\u00a0000\u00a0001"},
        {18446744073709551615u, "18\u00a0446\u00a0744\u00a0073\u00a0709\u00a0551\u00a0615"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GroupedCount(row.count), row.text);
    }
}

// The form follows the last two digits. Endings 11 to 14 take "many", otherwise an ending of 1
// takes "one" and 2 to 4 take "few". So 101 is "one" and 111 is "many".
TEST(ShortText, PluralFormFollowsTheLastTwoDigits) {
    const struct {
        std::uint64_t count;
        std::string_view form;
    } cases[] = {{0, "many"},  {1, "one"},    {2, "few"},    {4, "few"},    {5, "many"},
                 {11, "many"}, {12, "many"},  {14, "many"},  {21, "one"},   {22, "few"},
                 {101, "one"}, {111, "many"}, {112, "many"}, {1001, "one"}, {1000000, "many"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PluralForm(c.count, "one", "few", "many"), c.form) << c.count;
    }
}

TEST(ShortText, FourDigitsRoundAndNonFiniteValuesShowAsTheyAre) {
    // Four significant digits: 12345.6 rounds to 12346 with no exponent, while 1234567 takes one.
    // NaN and infinity are written as they are.
    EXPECT_EQ(ShortNumber(0.00072370001), "0.0007237");
    EXPECT_EQ(ShortNumber(12345.6), "12346");
    EXPECT_EQ(ShortNumber(1234567.0), "1.235e6");
    EXPECT_EQ(ShortNumber(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(ShortNumber(std::nan("")), "nan");
}

// Each Write returns true and appends to text, keeping the order of the pieces.
TEST(TextSink, KeepsEveryPieceInOrder) {
    TextSink sink;
    EXPECT_TRUE(sink.Write("(0.1;"));
    EXPECT_TRUE(sink.Write("-0.02)\r\n"));
    EXPECT_EQ(sink.text, "(0.1;-0.02)\r\n");
}

}  // namespace
