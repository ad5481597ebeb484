#pragma once
// The engine's message queue and the running total of a calculation.

#include <stdexcept>
#include <string_view>

namespace flp {

// A fatal engine error: the queue has been written out and the current engine call is
// abandoned. The host catches it at the recovery point it holds around every entry point.
struct FlpFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void errque_(std::string_view kind, std::string_view message);
void error_(std::string_view message);
void warner_(std::string_view message);
[[noreturn]] void fatal_(std::string_view message);
void error0_();
void erdump_();
void erdmp2_(int unit);

// The queued lines, without trailing blanks (for hosts and tests).
std::string QueuedMessage(int line);

// Running total: total_ adds and returns the new sum; total0_ returns it and resets it to 0.
float total_(float value);
float total0_();

}  // namespace flp
