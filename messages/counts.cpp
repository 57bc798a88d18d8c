/*
 * Writes "в", the count with its sign in grouped digits, and the form of "точка" that agrees with
 * the count's magnitude.
 */
#include "messages/counts.h"

#include "textout/shorttext.h"

std::string AtPoints(std::int64_t count) {
    const auto magnitude = static_cast<std::uint64_t>(count < 0 ? -count : count);
    return std::string("в ") + (count < 0 ? "-" : "") + GroupedCount(magnitude) + " " +
           std::string(PluralForm(magnitude, "точке", "точках", "точках"));
}
