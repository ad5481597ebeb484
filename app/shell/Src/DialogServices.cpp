#include "DialogServices.h"

#include "AtomProperties.h"
#include "ZvDialogService.h"

namespace {

class DialogServices : public ZvDialogService {
public:
    void CheckAtomProperties(ZVAtom& atom) override { ::CheckAtomProperties(atom); }
    int GetFreeSubstituents(int kind, int count, int used) override { return ::GetFreeSubstituents(kind, count, used); }
};

}  // namespace

void InstallDialogServices() { ZvServices::Dialogs().Install(std::make_shared<DialogServices>()); }
