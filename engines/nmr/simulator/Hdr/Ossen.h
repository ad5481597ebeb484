#pragma once

// The spectrum simulator's entry points: run a text in its command language into a plot.

#include "OssenPlot.h"

#include <string>
#include <vector>

// Runs lines (or "input_file.txt" when lines is empty), enlarging any table that proves too
// small and running again. Returns 0 or a negative error code; plot holds the last plot.
int Ossen(const std::vector<std::string>& lines, Ossen_Plot& plot);
// One run under the current table sizes.
int Ossen_FixDim(const std::vector<std::string>& lines, Ossen_Plot& plot);
