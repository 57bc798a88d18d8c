/*
 * Helpers that build and size the program's dialogues with Qt widgets. PromptWidth gives prompt
 * labels a minimum width from their widest line, up to a cap. ReserveTitleRoom widens content so
 * the bold title fits in the title bar. SizeToScreenShare and KeepOnScreen bound a window by the
 * screen's available area minus the frame, using the measured frame once the window is shown and a
 * guess before that. All check boxes share one proxy style whose indicators grow with the font
 * size.
 */
#include "dialogues/dialoguelayout.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

Qt::WindowFlags DialogueFlags(Closing closing) {
    // CustomizeWindowHint drops the default buttons, so the title bar has only a title and a close
    // button appears only for Closing::Offered.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closing == Closing::Offered) {
        flags |= Qt::WindowCloseButtonHint;
    }
    return flags;
}

QLabel* MakePromptLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("prompt"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // A wrapping label alone picks a narrow width; keep short lines whole.
    label->setMinimumWidth(PromptWidth(label->fontMetrics(), text));
    return label;
}

int PromptWidth(const QFontMetrics& metrics, const QString& text) {
    // Lines wider than this, in logical pixels, wrap at blanks.
    constexpr int kMaxPromptWidth = 480;
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // The cap decides when wrapping happens. For example, a widest line of 300 gives 301, while
    // 600 gives 480.
    return std::min(widest + 1, kMaxPromptWidth);
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

QHBoxLayout* MakeButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // Stretches on both sides center the buttons in the row.
    row->addStretch();
    for (QPushButton* button : buttons) {
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}

QStringList LinesAtBlanks(const QString& text, double width, const QFontMetricsF& metrics) {
    QStringList lines;
    // Words are split at single spaces. A word wider than width still gets a line of its own and
    // is never broken, and the first word always starts the first line.
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString joined = lines.isEmpty() ? word : lines.back() + QLatin1Char(' ') + word;
        if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width) {
            lines.back() = joined;
        } else {
            lines.append(word);
        }
    }
    return lines;
}

void ReserveTitleRoom(QWidget* content, const QString& title) {
    constexpr double kTitleFontAllowance = 1.3;
    // Room a title bar takes beside its title: the window icon, the close button
    // and the margins, with a share left for a larger title font.
    constexpr int kTitleBarButtonsRoom = 120;
    QFont titleFont = content->font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title);
    // A 200-pixel title gives 200 × 1.3 + 120 = 380. The minimum width is only ever raised, never
    // lowered.
    const auto room = static_cast<int>(titleWidth * kTitleFontAllowance) + kTitleBarButtonsRoom;
    content->setMinimumWidth(std::max(content->minimumWidth(), room));
}

namespace {

// The style's check box indicators grown with the type of the check box
// they stand in.
class TypeSizedIndicators final : public QProxyStyle {
public:
    // A new style is created from the current application style's name, and this class wraps it.
    TypeSizedIndicators() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric != PM_IndicatorWidth && metric != PM_IndicatorHeight) {
            return base;
        }
        // A base of 13 at 15 points scales by 1.5 to 19.5, which rounds to 20. The scale is never
        // below 1, so smaller fonts keep the base size.
        return static_cast<int>(std::lround(base * TypeScale(widget)));
    }

private:
    static double TypeScale(const QWidget* widget) {
        constexpr double kDesignPoints = 10;
        const QFont font = widget != nullptr ? widget->font() : QApplication::font();
        return std::max(1.0, QFontInfo(font).pointSizeF() / kDesignPoints);
    }
};

// What a window manager's frame adds around a window, once it is known; a
// guess before the window is shown.
QSize FrameExtra(const QWidget* window) {
    constexpr QSize kGuess(16, 40);
    // Before a window is shown its frame equals its geometry, so the difference is empty and the
    // guess is used.
    const QSize extra = window->frameGeometry().size() - window->geometry().size();
    return window->isVisible() && !extra.isEmpty() ? extra : kGuess;
}

}  // namespace

void SizeToScreenShare(QWidget* dialogue, double share) {
    const QWidget* owner =
        dialogue->parentWidget() != nullptr ? dialogue->parentWidget() : dialogue;
    const QRect available = owner->screen()->availableGeometry();
    const QSize room = available.size() - FrameExtra(dialogue);
    dialogue->setMaximumSize(room);
    // Room of 1904 × 1040 at a share of 0.5 gives 952 × 520. That is then raised to the minimum
    // size hint and capped at the room again.
    dialogue->resize((room * share).expandedTo(dialogue->minimumSizeHint()).boundedTo(room));
}

void KeepOnScreen(QWidget* window) {
    const QRect available = window->screen()->availableGeometry();
    const QSize extra = FrameExtra(window);
    window->setMaximumSize(available.size() - extra);
    // The window is resized only when it exceeds the new maximum; a smaller window keeps its size.
    if (window->width() > window->maximumWidth() || window->height() > window->maximumHeight()) {
        window->resize(window->size().boundedTo(window->maximumSize()));
    }
    QRect frame = window->frameGeometry();
    // The outer max keeps clamp's low bound no higher than its high bound when the frame is wider
    // than the screen, and the left edge is then held at available.left(). For a screen spanning 0
    // to 1919 and an 800-wide frame, the left edge is held between 0 and 1120.
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height() + 1)));
    window->move(frame.topLeft());
}

void SizeIndicatorToType(QCheckBox* box) {
    // One style for every box, the application's child, so it outlives them.
    static TypeSizedIndicators* const indicators = [] {
        auto* style = new TypeSizedIndicators;
        style->setParent(qApp);
        return style;
    }();
    box->setStyle(indicators);
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& text, const QString& objectName,
                        const QString& tip) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    box->setToolTip(tip);
    SizeIndicatorToType(box);
    return box;
}
