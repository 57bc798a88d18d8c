/*
 * Assembles a plot page: optional controls on top, then the plot, an optional widget under it, a
 * row with the legend and a button column, and a fixed-height readout at the bottom. The plot's
 * signals drive two labels: PointerAt only sets the readout, Told sets it and announces, and
 * Spoken only announces. Save and reset are offered as buttons and as context-menu actions, and
 * copy is offered through the menu and Ctrl+C. The picture helpers all draw through
 * PlotView::DrawImage; copy and save run inside RunGuarded. A separate helper sizes a scroll area
 * to a chosen number of text lines.
 */
#include "view/plotpage.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "accessibility/announcer.h"
#include "dialogues/dialoguelayout.h"
#include "dialogues/guardedaction.h"
#include "saving/printing.h"
#include "saving/runsaving.h"
#include "view/plotlegend.h"
#include "view/plotview.h"

namespace {

// Lines kept for the readout under the plot.
constexpr int kReadoutLines = 3;  // the keys' hint wraps to three at larger fonts

// "pointer" alone, or "taylorPointer" with the prefix "taylor".
QString Named(const QString& prefix, const QString& name) {
    // For example, prefix "random" with "legend" gives "randomLegend"; an empty prefix returns the
    // name unchanged.
    return prefix.isEmpty() ? name : prefix + name.left(1).toUpper() + name.mid(1);
}

QLabel* MakeReadout(QWidget* page, const QString& hint, const QString& objectName) {
    auto* readout = new QLabel(hint, page);
    readout->setObjectName(objectName);
    readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Its text changes as the pointer moves: it neither widens the dialogue
    // nor makes the plot above it jump.
    readout->setWordWrap(true);
    readout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // With a line spacing of 17 pixels the readout is fixed at 51 pixels, whether it currently
    // holds one line or three.
    readout->setFixedHeight(kReadoutLines * readout->fontMetrics().lineSpacing());
    SetAccessibleRole(readout, QAccessible::StatusBar);  // read on demand, not with the page
    return readout;
}

void AddPlotActions(QWidget* page, PlotView* plot) {
    auto* copy = new QAction(QStringLiteral("Копировать график"), page);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut fires only while focus is on the page or one of its children, so plot pages
    // elsewhere in the same window that use Ctrl+C do not compete for it.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* save = new QAction(QStringLiteral("Сохранить график…"), page);
    auto* reset = new QAction(QStringLiteral("Показать весь график"), page);
    // The plot is the connection's context, so the action stops reaching the plot once the plot is
    // destroyed.
    QObject::connect(copy, &QAction::triggered, plot,
                     [page, plot] { CopyPlotPicture(page, *plot); });
    QObject::connect(save, &QAction::triggered, plot,
                     [page, plot] { SavePlotPicture(page, *plot); });
    QObject::connect(reset, &QAction::triggered, plot, &PlotView::ResetZoom);
    page->addAction(copy);  // Ctrl+C anywhere on the plot's page
    for (QAction* action : {copy, save, reset}) {
        plot->addAction(action);
    }
    // The context menu is built from the plot's own actions. The same QAction objects are also on
    // the page, so either route triggers one action.
    plot->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// «Сохранить график…» over «Показать весь график», beside the legend.
QVBoxLayout* MakePlotButtons(QWidget* page, PlotView* plot, const QString& prefix) {
    auto* reset = MakeButton(page, QStringLiteral("Показать весь график"),
                             Named(prefix, QStringLiteral("resetZoomButton")));
    QObject::connect(reset, &QPushButton::clicked, plot, &PlotView::ResetZoom);
    auto* save = MakeButton(page, QStringLiteral("Сохранить график…"),
                            Named(prefix, QStringLiteral("savePlotButton")));
    QObject::connect(save, &QPushButton::clicked, plot,
                     [page, plot] { SavePlotPicture(page, *plot); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(reset);
    buttons->addStretch();
    return buttons;
}

// The line under the plot: the pointer's values, or what a key just did;
// and what a key did, spoken.
PlotPage MakeConnectedReadout(QWidget* parent, QWidget* page, PlotView* plot, const QString& hint,
                              const QString& prefix) {
    // The readout is a child of the page, while the announcer is parented to `parent`, outside the
    // page's own widgets.
    QLabel* readout = MakeReadout(page, hint, Named(prefix, QStringLiteral("pointer")));
    QObject::connect(plot, &PlotView::PointerAt, readout, &QLabel::setText);
    // What the plot's keys do is shown under it and spoken; what the mouse does, only shown.
    QLabel* spoken = MakeUnseenAnnouncer(parent, Named(prefix, QStringLiteral("plotNews")));
    // The readout is the context, so this connection goes away with the readout.
    QObject::connect(plot, &PlotView::Told, readout, [readout, spoken](const QString& news) {
        readout->setText(news);
        Announce(spoken, news);
    });
    QObject::connect(plot, &PlotView::Spoken, spoken,
                     [spoken](const QString& news) { Announce(spoken, news); });
    return {page, readout, spoken};
}

}  // namespace

PlotPage MakePlotPage(QWidget* parent, PlotView* plot, const QString& hint, const QString& prefix,
                      QBoxLayout* controls, QWidget* under) {
    auto* page = new QWidget(parent);
    // Whatever parent the plot was created under, from here on it belongs to the page.
    plot->setParent(page);
    plot->setFocusPolicy(Qt::StrongFocus);
    QVBoxLayout* buttons = MakePlotButtons(page, plot, prefix);  // first in the tab order
    AddPlotActions(page, plot);
    const PlotPage made = MakeConnectedReadout(parent, page, plot, hint, prefix);
    auto* legendRow = new QHBoxLayout;
    // The legend is built once from the lines the plot has now, so every line must be made before
    // this call.
    auto* legend = new PlotLegend(plot->Lines(), page);
    legend->setObjectName(Named(prefix, QStringLiteral("legend")));
    // The legend takes the row's spare width; the buttons keep their natural width.
    legendRow->addWidget(legend, 1);
    legendRow->addLayout(buttons);
    auto* layout = new QVBoxLayout(page);
    if (controls != nullptr) {
        layout->addLayout(controls);
    }
    // Stretch 1 gives the plot all spare height; the other rows stay at their natural heights.
    layout->addWidget(plot, 1);
    if (under != nullptr) {
        layout->addWidget(under);
    }
    layout->addLayout(legendRow);
    layout->addWidget(made.readout);
    return made;
}

void CopyPlotPicture(QWidget* parent, const PlotView& plot) {
    RunGuarded(parent, [&plot] {
        const QSize size = plot.ImageSize();
        const qreal ratio = plot.devicePixelRatioF();
        // For example, a 600×400 picture at ratio 1.5 is a 900×600 image. Because the ratio is set
        // on the image, DrawImage still paints in 600×400 logical units.
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        plot.DrawImage(painter, size);
        // Painting is finished before the image is handed to the clipboard.
        painter.end();
        QGuiApplication::clipboard()->setImage(image);
    });
}

void SavePlotPicture(QWidget* parent, const PlotView& plot) {
    RunGuarded(parent, [parent, &plot] {
        const QSize size = plot.ImageSize();
        // The size is read once and captured by value, so the saved picture's size and the
        // drawing's size are the same.
        SavePlot(parent, size, [&plot, size](QPainter& painter) { plot.DrawImage(painter, size); });
    });
}

void PrintPlotPicture(QWidget* parent, const PlotView& plot, const QString& heading) {
    PrintWithPreview(parent, QStringLiteral("график"), [&plot, &heading](QPrinter& printer) {
        // PrintPicture supplies the size, so the chart is laid out at the page's shape and not the
        // screen's.
        PrintPicture(printer, heading,
                     [&plot](QPainter& painter, QSize size) { plot.DrawImage(painter, size); });
    });
}

QScrollArea* MakeScrolledText(QLabel* text, int linesShown, const QString& name, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(text);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setAccessibleName(name);
    area->viewport()->setAccessibleName(name);
    SetAccessibleRole(area, QAccessible::Pane);
    SetAccessibleRole(area->viewport(), QAccessible::Pane);
    QScrollBar* bar = area->verticalScrollBar();
    bar->setAccessibleName(QStringLiteral("Прокрутка пояснений"));
    if (QWidget* container = bar->parentWidget(); container != area) {
        container->setAccessibleName(bar->accessibleName());  // the toolkit's own holder
        SetAccessibleRole(container, QAccessible::Pane);
    }
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As tall as the label lays out that many lines, its margins included.
    QLabel lines(QStringList(linesShown, QStringLiteral("x")).join(QLatin1Char('\n')));
    lines.setFont(text->font());
    // The frame width is counted for the top and bottom edges; with NoFrame it adds zero.
    area->setFixedHeight(lines.sizeHint().height() + 2 * area->frameWidth());
    return area;
}
