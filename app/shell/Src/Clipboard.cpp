#include "Clipboard.h"

#include "compatScrap.h"

std::int16_t ClpBd_BeginPut() { return static_cast<std::int16_t>(compat::ClearCurrentScrap()); }

std::int16_t ClpBd_Put(long length, FinderFileType flavour, const void* bytes)
{
    compat::ScrapRef scrap = nullptr;
    if (const compat::OSStatus got = compat::GetCurrentScrap(scrap); got != 0)
        return static_cast<std::int16_t>(got);
    return static_cast<std::int16_t>(
        compat::PutScrapFlavor(scrap, flavour, compat::kScrapFlavorMaskNone, length < 0 ? 0 : length, bytes));
}

// The flavours are on the clipboard as soon as they are put.
std::int16_t ClpBd_EndPut() { return 0; }

bool ClpBd_IsAvailable(FinderFileType flavour)
{
    compat::ScrapRef scrap = nullptr;
    compat::ScrapFlavorFlags flags = 0;
    return compat::GetCurrentScrap(scrap) == 0 && compat::GetScrapFlavorFlags(scrap, flavour, flags) == 0;
}

std::string ClpBd_Get(FinderFileType flavour)
{
    compat::ScrapRef scrap = nullptr;
    std::string bytes;
    if (compat::GetCurrentScrap(scrap) != 0 || compat::GetScrapFlavorData(scrap, flavour, bytes) != 0)
        return {};
    return bytes;
}
