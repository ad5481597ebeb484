/*
 * Turns a CIP atom or bond type into its display text, in parentheses when the includeStereoParens
 * preference is on.
 */
#include "StereoDescriptor.h"

#include "ZvPreferenceService.h"
#include "ZvServices.h"

namespace {

std::string Shown(const char* text)
{
    if (*text == '\0')
        return {};
    if (ZvServices::Preferences()->GetPrefBool("includeStereoParens"))
        return std::string("(") + text + ")";
    return text;
}

}  // namespace

std::string StereoDescriptor(CIPAtomType descriptor)
{
    static const char* const kTexts[] = {"R", "S", "r", "s"};
    // The subtraction relies on the enumerators from R to s being consecutive and in the order of
    // kTexts.
    return Shown(descriptor >= kZVXCIPAtom_R && descriptor <= kZVXCIPAtom_s ? kTexts[descriptor - kZVXCIPAtom_R] : "");
}

std::string StereoDescriptor(CIPBondType descriptor)
{
    return Shown(descriptor == kZVXCIPBond_E ? "E" : descriptor == kZVXCIPBond_Z ? "Z" : "");
}
