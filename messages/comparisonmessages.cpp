/*
 * Builds the two sentences of the formula comparison. FewDigitsSentence names up to three
 * stretches where a method keeps fewer than 8 correct digits and counts the rest. CrossingSentence
 * tells which of the series and the formula is more accurate first, and how often the two change
 * places. It takes their names from Named pairs of grammatical cases, and Capitalised raises the
 * first letter of a name that opens the sentence.
 */
#include "messages/comparisonmessages.h"

#include "textout/compactnumber.h"
#include "textout/shorttext.h"

namespace {

// The stretches named at most; the rest are counted.
constexpr std::size_t kStretchesNamed = 3;

std::string StretchText(const Abscissas& stretch) {
    // A stretch whose ends are equal is a single abscissa, so it is told as "x = 0.5" and not as a
    // range.
    if (stretch.first == stretch.second) {
        return "x = " + ShortNumber(stretch.first);
    }
    return "от " + ShortNumber(stretch.first) + " до " + ShortNumber(stretch.second);
}

// "ряда", "формулы 2((cos x)^2 − 1)" and their other cases.
struct Named {
    const char* nominative;
    const char* genitive;
};
constexpr Named kSeries = {"ряд", "ряда"};
constexpr Named kFormula = {"формула 2((cos x)^2 − 1)", "формулы 2((cos x)^2 − 1)"};

std::string Capitalised(std::string_view text) {
    // Both names begin with a two-byte Cyrillic lower-case letter: р or ф.
    const std::string_view capital = text.starts_with("р") ? "Р" : "Ф";
    // Precondition: text begins with р or ф. The capitals are also two bytes, so dropping
    // capital.size() bytes removes exactly the lower-case letter.
    return std::string(capital) + std::string(text.substr(capital.size()));
}

}  // namespace

std::string FewDigitsSentence(std::string_view method, const std::vector<Abscissas>& stretches) {
    std::string text(method);
    if (stretches.empty()) {
        return text + " везде сохраняет не меньше 8 верных знаков.";
    }
    text += " сохраняет меньше 8 верных знаков при ";
    const std::size_t named = std::min(stretches.size(), kStretchesNamed);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) {
            // Worked: two stretches give named = 2, and the second is joined with " и ". Five
            // stretches give named = 3 and only commas, because " и ещё в 2 промежутках" closes
            // the list.
            text += i + 1 == named && named == stretches.size() ? " и " : ", ";
        }
        if (i == 0 && stretches[i].first != stretches[i].second) {
            text += "x ";
        }
        text += StretchText(stretches[i]);
    }
    if (const std::size_t rest = stretches.size() - named; rest > 0) {
        text += " и ещё в " + GroupedCount(rest) + " " +
                std::string(PluralForm(rest, "промежутке", "промежутках", "промежутках"));
    }
    return text + ".";
}

std::string CrossingSentence(const std::vector<double>& at, std::optional<bool> seriesFirst) {
    if (!seriesFirst) {
        return "Ряд и формула 2((cos x)^2 − 1) нигде не расходятся больше чем на знак.";
    }
    const Named& first = *seriesFirst ? kSeries : kFormula;
    const Named& second = *seriesFirst ? kFormula : kSeries;
    std::string text = Capitalised(first.nominative) + " точнее " + second.genitive;
    if (at.empty()) {
        return text + " везде.";
    }
    // With one crossing, the second way is named as the winner past it. With several, only the
    // first and last crossings are given: at = {0.02, 0.5, 1.3} gives "ещё 2 раза, последний раз
    // при x ≈ 1.3".
    if (at.size() == 1) {
        return text + " до x\u00a0≈ " + ShortNumber(at.front()) + ", дальше точнее " +
               second.nominative + ".";
    }
    text += " до x\u00a0≈ " + ShortNumber(at.front()) + "; дальше они меняются местами ещё " +
            GroupedCount(at.size() - 1) + " " +
            std::string(PluralForm(at.size() - 1, "раз", "раза", "раз"));
    return text + ", последний раз при x\u00a0≈ " + ShortNumber(at.back()) + ".";
}
