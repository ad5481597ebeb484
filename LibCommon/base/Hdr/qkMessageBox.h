// Message boxes from the base utilities.
#pragma once

#include <string>

namespace qk {

// Shows nothing: the base utilities have no user interface to show a message in.
void qkMessageBox(const std::string& title, const std::string& message);

}  // namespace qk
