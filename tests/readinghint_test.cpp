/*
 * Checks ReadingHint, which tells the user how a typed text will be read. The hint gives the value
 * in its shortest exact form with a point, says what trailing text is ignored and why, and says
 * when no number, or a number out of range, is found. Each row pairs a typed text with the exact
 * sentence expected, and SCOPED_TRACE names the row on failure.
 */
#include "messages/readinghint.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// A text as typed, and what the hint says of it.
struct Hint {
    const char* typed;
    const char* said;
};

TEST(ReadingHint, HeaderExamples) {
    const Hint rows[] = {
        {"0.1", "Будет прочитано: 0.1"},
        {"0,5",
         "Будет прочитано: 0. Дробную часть отделяйте точкой «.»: запятая и всё после неё не "
         "учитываются."},
        {"2 м", "Будет прочитано: 2. Остальное («м») не учитывается."},
        {"abc", "Число не найдено: будет прочитано 0."},
        {"1e400", "Число вне допустимого диапазона: вычисление будет прервано."},
    };
    for (const Hint& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(ReadingHint(row.typed), row.said);
    }
}

// The value shown is the double actually stored, so 123456789012345678901 shows the nearest
// double's digits, -0 shows as 0 and 1e-400 shows as 0.
TEST(ReadingHint, ShowsTheRealReadExactlyWithAPoint) {
    // What is said after "Будет прочитано: ".
    const Hint rows[] = {
        {".000019753086", "1.9753086e-05"},  // the precision's default text
        {"  -0.30000000000000004", "-0.30000000000000004"},
        {"1e-5", "1e-05"},
        {"123456789012345678901", "123456789012345683968"},  // the real read, digit for digit
        {"-0", "0"},
        {"1e-400", "0"},
        {"+7.", "7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(ReadingHint(row.typed), std::string("Будет прочитано: ") + row.said);
    }
}

TEST(ReadingHint, SaysWhatIsIgnoredAndWhy) {
    // Ignored text is quoted up to 20 characters, then cut with an ellipsis. For "1 2 3 … 11" the
    // quoted part "2 3 4 5 6 7 8 9 10 1" is exactly 20 characters. A leading comma, as in ",5",
    // finds no number at all and gets its own comma advice.
    const Hint rows[] = {
        {"0.5 ", "Будет прочитано: 0.5"},  // trailing blanks are nothing to mention
        {"", "Число не найдено: будет прочитано 0."},
        {"   ", "Число не найдено: будет прочитано 0."},
        {",5",
         "Число не найдено: будет прочитано 0. Дробную часть отделяйте точкой «.», а не "
         "запятой."},
        {"1 2 3 4 5 6 7 8 9 10 11",
         "Будет прочитано: 1. Остальное («2 3 4 5 6 7 8 9 10 1…») не учитывается."},
        {"-2.5e", "Будет прочитано: -2.5. Остальное («e») не учитывается."},
        // Cut after 20 letters, none of them in two.
        {"5 абвгдеёжзийклмнопрстуф",
         "Будет прочитано: 5. Остальное («абвгдеёжзийклмнопрст…») не учитывается."},
        {"5 абвгдеёжзийклмнопрст",
         "Будет прочитано: 5. Остальное («абвгдеёжзийклмнопрст») не учитывается."},
    };
    for (const Hint& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(ReadingHint(row.typed), row.said);
    }
}

}  // namespace
