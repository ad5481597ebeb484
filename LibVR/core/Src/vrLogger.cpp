/*
 * Sends text written to one stream on to several stream buffers, and offers printf-style logging
 * at three severities. Text gathers in the string buffer until sync, which passes it through the
 * filters and then to the channels.
 */
#include "vrLogger.h"

#include <algorithm>

vrLoggerClass vrLogger;

int vrOStreamFork_streambuf::sync()
{
    std::string text = str();
    if (text.empty())
        return 0;
    // Emptied before anything is sent, so the next flush carries only new text.
    str(std::string());
    for (auto& [filter, user] : m_filters) {
        // Filters run in the order they were added and may change the text; one that empties it
        // ends the flush for the rest.
        filter(text, user);
        if (text.empty())
            return 0;
    }
    std::vector<std::streambuf*> keep;
    for (std::streambuf* channel : m_channels) {
        std::streamsize n = channel->sputn(text.data(), static_cast<std::streamsize>(text.size()));
        if (n == static_cast<std::streamsize>(text.size())) {
            channel->pubsync();
            keep.push_back(channel);
        }
        // A channel that took less than the whole text is dropped.
    }
    m_channels = std::move(keep);
    return 0;
}

void vrOStreamFork_streambuf::ConnectStream(std::streambuf* channel)
{
    if (channel)
        m_channels.push_back(channel);
}

void vrOStreamFork_streambuf::DisconnectStream(std::streambuf* channel)
{
    // Flushed first so that the leaving channel still receives what was written while it was
    // connected.
    sync();
    auto it = std::find(m_channels.begin(), m_channels.end(), channel);
    if (it != m_channels.end())
        m_channels.erase(it);
}

void vrOStreamFork_streambuf::AddFilter(Filter filter, void* user)
{
    if (filter)
        m_filters.emplace_back(filter, user);
}

vrOstreamFork::vrOstreamFork()
    : std::ostream(nullptr)
{
    // The base is constructed before m_buffer exists, so the buffer is attached here; this also
    // clears the bad state a null buffer sets.
    rdbuf(&m_buffer);
}

// Detached because m_buffer is destroyed before the stream base.
vrOstreamFork::~vrOstreamFork() { rdbuf(nullptr); }

namespace {

void LogAndDiscard(int severity, const char* format, va_list& args) VR_PRINTF_FORMAT(2, 0);
void LogAndDiscard(int severity, const char* format, va_list& args)
{
    vrErr err(format, args);
    err.SetSeverity(severity);
}

}  // namespace

void vrLoggerClass::Error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogAndDiscard(3, format, args);
    va_end(args);
}

void vrLoggerClass::Warning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogAndDiscard(2, format, args);
    va_end(args);
}

void vrLoggerClass::Information(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogAndDiscard(1, format, args);
    va_end(args);
}

void vrLoggerClass::Message(vrErr*) { }

// Passed as an argument, not as the format, so percent signs in the text stay as they are.
void vrEvent(const char* text) { vrLogger.Information("vrEvent: %s", text ? text : ""); }
