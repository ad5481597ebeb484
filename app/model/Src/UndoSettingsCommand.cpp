/*
 * Takes a snapshot of a document's settings, margins, print record and page layout when
 * constructed, and writes it back in Perform. The two recording functions must therefore be called
 * before the document is changed.
 */
#include "UndoSettingsCommand.h"

#include "CwPrint.h"
#include "Document.h"
#include "ZvSelection.h"

#include "ZVXDrawingSettings.h"

UndoSettingsCommand::UndoSettingsCommand(Document* document)
    : UndoCommand(document, kUndoLabelSettings)
    , m_document(document)
    , m_settings(document->Settings())
    , m_margins(document->GetPrintMargins())
    , m_printRecord(document->GetPrintRecord() ? std::make_unique<CwPrint>(*document->GetPrintRecord()) : nullptr)
    , m_pagesDown(static_cast<std::int16_t>(document->GetPagesDown()))
    , m_pagesAcross(static_cast<std::int16_t>(document->GetPagesAcross()))
    , m_height(document->GetPosterHeight())
    , m_width(document->GetPosterWidth())
    , m_pageOverlap(document->GetPageOverlap())
    , m_pages(document->IsPages())
{
}

UndoSettingsCommand::~UndoSettingsCommand() = default;

void UndoSettingsCommand::Perform()
{
    Document& document = *m_document;
    // Must precede the setters: saved any later, the state being replaced would already be lost.
    document.SaveSettingsForUndo();
    document.SetBackgroundColor(m_settings[kZVXProp_BackgroundColor].GetColor());
    document.SetForegroundColor(m_settings[kZVXProp_ForegroundColor].GetColor());
    document.Settings() = m_settings;
    document.SetPrintMargins(m_margins);
    document.SetPagesDown(m_pagesDown);
    document.SetPagesAcross(m_pagesAcross);
    document.SetNonDrawSetting(kDocSetting_Height, ZVVariant(m_height));
    document.SetNonDrawSetting(kDocSetting_Width, ZVVariant(m_width));
    document.SetNonDrawSetting(kDocSetting_PageOverlap, ZVVariant(m_pageOverlap));
    document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(static_cast<std::int32_t>(m_pages ? 0 : 1)));
    if (m_printRecord) {
        // Moves the record out, so this object can restore it once.
        document.SetPrintRecord(std::move(m_printRecord));
        document.InstallPageSetup();
    }
}

void RecordSettingsForUndo(Document& document)
{
    // Settings can affect how objects look, so they are invalidated here; RecordPageLayoutForUndo
    // leaves them alone.
    if (const ZvAllObjects* all = document.AllObjects())
        all->InvalAllObjects();
    document.UndoByObject(std::make_unique<UndoSettingsCommand>(&document));
}

void RecordPageLayoutForUndo(Document& document)
{
    document.UndoByObject(std::make_unique<UndoSettingsCommand>(&document));
}
