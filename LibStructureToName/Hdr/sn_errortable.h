#pragma once
// The built-in error texts, in increasing code order; the engine copies them into its table.

#include <span>

struct SNErrorRow {
    int code;
    const char* text;
};

std::span<const SNErrorRow> SNErrorRows();
