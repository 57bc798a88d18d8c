/*
 * Estimates a sum by random rounding and re-estimates it whenever the run count or the seed
 * changes, showing the random sums' plot over scrolling figures. Each RoundAtRandom call builds a
 * fresh holder widget containing either the plot page or an arithmetic-fault message, deletes the
 * previous holder, and puts the new one into holder_. The constructor places the two spin boxes
 * above holder_ and runs the first estimate; x_, precision_ and exact_ stay as given for the
 * page's life.
 */
#include "view/randomroundingpage.h"

#include <cstdint>
#include <limits>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "analysis/randomrounding.h"
#include "dialogues/dialoguelayout.h"
#include "dialogues/fieldkeys.h"
#include "messages/runmessages.h"
#include "numtext/arithmeticfault.h"
#include "qttext/qttext.h"
#include "table/randomroundingtext.h"
#include "view/plotpage.h"
#include "view/randomsumsplot.h"

namespace {

// The figures scroll within a few lines: the plot keeps the page's room.
QWidget* FiguresArea(QLabel* figures, QWidget* parent) {
    constexpr int kLinesShown = 6;  // the figures and the first of what they cannot see
    QScrollArea* area = MakeScrolledText(
        figures, kLinesShown, QStringLiteral("Что говорят суммы со случайным округлением"), parent);
    area->setObjectName(QStringLiteral("randomFiguresArea"));
    return area;
}

// The random sums' plot over their figures and what random rounding cannot see.
QWidget* MakeRandomSumsPage(QWidget* parent, const RandomRoundingEstimate& estimate, double exact) {
    // The estimate's figures and the blind-spot text share one label, separated by a line break.
    auto* figures = new QLabel(QtText(RandomRoundingFigures(estimate)) + QStringLiteral("\n") +
                               QtText(kRandomRoundingBlindSpot));
    figures->setObjectName(QStringLiteral("randomFigures"));
    figures->setWordWrap(true);
    figures->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The plot starts under `parent`; MakePlotPage moves it into the page it builds.
    auto* plot = new RandomSumsPlot(estimate, exact, parent);
    plot->setObjectName(QStringLiteral("randomSumsPlot"));
    plot->setAccessibleName(QStringLiteral("График сумм со случайным округлением"));
    plot->setAccessibleDescription(QtText(RandomRoundingTitle(estimate)));
    // Only the page is kept. The readout lives inside the page, and the announcer is a child of
    // `parent` (the holder here), so both go with the holder.
    QWidget* page =
        MakePlotPage(parent, plot,
                     QStringLiteral("Колесо мыши, рамка, + и − увеличивают; щелчок "
                                    "и стрелки выбирают сумму; Home\u00a0— весь график."),
                     QStringLiteral("random"), nullptr, FiguresArea(figures, parent))
            .page;
    // The page takes the holder's accessible name, since the holder is its parent.
    page->setAccessibleName(parent->accessibleName());
    SetAccessibleRole(page, QAccessible::Pane);
    return page;
}

}  // namespace

RandomRoundingPage::RandomRoundingPage(QWidget* parent, double x, double precision, double exact)
    : QWidget(parent), x_(x), precision_(precision), exact_(exact) {
    // Each spin box is configured the same way, differing only in its name, range, starting value
    // and accessible name.
    const auto spin = [this](const char* name, int low, int high, int value, const QString& told) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(low, high);
        box->setValue(value);
        box->setKeyboardTracking(false);  // summed once the number is typed
        box->setAccessibleName(told);
        KeepKeysIn(box);  // Enter sums again; it never closes the dialogue
        return box;
    };
    runs_ = spin("randomRuns", kFewestRandomRuns, kMostRandomRuns, kDefaultRandomRuns,
                 QStringLiteral("Число сумм"));
    // Seeds are limited to non-negative ints, so the uint64 conversion below keeps the value
    // unchanged.
    seed_ = spin("randomSeed", 0, std::numeric_limits<int>::max(),
                 static_cast<int>(kDefaultRandomSeed), QStringLiteral("Зерно"));
    auto* row = new QHBoxLayout;
    // The "&" in each label text marks its mnemonic letter, and the buddy receives focus when that
    // letter is used.
    for (const auto& [text, box] : {std::pair{QStringLiteral("&Сумм:"), runs_},
                                    std::pair{QStringLiteral("&Зерно:"), seed_}}) {
        auto* label = new QLabel(text, this);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        // Both boxes recompute through RoundAtRandom. With keyboard tracking off, this happens
        // once per finished entry or arrow step, not once per typed digit.
        connect(box, &QSpinBox::valueChanged, this, [this] { RoundAtRandom(); });
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    holder_ = new QVBoxLayout;
    layout->addLayout(holder_, 1);
    // This must come after holder_ exists, because RoundAtRandom adds its holder there.
    RoundAtRandom();
}

void RandomRoundingPage::RoundAtRandom() {
    // The plot, its readout and its announcer live in one holder, replaced whole.
    auto* holder = new QWidget(this);
    holder->setAccessibleName(QStringLiteral("Суммы со случайным округлением"));
    SetAccessibleRole(holder, QAccessible::Pane);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    try {
        const RandomRoundingEstimate estimate = EstimateByRandomRounding(
            x_, precision_, runs_->value(), static_cast<std::uint64_t>(seed_->value()));
        layout->addWidget(MakeRandomSumsPage(holder, estimate, exact_));
    } catch (const ArithmeticFault& fault) {
        auto* told = MakePromptLabel(holder, ShownText(TermsFaultMessage(fault, 0)));
        told->setObjectName(QStringLiteral("randomFigures"));
        layout->addWidget(told);
        layout->addStretch();
    }
    // Called only by the spin boxes outside it: nothing of the holder is on the stack.
    delete shown_;
    shown_ = holder;
    holder_->addWidget(holder);
}
