#include "DialogServices.h"

#include "AtomProperties.h"
#include "ChangeSettingsDialog.h"
#include "MessageDialogs.h"
#include "OpenDialog.h"
#include "ZvDialogService.h"

namespace {

class DialogServices : public ZvDialogService {
public:
    void CheckAtomProperties(ZVAtom& atom) override { ::CheckAtomProperties(atom); }
    void IncrementFreeSiteCount(ZVAtom* atom) override { ::IncrementFreeSiteCount(atom); }
    void DecrementFreeSiteCount(ZVAtom* atom) override { ::DecrementFreeSiteCount(atom); }
    bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer& analyzer, int dialogId) override
    {
        return DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors(analyzer, dialogId);
    }
    bool DoChangeSettingsDialog(const std::string& title, const std::string& name, const std::string& text) override
    {
        return ::DoChangeSettingsDialog(title, name, text);
    }
    std::string GetInputString(const std::string& initial, const std::string& title, const std::string& prompt) override
    {
        return ::GetInputString(initial, title, prompt);
    }
    int GetFreeSubstituents(int kind, int count, int used) override { return ::GetFreeSubstituents(kind, count, used); }
    std::int16_t AskForDoubleValues(const std::string& title, const std::string& prompt,
                                    std::vector<double>& values) override
    {
        AskForDoubleValuesDialog dialog(title, prompt);
        const std::int16_t result = dialog.DoModal(nullptr);
        values = dialog.GetValues();
        return result;
    }
    void GetPlateItemsCustomPict(Page& page, const std::vector<PlateItemBase*>& items) override
    {
        DoGetPlateItemsCustomPict(page, items);
    }
};

}  // namespace

void InstallDialogServices() { ZvServices::Dialogs().Install(std::make_shared<DialogServices>()); }
