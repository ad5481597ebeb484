#pragma once
// Text objects and atom labels: captions, label parsing, nicknames, label expansion and contraction.
// Members are added here by the first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZvTextObjectService {
public:
    static constexpr const char* kName = "text objects and atom labels";
    virtual ~ZvTextObjectService() = default;

    // CNicknameParser::ClearNicknames: forgets the loaded nicknames, so the next load reads the
    // nickname folders again.
    virtual void ClearNicknames() { throw MissingService(kName, "CNicknameParser::ClearNicknames"); }
};
