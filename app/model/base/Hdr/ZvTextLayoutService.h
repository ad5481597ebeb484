#pragma once
// Text layout and editing: the style summaries (ZvStatusStyle) that each page keeps.

#include "ZvServices.h"

#include <memory>

class Page;
class ZvStatusStyle;

class ZvTextLayoutService {
public:
    static constexpr const char* kName = "text layout and editing";
    virtual ~ZvTextLayoutService() = default;

    // A page's record of the styles in use, built from the page with two flags.
    virtual std::unique_ptr<ZvStatusStyle> MakeStatusStyle(const Page&, bool, bool)
    {
        throw MissingService(kName, "ZvStatusStyle::ZvStatusStyle");
    }
};
