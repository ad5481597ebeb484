// The program's log of failures that are handled where they happen: the error stream, one line
// each, "tolvarine: <what was being done>: <the failure's text>".
#pragma once

#include <string>

namespace compat {

// The text of the exception being handled: its what() for a std::exception, "an unknown error"
// for anything else, "" when none is being handled.
std::string CurrentErrorText();

// Logs the exception being handled with what was being done when it was thrown. For a catch
// block that turns a failure into a status code: the code reaches the user, the text the log.
void LogCurrentError(const std::string& doing) noexcept;

}  // namespace compat
