#pragma once

#include <QWidget>

class QSpinBox;
class QVBoxLayout;

// "Случайное округление": the series at x summed N times with every operation
// rounded up or down at random (analysis/randomrounding.h), N and the seed
// chosen in spin boxes ("randomRuns", "randomSeed"; Enter sums again and
// never closes the dialogue), and under them the sums' plot with the digits
// they agree on beside the exact value `exact` and what random rounding
// cannot see ("randomSumsPlot", "randomFigures"), made anew for each choice.
class RandomRoundingPage : public QWidget {
    Q_OBJECT

public:
    RandomRoundingPage(QWidget* parent, double x, double precision, double exact);

private:
    // Sums the series again with random rounding, as the spin boxes say.
    void RoundAtRandom();

    double x_;
    double precision_;
    double exact_;
    QSpinBox* runs_ = nullptr;
    QSpinBox* seed_ = nullptr;
    QVBoxLayout* holder_ = nullptr;  // holds the sums' plot page
    QWidget* shown_ = nullptr;
};
