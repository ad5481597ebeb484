// Shared by the tests of the MDL model and readers: the compiled-in element table made active,
// a connection table that records its warnings, and a line reader over a text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"

namespace mdltest {

class WithElementTable : public WithDefaultElementTable { };

struct Warning {
    std::string message;
    int lineNumber;
};

// A table that keeps every warning it is shown.
class RecordingConnTab : public MDLConnTab {
public:
    explicit RecordingConnTab(bool labelCumulenes = false)
        : MDLConnTab(labelCumulenes)
    {
    }
    void ShowWarning(const std::string& message, int lineNumber, const std::string&) const override
    {
        warnings.push_back({message, lineNumber});
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const Warning& w : warnings)
            out.push_back(w.message);
        return out;
    }
    mutable std::vector<Warning> warnings;
};

// A line reader over a text of "\n"-ended lines.
struct TextLines {
    explicit TextLines(const std::string& text)
        : stream(text)
        , tracker(stream, '\n')
    {
    }
    std::istringstream stream;
    istreamTracker tracker;
};

// The message of the ffTextError that body throws, with its line number; "no error" when none.
template <class Body>
std::string TextErrorOf(Body body, int* lineNumber = nullptr)
{
    try {
        body();
    } catch (const ffTextError& error) {
        if (lineNumber)
            *lineNumber = error.LineNumber();
        return error.what();
    }
    return "no error";
}

}  // namespace mdltest
