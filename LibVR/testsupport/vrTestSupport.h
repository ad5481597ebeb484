#pragma once
// Shared helpers of the chemistry core's tests.

#include "vrErr.h"
#include "vrOutput.h"
#include "vrSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>

// Sends vrOut into a string for the life of the object.
class CaptureVrOut {
public:
    CaptureVrOut() { vrOut.Init(&m_buffer); }
    ~CaptureVrOut() { vrOut.Init(std::clog.rdbuf()); }
    std::string Text() const { return m_buffer.str(); }

private:
    std::stringbuf m_buffer;
};

inline vrSet MakeSet(int size, std::initializer_list<int> members)
{
    vrSet s(size);
    for (int m : members)
        s.SetMem(m);
    return s;
}

// Runs f, which must throw vrErr2; returns the thrown error's code and text.
struct ThrownError {
    bool thrown = false;
    int code = 0;
    int severity = 0;
    std::string text;
};

inline ThrownError CatchVrErr(const std::function<void()>& f)
{
    ThrownError r;
    try {
        f();
    } catch (const vrErr2& e) {
        r.thrown = true;
        if (e.GetErr()) {
            r.code = e.GetErr()->GetCode();
            r.severity = e.GetErr()->GetSeverity();
            r.text = e.GetErr()->GetText();
        }
    }
    return r;
}

inline void ExpectIllegalSize(const std::function<void()>& f)
{
    ThrownError e = CatchVrErr(f);
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(2210, e.code);
    EXPECT_EQ("Program error: (Illegal set size)", e.text);
}
