/*
 * Tests the help window built on a HelpBrowser. The page must name every table column, term column
 * and listed topic, every link must lead to an anchor or a loadable page, and the «О программе»
 * page must give licences and the run-time library versions. The HelpTest fixture shows one window
 * per test and looks up its browser by object name. A last test checks that F1 in the
 * table-and-plot view opens the help as a child of the view, and only once.
 */
#include <set>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "analysis/exactvalue.h"
#include "help/helpwindow.h"
#include "support/scripteddialogues.h"
#include "table/table.h"
#include "table/termstable.h"
#include "table/xlsx.h"
#include "view/tableplotdialog.h"

namespace {

// Every link of a page: its targets, and the anchors it names.
struct Links {
    std::set<QString> targets;
    std::set<QString> anchors;
};

// Walks every block and every fragment in it, keeping each non-empty href as a target and every
// anchor name it defines; being sets, a link used twice is counted once.
Links LinksOf(const QTextDocument& document) {
    Links links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.anchorHref().isEmpty()) {
                links.targets.insert(format.anchorHref());
            }
            for (const QString& name : format.anchorNames()) {
                links.anchors.insert(name);
            }
        }
    }
    return links;
}

class HelpTest : public testing::Test {
protected:
    // The window must be exposed before the lookup, and an ASSERT here ends the test if
    // "helpBrowser" is absent, so the tests may use browser_ without a null check.
    void SetUp() override {
        help_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&help_));
        browser_ = help_.findChild<HelpBrowser*>(QStringLiteral("helpBrowser"));
        ASSERT_NE(browser_, nullptr);
    }

    HelpWindow help_{nullptr};
    HelpBrowser* browser_ = nullptr;
};

TEST_F(HelpTest, HoldsEveryColumnsHeadingAndWhatItIs) {
    const QString text = browser_->document()->toPlainText();
    // Relies on TableColumn values running from zero without gaps, with CompensatedError as the
    // last one checked, since the loop casts every integer up to it.
    for (int i = 0; i <= static_cast<int>(TableColumn::CompensatedError); ++i) {
        const auto column = static_cast<TableColumn>(i);
        EXPECT_TRUE(text.contains(QString::fromUtf8(ColumnHeading(column).data())))
            << ColumnHeading(column);
        EXPECT_TRUE(text.contains(QString::fromUtf8(ColumnDescription(column).data())));
    }
    for (const TermColumn column : TermColumns()) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(TermHeading(column).data())));
    }
    for (const char* topic : {"Точность гарантирована", "Средства", "Рабочая точность",
                              "Многочлены Тейлора", "Пример: x = 15", "Клавиши"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    }
}

TEST_F(HelpTest, EveryLinkLeadsSomewhere) {
    const Links links = LinksOf(*browser_->document());
    // At least ten distinct targets, so a page that lost most of its links fails here rather than
    // passing an empty loop.
    ASSERT_GE(links.targets.size(), 10u);
    for (const QString& target : links.targets) {
        SCOPED_TRACE(target.toStdString());
        // A "#name" target must match an anchor defined on the same page, compared without the
        // "#"; any other target must load as non-empty HTML through the browser's own
        // loadResource.
        if (target.startsWith(QLatin1Char('#'))) {
            EXPECT_TRUE(links.anchors.contains(target.mid(1)));
        } else {
            EXPECT_FALSE(browser_->loadResource(QTextDocument::HtmlResource, QUrl(target))
                             .toString()
                             .isEmpty());
        }
    }
    // After opening the about page, its rendered links must include the way back to help.html.
    help_.Open(QStringLiteral("about.html"));
    const Links about = LinksOf(*browser_->document());
    EXPECT_TRUE(about.targets.contains(QStringLiteral("help.html")));
}

// «О программе» gives the program's licence and names every library it is
// linked with, each with its licence as Debian states it.
TEST_F(HelpTest, AboutNamesTheLicenceAndEachLibrarysOwn) {
    const QString page =
        browser_->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("about.html")))
            .toString();
    EXPECT_TRUE(page.contains(QStringLiteral("GNU General Public License версии 3 или")));
    EXPECT_TRUE(page.contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_FALSE(page.contains(QStringLiteral("не выбрана")));
    const std::pair<const char*, const char*> libraries[] = {
        {"Qt Base", "LGPL-3 или GPL-2"}, {"Qt Charts", "GPL-3+"},
        {"Qt SVG", "LGPL-3 или GPL-2"},  {"MPFR", "LGPL-3+"},
        {"GMP", "GPL-2+ или LGPL-3+"},   {"libxlsxwriter", "BSD-2-Clause"},
    };
    // Splitting the raw HTML at "<tr>" gives one piece per table row, each starting with that
    // row's first cell, so a library's row is the piece opening with its bold name, and its
    // licence must be the cell that closes the row.
    const QStringList rows = page.split(QStringLiteral("<tr>"));
    for (const auto& [library, licence] : libraries) {
        SCOPED_TRACE(library);
        const auto row = std::ranges::find_if(rows, [library = library](const QString& text) {
            return text.startsWith(QStringLiteral("<td><b>") + QString::fromUtf8(library) +
                                   QStringLiteral("</b>"));
        });
        ASSERT_NE(row, rows.end());
        EXPECT_TRUE(row->contains(QStringLiteral("<td>") + QString::fromUtf8(licence) +
                                  QStringLiteral("</td></tr>")))
            << row->toStdString();
    }
}

TEST_F(HelpTest, AboutNamesTheVersionsAtRunTime) {
    // The versions are checked in the rendered text of the opened page, and no "{{" may remain, so
    // every placeholder in the page has been filled.
    help_.Open(QStringLiteral("about.html"));
    const QString text = browser_->document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("О программе")));
    EXPECT_TRUE(text.contains(QStringLiteral("tabulator " TABULATOR_VERSION)));
    EXPECT_TRUE(text.contains(QStringLiteral("Qt Charts ") + QString::fromLatin1(qVersion())));
    EXPECT_TRUE(text.contains(QStringLiteral("MPFR ") + QString::fromLatin1(MpfrVersion())));
    EXPECT_TRUE(text.contains(QStringLiteral("GMP ") + QString::fromLatin1(GmpVersion())));
    EXPECT_TRUE(text.contains(QStringLiteral("libxlsxwriter ") +
                              QString::fromStdString(XlsxWriterVersion())));
    EXPECT_FALSE(text.contains(QStringLiteral("{{")));
}

TEST_F(HelpTest, FindsTextAndSaysWhenThereIsNone) {
    auto* find = help_.findChild<QLineEdit*>(QStringLiteral("helpFind"));
    const auto* found = help_.findChild<QLabel*>(QStringLiteral("helpFound"));
    find->setText(QStringLiteral("Битов нужно"));
    EXPECT_TRUE(help_.FindNext());
    EXPECT_EQ(browser_->textCursor().selectedText(), QStringLiteral("Битов нужно"));
    // A second search for the same text must still succeed, which needs the search to wrap to the
    // top after the last match.
    EXPECT_TRUE(help_.FindNext()) << "again, and from the top past the last";
    find->setText(QStringLiteral("абракадабра"));
    EXPECT_FALSE(help_.FindNext());
    EXPECT_EQ(found->text(), QStringLiteral("Не найдено"));
    // Ctrl+F sent to the window must move focus into the find field.
    QTest::keyClick(&help_, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(find->hasFocus());
}

TEST(HelpKey, F1InTheViewOpensTheHelp) {
    const Tabulation run = RunWithDefaults(Answer::Yes);
    TablePlotDialog view(nullptr, run);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // No help window exists before the first F1, so the one found afterwards was made by the key.
    EXPECT_EQ(view.findChild<HelpWindow*>(), nullptr);
    QTest::keyClick(&view, Qt::Key_F1);
    const HelpWindow* help = view.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // A second F1 must reuse the open window, leaving exactly one HelpWindow child.
    QTest::keyClick(&view, Qt::Key_F1);
    EXPECT_EQ(view.findChildren<HelpWindow*>().size(), 1) << "the one already open";
}

}  // namespace
