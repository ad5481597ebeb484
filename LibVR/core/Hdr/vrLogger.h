#pragma once
// The chemistry core's log of errors, warnings, information and events. In this system it records
// and writes nothing: its entry points build the message and discard it.

#include "vrErr.h"
#include "vrObject.h"

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A string buffer that, when synced, passes its text through filters and copies it to channels.
class vrOStreamFork_streambuf : public std::stringbuf {
public:
    using Filter = void (*)(std::string& text, void* user);

    int sync() override;
    void ConnectStream(std::streambuf* channel);
    void DisconnectStream(std::streambuf* channel);
    void AddFilter(Filter filter, void* user);

private:
    std::vector<std::streambuf*> m_channels;
    std::vector<std::pair<Filter, void*>> m_filters;
};

class vrOstreamFork : public std::ostream, public vrObject {
public:
    vrOstreamFork();
    ~vrOstreamFork() override;
    vrOStreamFork_streambuf& GetForkBuffer() { return m_buffer; }

private:
    vrOStreamFork_streambuf m_buffer;
};

class vrLoggerClass : public vrOstreamFork {
public:
    void Error(const char* format, ...) VR_PRINTF_FORMAT(2, 3);
    void Warning(const char* format, ...) VR_PRINTF_FORMAT(2, 3);
    void Information(const char* format, ...) VR_PRINTF_FORMAT(2, 3);
    void Message(vrErr* err);
    // Whether a message handed over is kept or shown anywhere. It is not, so a caller on a hot
    // path (a warning per double bond of every molecule read without coordinates) may leave
    // building it out.
    static constexpr bool KeepsMessages() { return false; }
};

extern vrLoggerClass vrLogger;

// Logs "vrEvent: " and the text as information.
void vrEvent(const char* text);
