#pragma once

#include <cstdint>
#include <string>

// Counts in the messages' words.

// "в 1 точке", "в 2 точках", "в 21 точке", "в 11 точках".
std::string AtPoints(std::int64_t count);
