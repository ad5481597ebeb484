#include "RevertAlert.h"

#include "CwFile.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "ErrorReporting.h"
#include "PlatformGlue.h"
#include "ResourceStrings.h"
#include "ZvDocumentIOService.h"
#include "ZvViewService.h"

DoRevertAlert::DoRevertAlert(Document& document, std::unique_ptr<CwFile> file, compat::CFStringRef text)
    : CwStringAlert(kCautionAlert, text)
    , m_document(document)
    , m_file(std::move(file))
{
}

DoRevertAlert* DoRevertAlert::SCreate(Document& document)
{
    std::unique_ptr<CwFile> file;
    if (const CwFile* current = document.GetCurFile())
        file = std::make_unique<CwFile>(*current);
    else if (const CwFile* pad = document.GetStationeryFile())
        file = std::make_unique<CwFile>(*pad);
    const std::string name = file ? FileDisplayText(*file, false, false) : document.GetName();
    const compat::CFRef<compat::CFStringRef> text(UserStringFromString(Rsrc_GetString(kRevertAlertString, name)));
    return new DoRevertAlert(document, std::move(file), text.get());
}

void DoRevertAlert::OnItemHit(int item)
{
    if (item == 1)
        Revert();
}

void DoRevertAlert::Revert()
{
    ZvServices::View()->KillStructure(m_document);
    m_document.DisposeOffscreen();
    std::int16_t status = 0;
    if (m_file) {
        if (m_file->IsDataForkOpen() && m_file->TestExist() == 0)
            m_file->Close();
        status = ZvServices::DocumentIO()->ZVOpenFile(m_document, *m_file, true, 0, true);
    }
    m_document.InstallPageSetup();
    m_document.ClearModified();
    for (const auto& bar : {m_document.GetVScrollBar(), m_document.GetHScrollBar()})
        if (bar)
            bar->SetValue(0);
    if (CwPortBase* port = m_document.GetPort())
        m_document.DoScrolling(port, nullptr, nullptr);
    if (status != 0)
        ReportError(kStopAlert, status, &m_document);
}

std::int16_t RunRevertAlert(Document& document)
{
    DoRevertAlert* alert = DoRevertAlert::SCreate(document);
    std::int16_t answer;
    try {
        answer = alert->DoModal(static_cast<const Document*>(&document));
    } catch (...) {
        delete alert;
        throw;
    }
    // A sheet's alert belongs to its sheet, which reverts when it is answered.
    if (answer == -128)
        return answer;
    if (answer == 1)
        alert->Revert();
    delete alert;
    return answer;
}
