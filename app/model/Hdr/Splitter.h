#pragma once
// Page divider lines, each at a vertical position with the layout definition below it.

#include <cstdint>

// The layout definitions of pages (the templates' subsystem names them).
enum PageDefinition : std::int32_t;

class Splitter {
public:
    Splitter() = default;
    Splitter(double position, PageDefinition definition)
        : position(position)
        , definition(definition)
    {
    }
    Splitter(const Splitter&) = default;
    Splitter& operator=(const Splitter&) = default;
    virtual ~Splitter() = default;

    double position = 0;  // document units
    PageDefinition definition{};
};
