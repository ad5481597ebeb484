#include "qkMessageBox.h"

namespace qk {

void qkMessageBox(const std::string& /*title*/, const std::string& /*message*/) { }

}  // namespace qk
