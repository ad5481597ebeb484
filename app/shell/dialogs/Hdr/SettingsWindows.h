#pragma once
// The document settings window (every "document." setting) and the object settings window (the
// selected objects' "document.selection." settings), over the document-settings value model.
// Both remember the tab last used for the run of the program, and before committing changes that
// could reach objects already drawn they ask whether to apply them to those objects too.

#include "ModalDialogController.h"

#include <memory>

class Document;
class DocumentSettingsDialogModel;
class PrintSession;

// The tab to open with; -1 the remembered one. Tabs count as in the document window; the object
// window lacks its first two.
using SettingsDialogTabEnum = int;

// Items of the document window: 1 OK, 2 Cancel, 3 Apply, 4 the tab row; the page layout items
// from 5 (5 and 6 the document type: pages or one poster), the label tables 29 and 30 with the
// revert button 31; the page setup button 49, the text captions tab from 50, the atom labels tab
// from 67, the biopolymer tab from 90 and the two colours 101 and 102.
class DocumentSettingsDialogMac : public ModalDialogController {
public:
    static constexpr short kResourceID = 341;
    enum : int {
        kPagesType = 5,
        kPosterType = 6,
        kRows = 7,
        kRowStepper = 8,
        kColumns = 9,
        kColumnStepper = 10,
        kMarginLeft = 11,
        kMarginRight = 12,
        kMarginTop = 13,
        kMarginBottom = 14,
        kWidth = 15,
        kHeight = 16,
        kOverlap = 17,
        kPrintRegMarks = 18,
        kAnalysisLabels = 29,
        kPropertyLabels = 30,
        kRevertLabels = 31,
        kPageSetup = 49,
        kFirstCaptionItem = 50,
        kFirstLabelItem = 67,
        kFirstBiopolymerItem = 90,
        kForegroundColor = 101,
        kBackgroundColor = 102,
    };
    DocumentSettingsDialogMac();

    void OnInitDialog() override;
    ControlValue ValueForKeyPath(const std::string& path) override;
    void SetValueForKeyPath(const ControlValue& value, const std::string& path) override;
    // The rows of the pop-ups: fonts and sizes from the model's tables, the colour list, and
    // the fixed lists of levels, justifications, line heights and termini.
    std::vector<std::string> ListForKey(const std::string& key) override;
    // The model's check, then (once per OK or Apply) the question whether changes go to the
    // objects already drawn; the selected tab is remembered either way.
    bool Validate(bool fromOK) override;
    bool Apply() override;
    // Tag 0 (pages): rows, columns and margins; the poster: width, height, overlap and marks.
    void DocumentTypeChanged();
    void RevertPropertyLabels();
    // The page setup of the model's own print record, attached to this window; the document
    // takes the chosen format only when the model commits.
    void AskForPrintLayout();

    // The remembered tabs of the two windows.
    static int& LastTabDocument();
    static int& LastTabObjects();

    bool validationIsAssumed = false;

protected:
    DocumentSettingsDialogMac(short resourceId, std::vector<ItemBinding> bindings);
    DocumentSettingsDialogModel* SettingsModel();
    void OnItemHit(int item) override;
    void ButtonHit(const ItemBinding& binding) override;
    int m_revertItem = kRevertLabels;
    std::vector<int> m_labelTables{kAnalysisLabels, kPropertyLabels};

private:
    std::unique_ptr<PrintSession> m_pageSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Items: 1 OK, 2 Cancel, 3 Apply, 4 the tab row, the drawing settings of the selection from 5,
// 12 "Save as default", the label tables 13 and 14 and the revert button 15; the text captions
// tab from 22, the atom labels tab from 39 and the biopolymer tab from 62.
class ObjectSettingsDialogCocoa : public DocumentSettingsDialogMac {
public:
    static constexpr short kResourceID = 342;
    enum : int { kFirstCaptionItem = 22, kFirstLabelItem = 39, kFirstBiopolymerItem = 62 };
    ObjectSettingsDialogCocoa();
    void SetValueForKeyPath(const ControlValue& value, const std::string& path) override;
};

void DoSettingsDialog(Document* document, bool objects, SettingsDialogTabEnum tab);
void DoDocSettingsDialog(Document* document);
void DoObjectSettingsDialogCocoa(Document* document);
// Commands 26 "showDocumentSettings" and 224 "showObjectSettingsDialog".
void RegisterSettingsWindowCommands();
