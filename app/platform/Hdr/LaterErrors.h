#pragma once
// Errors met where nothing may be thrown (destructors, cleanup after a redraw): each is handed
// back to the event loop, which raises it after the current pass so that its handler turns it
// into an alert like any other error. Main thread only.

#include <exception>

// Keeps the error for the event loop; never throws. A null error is ignored.
void ReportErrorLater(std::exception_ptr error) noexcept;
// The same for the exception being handled (call it in a catch block).
void ReportCurrentErrorLater() noexcept;
