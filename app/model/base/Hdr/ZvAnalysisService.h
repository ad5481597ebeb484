#pragma once
// Chemical analysis front ends: property texts, CIP display, mass fragmentation, the naming, NMR and
// clean-up commands.

#include "ZvServices.h"

#include <cstdint>
#include <string>

class Page;

class ZvAnalysisService {
public:
    static constexpr const char* kName = "chemical analysis front ends";
    virtual ~ZvAnalysisService() = default;

    // PasteNameAsStruct: converts a chemical name (UTF-8) into a structure on the page.
    virtual std::int16_t PasteNameAsStruct(Page&, const std::string&, bool)
    {
        throw MissingService(kName, "PasteNameAsStruct");
    }
};
