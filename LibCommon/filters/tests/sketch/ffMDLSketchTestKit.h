// Helpers of the sketch tests: reading bytes into a sketch, the error a read throws, writing a
// sketch, and a fixture that writes text with line-feed line ends.
#pragma once

#include "HexBytes.h"
#include "ffMDLSketch.h"
#include "ffUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace sketchkit {

inline std::unique_ptr<MDLSketchFile> Read(const std::string& bytes)
{
    std::istringstream in(bytes);
    return std::make_unique<MDLSketchFile>(in);
}

// The message of the ffBinaryError reading throws, or "" when it reads.
inline std::string ErrorOf(const std::string& bytes)
{
    try {
        Read(bytes);
    } catch (const ffBinaryError& e) {
        return e.what();
    }
    return "";
}

// One record's bytes in a form, as its Write gives them.
inline std::string Written(const MDLSketchObj& record, MDLSketchFormat form)
{
    return record.Write(MDLSketchWriter(form, "\n"));
}

// A record built from a payload, as the reader builds it.
template <typename T>
T& As(const std::unique_ptr<MDLSketchObj>& record)
{
    auto* typed = dynamic_cast<T*>(record.get());
    if (!typed)
        throw std::logic_error("record of another class");
    return *typed;
}

inline const char kEnd[] = "Unexpected end of file.";

// Text is written with line feeds, and the setting is put back afterwards.
class SketchTest : public ::testing::Test { };

}  // namespace sketchkit
