#pragma once

// The thermodynamic section of the report text, written from the calculated-property record.

#include <string>

namespace Wm374 {

inline constexpr size_t kLineTextCapacity = 80;  // of each text of a line block

// Appends the whole section (nine values) to the report.
void Therm_data_output(char* report);

// Appends the lines of one value: an optional heading framed by rule lines, the value with its
// unit and standard error (a negative error reads as a failed estimate, 0 as none estimated), and
// the method's name.
void Preparing_output_lines(std::string heading, std::string caption, double value, double error, std::string method,
                            std::string unit, char* report);

void init();

}  // namespace Wm374
