#include "messages/counts.h"

#include "textout/shorttext.h"

std::string AtPoints(std::int64_t count) {
    const auto magnitude = static_cast<std::uint64_t>(count < 0 ? -count : count);
    return "в " + std::to_string(count) + " " +
           std::string(PluralForm(magnitude, "точке", "точках", "точках"));
}
