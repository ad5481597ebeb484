#pragma once
// Settings and object dialogs: document settings, property reports, object-setting dialogs.
// Members are added here by the first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CwFile;
class Document;
class Page;
class PlateItemBase;
class MoleculeAnalyzer;
struct PrintJobSettings;
struct PrintPageFormat;
class ZVAtom;
class ZvSelection;

class ZvDialogService {
public:
    static constexpr const char* kName = "settings and object dialogs";
    virtual ~ZvDialogService() = default;

    // GetFreeSubstituents: the valences an atom's substituent-count query leaves free (the
    // query's kind and count, and the atom's number of bonds).
    virtual int GetFreeSubstituents(int, int, int) { throw MissingService(kName, "GetFreeSubstituents"); }
    // CheckAtomProperties: brings the atom's query values back into their ranges.
    virtual void CheckAtomProperties(ZVAtom&) { throw MissingService(kName, "CheckAtomProperties"); }
    // IncrementFreeSiteCount, DecrementFreeSiteCount: the atom's free-site query count stepped by
    // one (the caller records the undo).
    virtual void IncrementFreeSiteCount(ZVAtom*) { throw MissingService(kName, "IncrementFreeSiteCount"); }
    virtual void DecrementFreeSiteCount(ZVAtom*) { throw MissingService(kName, "DecrementFreeSiteCount"); }
    // DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors: shows the analyzer's errors one by one;
    // true when the user chose to go to an error's object.
    virtual bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer&, int /*dialogId*/)
    {
        throw MissingService(kName, "DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors");
    }
    // The page setup dialog (on the format) and the print dialog (on the job settings) of the
    // document, as a sheet on its window when sheets are allowed and the window takes one
    // (isSheet tells). A sheet answers through done when it closes; otherwise the answer is in
    // accepted when the call returns. 0, or the error that kept the dialog from opening.
    virtual std::int16_t RunPageSetupDialog(Document&, PrintPageFormat&, bool /*sheetAllowed*/,
                                            std::function<void(bool)> /*done*/, bool& /*isSheet*/, bool& /*accepted*/)
    {
        throw MissingService(kName, "PMSessionPageSetupDialog");
    }
    virtual std::int16_t RunPrintDialog(Document&, PrintJobSettings&, bool /*sheetAllowed*/,
                                        std::function<void(bool)> /*done*/, bool& /*isSheet*/, bool& /*accepted*/)
    {
        throw MissingService(kName, "PMSessionPrintDialog");
    }
    // DoChangeSettingsDialog: asks whether the document (its title) takes over the named settings
    // arriving with pasted or opened data, with the explanation text; true to take them.
    virtual bool DoChangeSettingsDialog(const std::string& /*title*/, const std::string& /*name*/,
                                        const std::string& /*text*/)
    {
        throw MissingService(kName, "DoChangeSettingsDialog");
    }
    // GetInputString: the text entered in the input dialog; cancelling throws MacError -128.
    virtual std::string GetInputString(const std::string& /*initial*/, const std::string& /*title*/,
                                       const std::string& /*prompt*/)
    {
        throw MissingService(kName, "GetInputString");
    }
    // PropertiesDialogModel::SaveReportForDocument: the document's chemical-properties report
    // written as text into the file; a status.
    virtual std::int16_t SaveReportForDocument(Document&, CwFile&)
    {
        throw MissingService(kName, "PropertiesDialogModel::SaveReportForDocument");
    }
    // The property engine's report and the fragment logP engine: whether each is installed and
    // set up (property texts offer the kinds of one that is not as unavailable).
    virtual bool IsPropertyEngineAvailable() { return false; }
    virtual bool IsFragmentLogPAvailable() { return false; }
    // GetMolString: the property engine's report text for the selection's structure; empty when
    // the engine is not available or the report fails.
    virtual std::string GetMolString(const ZvSelection&) { throw MissingService(kName, "GetMolString"); }
    // CalculateRUdeD: the fragment logP engine's logP or molar refractivity of the selection
    // (the one asked for), written in general notation; empty when the engine fails.
    virtual std::string CalculateRUdeD(const ZvSelection&, bool /*refractivity*/)
    {
        throw MissingService(kName, "CalculateRUdeD");
    }
    // LineHeightDialog: the document's line-spacing dialog, run modally; it applies the line height
    // to the selection's texts itself.
    virtual void RunLineHeightDialog(Document&) { throw MissingService(kName, "LineHeightDialog"); }
    // Nicknames_GetName: the name the user gives a nickname made from the selection (the dialog
    // shows its formula); empty when cancelled.
    virtual std::string Nicknames_GetName(const ZvSelection&) { throw MissingService(kName, "Nicknames_GetName"); }
    // AskForDoubleValuesDialog: numbers typed in one field, run modally; the item that closed it
    // (1 OK), the numbers in the order typed.
    virtual std::int16_t AskForDoubleValues(const std::string& /*title*/, const std::string& /*prompt*/,
                                            std::vector<double>& /*values*/)
    {
        throw MissingService(kName, "AskForDoubleValuesDialog");
    }
    // DoGetPlateItemsCustomPict: the user picks a picture file for the plate items.
    virtual void GetPlateItemsCustomPict(Page&, const std::vector<PlateItemBase*>&)
    {
        throw MissingService(kName, "DoGetPlateItemsCustomPict");
    }
    // Nicknames_chooseNickname: the nickname the user picked in the chooser; empty when cancelled.
    virtual std::string Nicknames_chooseNickname() { throw MissingService(kName, "Nicknames_chooseNickname"); }
    // Scale: the scale dialog for the selection; false on a document that cannot be changed.
    virtual bool ScaleSelection(const ZvSelection&) { throw MissingService(kName, "Scale"); }
    // DoRotateDialog: the rotate dialog for the selection; its closing item.
    virtual int RotateSelection(const ZvSelection&) { throw MissingService(kName, "DoRotateDialog"); }
};

// A provider that fills some members of the dialogs slot and hands every other member to the
// provider it replaced (none: the slot's own "not installed" answers).
class ForwardingDialogService : public ZvDialogService {
public:
    explicit ForwardingDialogService(std::shared_ptr<ZvDialogService> next)
        : m_next(std::move(next))
    {
    }

    int GetFreeSubstituents(int kind, int count, int bonds) override
    {
        return Next().GetFreeSubstituents(kind, count, bonds);
    }
    void CheckAtomProperties(ZVAtom& atom) override { Next().CheckAtomProperties(atom); }
    void IncrementFreeSiteCount(ZVAtom* atom) override { Next().IncrementFreeSiteCount(atom); }
    void DecrementFreeSiteCount(ZVAtom* atom) override { Next().DecrementFreeSiteCount(atom); }
    bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer& analyzer, int dialogId) override
    {
        return Next().SDisplayMoleculeAnalyzerErrors(analyzer, dialogId);
    }
    std::int16_t RunPageSetupDialog(Document& document, PrintPageFormat& format, bool sheetAllowed,
                                    std::function<void(bool)> done, bool& isSheet, bool& accepted) override
    {
        return Next().RunPageSetupDialog(document, format, sheetAllowed, std::move(done), isSheet, accepted);
    }
    std::int16_t RunPrintDialog(Document& document, PrintJobSettings& settings, bool sheetAllowed,
                                std::function<void(bool)> done, bool& isSheet, bool& accepted) override
    {
        return Next().RunPrintDialog(document, settings, sheetAllowed, std::move(done), isSheet, accepted);
    }
    bool DoChangeSettingsDialog(const std::string& title, const std::string& name, const std::string& text) override
    {
        return Next().DoChangeSettingsDialog(title, name, text);
    }
    std::string GetInputString(const std::string& initial, const std::string& title, const std::string& prompt) override
    {
        return Next().GetInputString(initial, title, prompt);
    }
    std::int16_t SaveReportForDocument(Document& document, CwFile& file) override
    {
        return Next().SaveReportForDocument(document, file);
    }
    bool IsPropertyEngineAvailable() override { return Next().IsPropertyEngineAvailable(); }
    bool IsFragmentLogPAvailable() override { return Next().IsFragmentLogPAvailable(); }
    std::string GetMolString(const ZvSelection& selection) override { return Next().GetMolString(selection); }
    std::string CalculateRUdeD(const ZvSelection& selection, bool refractivity) override
    {
        return Next().CalculateRUdeD(selection, refractivity);
    }
    void RunLineHeightDialog(Document& document) override { Next().RunLineHeightDialog(document); }
    std::string Nicknames_GetName(const ZvSelection& selection) override { return Next().Nicknames_GetName(selection); }
    std::int16_t AskForDoubleValues(const std::string& title, const std::string& prompt,
                                    std::vector<double>& values) override
    {
        return Next().AskForDoubleValues(title, prompt, values);
    }
    void GetPlateItemsCustomPict(Page& page, const std::vector<PlateItemBase*>& items) override
    {
        Next().GetPlateItemsCustomPict(page, items);
    }
    std::string Nicknames_chooseNickname() override { return Next().Nicknames_chooseNickname(); }
    bool ScaleSelection(const ZvSelection& selection) override { return Next().ScaleSelection(selection); }
    int RotateSelection(const ZvSelection& selection) override { return Next().RotateSelection(selection); }

    // The provider this one hands its other members to (null: the slot's own answers).
    const std::shared_ptr<ZvDialogService>& NextProvider() const { return m_next; }

protected:
    ZvDialogService& Next() { return m_next ? *m_next : m_none; }

private:
    std::shared_ptr<ZvDialogService> m_next;
    ZvDialogService m_none;
};
