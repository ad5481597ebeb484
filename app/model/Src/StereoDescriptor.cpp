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

std::string AtomStereoDescriptor(std::int32_t descriptor)
{
    static const char* const kTexts[] = {"R", "S", "r", "s"};
    return Shown(descriptor >= 2 && descriptor <= 5 ? kTexts[descriptor - 2] : "");
}

std::string BondStereoDescriptor(std::int32_t descriptor)
{
    return Shown(descriptor == 2 ? "E" : descriptor == 3 ? "Z" : "");
}
