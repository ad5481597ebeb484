#pragma once
// One chemical or drawing error of an object that its page shows: the object, a kind (the
// numbering the label parser also uses) and the message text. Chemical warnings are such
// records, never exceptions or alerts.

#include <cstdint>
#include <string>
#include <utility>

class ZVObject;

class AnalysisError {
public:
    AnalysisError() = default;
    AnalysisError(const ZVObject* object, std::int32_t kind, std::string message)
        : object(object)
        , kind(kind)
        , message(std::move(message))
    {
    }
    AnalysisError(const AnalysisError&) = default;
    AnalysisError& operator=(const AnalysisError&) = default;
    virtual ~AnalysisError() = default;

    // Same object, kind and message.
    bool operator==(const AnalysisError& other) const
    {
        return object == other.object && kind == other.kind && message == other.message;
    }
    bool operator!=(const AnalysisError& other) const { return !(*this == other); }

    const ZVObject* object = nullptr;
    std::int32_t kind = 0;
    std::string message;
};
