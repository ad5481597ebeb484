#pragma once
// vrOutput: the chemistry core's diagnostic text stream, with printf-style formatting,
// indentation at the start of every line, and a switch that drops all output. The process-wide
// vrOut writes to the standard log stream.

#include "vrErr.h"
#include "vrObject.h"

#include <ostream>
#include <streambuf>
#include <string>

class vrOutput_state {
public:
    bool m_atLineStart = true;  // the next write starts a line and first writes the indent
    int m_indent = 0;  // spaces at the start of each line, never negative
    std::string m_pendingFormat;  // the format from its second conversion on
    std::string m_currentConversion;  // the conversion the next value fills, with the text after it
    int m_flushMode = 0;  // 0: flush at line ends; 1: after every write; 2+: when asked
    int m_column = 0;  // characters written on the current line by text writes
    int m_disconnected = 0;  // non-zero: every write is dropped
};

class vrOutput : public vrObject, public vrOutput_state {
public:
    vrOutput();
    explicit vrOutput(std::streambuf* buffer);
    ~vrOutput() override;
    vrOutput(const vrOutput&) = delete;
    vrOutput& operator=(const vrOutput&) = delete;

    void Init(std::streambuf* buffer);
    void Disconnect(bool detach);
    bool IsConnected() const { return m_disconnected == 0; }
    std::ostream& GetStream() { return m_stream; }

    int ChangeIndent(int delta);
    int GetIndent() const { return m_indent; }
    int GetColumn() const { return m_column; }

    vrOutput& Format(const char* format, ...) VR_PRINTF_FORMAT(2, 3);
    void SetFormatString(const std::string& format);
    void AdvanceFormatString();

    vrOutput& operator<<(const char* text);
    vrOutput& operator<<(const std::string& text);
    vrOutput& operator<<(char c);
    vrOutput& operator<<(int v);
    vrOutput& operator<<(unsigned int v);
    vrOutput& operator<<(unsigned short v);
    vrOutput& operator<<(long v);
    vrOutput& operator<<(unsigned long v);
    vrOutput& operator<<(double v);
    vrOutput& operator<<(std::ostream& (*manipulator)(std::ostream&));

    // The steps of a write.
    void SendCR();
    void SendSimpleStringSegmentWithoutCRs(const char* text, int length);
    void SendSimpleStringSegmentContainingCRs(const char* text, int length);
    void PutIndent();
    bool PreProcess();
    void PostProcess();

    // Where refused insertions go: it is never connected.
    static vrOutput m_dummyOutput;

private:
    enum class ValueKind { Text, Char, Int, Long, Double };
    template <class T>
    vrOutput& InsertNumber(T value, ValueKind kind);
    vrOutput& InsertText(const char* text, int length);
    bool FormatPendingConversion(ValueKind kind, long long i, double d, const char* s, std::string& tail);
    void WriteFormatted(const std::string& text);

    std::ostream m_stream;
};

extern vrOutput vrOut;

// Adds indentation to an output for the span of a block.
class vrIndenter {
public:
    vrIndenter(int amount, vrOutput& out);
    virtual ~vrIndenter();
    vrIndenter(const vrIndenter&) = delete;
    vrIndenter& operator=(const vrIndenter&) = delete;

    void SetIndent(int amount, vrOutput& out);
    virtual void Release();

private:
    int m_amount = 0;
    vrOutput* m_out = nullptr;
    bool m_released = true;
};
