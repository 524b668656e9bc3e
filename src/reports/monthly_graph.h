#pragma once

#include <string>

#include "core/program_state.h"

namespace kavel {

/// The height of a bar in half-rows: `total` in steps of high / 20, rounded half away from
/// zero, so a total equal to `high` is 20 half-rows. A total below zero draws no bar, and a
/// total above `high` (possible for cheques alone) is cut to the top row.
int BarHalfRows(double total, double high);

/// The graph branch of F10: the year prompt (Enter alone for the current year), the graph,
/// then a key.
void GraphCommand(ProgramState& state);

/// Draws, for each month of the year whose last two digits are the 3rd and 4th characters of
/// `yearText`, the bars of deposits, of cheques and withdrawals, and of cheques alone, told
/// apart by CheckNo; with the legend, the scale and the closing prompt. Entries of other
/// years, and dates whose month is not 1 to 12, count nowhere. RecordBuffer and
/// CurrentRecord are left alone.
void DrawMonthlyGraph(ProgramState& state, const std::string& yearText);

}  // namespace kavel
