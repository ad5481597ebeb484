#include "LaterErrors.h"

#include "compatEvents.h"

#include <iostream>

void ReportErrorLater(std::exception_ptr error) noexcept
{
    if (!error)
        return;
    try {
        compat::PostToMainThread([error] { std::rethrow_exception(error); });
    } catch (...) {
        // Not even the loop can be told (out of memory): the error stream is all that is left.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            std::cerr << "tolvarine: " << failure.what() << "\n";
        } catch (...) {
            // Not a std::exception: it has no text to pass on.
            std::cerr << "tolvarine: an unknown error\n";
        }
    }
}

void ReportCurrentErrorLater() noexcept { ReportErrorLater(std::current_exception()); }
