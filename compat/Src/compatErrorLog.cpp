#include "compatErrorLog.h"

#include <exception>
#include <iostream>

namespace compat {

std::string CurrentErrorText()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return std::string();
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "an unknown error";  // not a std::exception: it has no text of its own
    }
}

void LogCurrentError(const std::string& doing) noexcept
{
    try {
        std::cerr << "tolvarine: " << doing << ": " << CurrentErrorText() << "\n";
    } catch (...) {
        // The log is the last resort: a failure to write it has nowhere else to go.
    }
}

}  // namespace compat
