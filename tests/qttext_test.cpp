#include "qttext/qttext.h"

#include <gtest/gtest.h>

namespace {

TEST(QtText, HeaderExamples) {
    EXPECT_EQ(QtText("Точность"), QStringLiteral("Точность"));
    EXPECT_EQ(QtText("a\r\nb"), QStringLiteral("a\r\nb"));
    EXPECT_EQ(ShownText("Вычисление прервано.\r\nДеление на ноль."),
              QStringLiteral("Вычисление прервано.\nДеление на ноль."));
}

// Bytes past a view's end are never read, and a lone CR or LF stays.
TEST(QtText, TakesTheViewOnlyAndOnlyCrLfPairs) {
    const std::string_view part = std::string_view("Σ|Tₖ|; rest").substr(0, 8);
    EXPECT_EQ(QtText(part), QStringLiteral("Σ|Tₖ|"));
    EXPECT_EQ(ShownText("a\rb\nc\r\n"), QStringLiteral("a\rb\nc\n"));
}

}  // namespace
