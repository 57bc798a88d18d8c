#pragma once

#include <optional>
#include <vector>

#include <QPen>
#include <QString>

#include "view/itemplot.h"

// One line of a terms plot: a magnitude for every term index n (or for the
// first few), drawn on the logarithmic axis; a magnitude of 0 sits at the
// axis's foot.
struct TermsCurve {
    const char* objectName = "";
    QString name;  // as the legend shows it
    QPen pen;
    std::vector<double> magnitudes;  // one per n
    QString description;             // the legend entry's tooltip
    bool markers = false;            // a dot at every n
};

// Magnitudes against the term index n (1, 2, ...) on a logarithmic axis, with
// the precision as a dashed line across: how the terms, the partial sums'
// errors and the rounding floor go as the series is summed. Zooms as every
// plot (XyPlot); the pointer's readout, and Left and Right from the
// keyboard, tell every shown line's value at an n.
class TermsPlot final : public ItemPlot {
    Q_OBJECT

public:
    // `curves` each hold as many magnitudes as there are terms (n = 1 ... count).
    TermsPlot(std::vector<TermsCurve> curves, double precision, const QString& precisionDescription,
              QWidget* parent);
    ~TermsPlot() override;

    // Draws the curve of that object name anew, with other magnitudes, name
    // and description.
    void ReplaceCurve(const char* objectName, std::vector<double> magnitudes, const QString& name,
                      const QString& description);

private:
    void RedrawLines() override;
    // Term n is item n - 1; its readout tells every shown line's value.
    std::size_t ItemCount() const override;
    std::size_t ItemAt(QPointF position) const override;
    QString ItemReadout(std::size_t item) const override;

    std::vector<TermsCurve> curves_;
    std::vector<QLineSeries*> lines_;  // the curves', in their order
};
