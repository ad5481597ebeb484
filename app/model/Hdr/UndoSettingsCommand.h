#pragma once
// The undo step of a document's settings and page layout: made before they change, it puts back
// the settings map, the colours, the margins, the page counts and sizes, the drawing space and,
// when the document had one, its print record.

#include "UndoCommand.h"
#include "ZVVariant.h"

#include "ZVXDatumID.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <map>
#include <memory>

class CwPrint;
class Document;

inline constexpr std::int32_t kUndoLabelSettings = 225;

class UndoSettingsCommand : public UndoCommand {
public:
    explicit UndoSettingsCommand(Document* document);
    ~UndoSettingsCommand() override;
    void Perform() override;

private:
    Document* m_document;
    std::map<ZVXDatumID, ZVVariant> m_settings;
    qk::RectTemplate<double> m_margins;
    std::unique_ptr<CwPrint> m_printRecord;
    std::int16_t m_pagesDown;
    std::int16_t m_pagesAcross;
    double m_height;
    double m_width;
    double m_pageOverlap;
    bool m_pages;
};

// Document::SaveSettingsForUndo: every object is redrawn (the settings may change its look), and
// the settings as they are become one undo step.
void RecordSettingsForUndo(Document& document);
// The same step for a change of the page's size, count or orientation alone, which changes no
// object's look: nothing is redrawn for it (undoing it redraws, as every settings step does).
void RecordPageLayoutForUndo(Document& document);
