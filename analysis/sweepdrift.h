#pragma once

#include <optional>

#include "evaluation/abscissas.h"
#include "evaluation/runrecord.h"

// The drift of a run's sweep (SweepDrift): the running sum walked on from
// the last abscissa, as the sweep walks it, and the ideal abscissas computed
// exactly. None for a run without lines.
//   0 to 16 by 0.05: 320 lines, last 15.95 (15.950000000000088), next
//     16.000000000000092, drift about 8.8e-14, the ideal line 16 within
//   0 to 0.999999 by 1e-6: 999,999 lines, last 0.999998..., next past
//     0.999999, the ideal line 0.999999 within
std::optional<SweepDrift> DriftOf(const RunRecord& record);
