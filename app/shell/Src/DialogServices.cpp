#include "DialogServices.h"

#include "AtomProperties.h"
#include "ZvDialogService.h"

namespace {

class DialogServices : public ZvDialogService {
public:
    void CheckAtomProperties(ZVAtom& atom) override { ::CheckAtomProperties(atom); }
    void IncrementFreeSiteCount(ZVAtom* atom) override { ::IncrementFreeSiteCount(atom); }
    void DecrementFreeSiteCount(ZVAtom* atom) override { ::DecrementFreeSiteCount(atom); }
};

}  // namespace

void InstallDialogServices() { ZvServices::Dialogs().Install(std::make_shared<DialogServices>()); }
