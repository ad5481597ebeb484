#include "TextObjectServices.h"

#include "GenericGroups.h"
#include "ZvTextObjectService.h"

namespace {

class TextObjectServices : public ZvTextObjectService {
public:
    std::int16_t GetGenericFile() override { return ::GetGenericFile(); }
};

}  // namespace

void InstallTextObjectServices() { ZvServices::TextObjects().Install(std::make_shared<TextObjectServices>()); }
