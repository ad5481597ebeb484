#pragma once
// The text form of a set under a dump-format record.

#include <string>

class vrSet;

struct qkDumpFormat {
    bool m_showCount = false;  // start with "[" count "] "
    int m_rangesMode = 1;  // 1: runs of three or more as first-last
    bool m_abbreviatePrefixes = false;  // 1234,1235 as 1234,'5
    bool m_wrap = false;  // over the limit: break the line instead of truncating
    int m_lengthLimit = 5000000;  // line length limit; 0 or less: none
    std::string m_numberFormat = "%d";
};

std::string qkSetToText(const vrSet& set, const qkDumpFormat& format);
