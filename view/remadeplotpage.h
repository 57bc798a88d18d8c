#pragma once

#include <span>

#include <QWidget>

class QCheckBox;
class QLabel;
class QVBoxLayout;
struct PlotPage;

// A plot's page that is made anew when a choice above it changes (how the
// plot measures, which axis scale it takes): a row of check boxes on top, the
// plot's page (MakePlotPage) under them, replaced whole, with the news its
// keys speak to a screen reader; what the page shows under it (if anything)
// stays. A page calls Remake() at the end of its own constructor.
class RemadePlotPage : public QWidget {
    Q_OBJECT

protected:
    // `name` is what a screen reader calls the page and its plot's page.
    RemadePlotPage(const QString& name, QWidget* parent);

    // A check box at the end of the row above the plot; a change remakes it.
    QCheckBox* AddChoice(const QString& text, const QString& objectName, const QString& tip);
    // The choice «Логарифмическая шкала |x|», enabled only where the run's
    // abscissas `x` span two decades or more of nonzero |x|; `otherSide`
    // ends its tip with what the page shows of −x.
    QCheckBox* AddLogarithmicChoice(std::span<const double> x, const QString& objectName,
                                    const QString& otherSide);
    // Makes the plot and its page anew and puts them in place of the last.
    void Remake();
    // The plot's page for the choices made; `window()` is the parent its
    // news for a screen reader is to have (MakePlotPage's `parent`).
    virtual PlotPage MakePage() = 0;
    // Where what shows under the plot goes.
    QVBoxLayout* PageLayout() const { return layout_; }

private:
    QVBoxLayout* layout_ = nullptr;  // the row of check boxes first
    QVBoxLayout* holder_ = nullptr;
    QWidget* shown_ = nullptr;  // the plot's page
    QLabel* news_ = nullptr;    // its news for a screen reader
};
