// Throwing the engine's errors and writing its debug lines.

#include "sn_exception.h"

#include "sn_config.h"
#include "sn_structname.h"

#include <cstdarg>
#include <cstdio>

// Raises SNException either from a numeric code, whose text comes from the StructName singleton,
// or from given text under kSNFreeTextError, and writes printf-style debug lines to stderr,
// flushed at once, while the configuration's debugOutput is on.
void ThrowSNException(int code) { throw SNException(code, StructName::Instance()->GetErrorString(code)); }

void ThrowSNException(const char* text) { throw SNException(kSNFreeTextError, text ? text : ""); }

void ThrowSNUnsupported(const std::string& what)
{
    throw SNException(kSNFreeTextError, "This structure cannot be named yet: " + what);
}

void DebugPrint(const SNConfig* config, const char* format, ...)
{
    if (!config || !config->debugOutput)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fflush(stderr);
}
