/*
 * Holds at most one picture-drawing task in a file-level slot and takes it from drawing to
 * clipboard. Create fills the slot, then DoDrawTask or CompleteDrawingPicture calls Execute, which
 * hands the task to the page's DrawManyObjects; Tick decides when a time slice must stop and
 * records the object to resume at. Drawing only readies the picture: the clipboard is filled when
 * ScrapPromiseKeeperProc is asked for PDF or PICT, finishes the drawing and calls
 * PutAllOnClipboard. That step closes the scratch document and drops the selection, so it works
 * once per task.
 */
#include "DrawTask.h"

#include "PostScriptCommentsSink.h"
#include "ZvPreferenceService.h"

#include "AppGlobals.h"
#include "CwAlert.h"
#include "CwPict.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "PageDraw.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvViewService.h"

#include "compatCarbonTypes.h"

#include "compatCFBase.h"
#include "compatTicks.h"

namespace {

std::unique_ptr<DrawStatusRecMac> gDrawTaskQueue;

}  // namespace

// The selection is held by address and must stay alive until PutAllOnClipboard clears it. A null
// page means no port and no PostScript sink, and Execute then finishes without drawing.
DrawStatusRecMac::DrawStatusRecMac(const ZvSelection& selection, const qk::RectTemplate<double>& area,
                                   std::shared_ptr<ClipboardOffer> offer, std::unique_ptr<CwPict> picture, Page* page)
    : m_area(area)
    , m_port(page ? page->GetPort() : nullptr)
    , m_page(page)
    , m_offer(std::move(offer))
    , m_picture(std::move(picture))
    , m_selection(&selection)
{
    const auto& ordered = selection.RefreshCachedOrderedObjects();
    m_resume = ordered.empty() ? nullptr : *ordered.begin();
    if (m_port && ZvServices::Preferences()->GetPrefBool("putPostScript"))
        m_postScriptComments = std::make_shared<PostScriptCommentsSink>(*m_port);
    if (m_offer)
        m_offer->PutPromises();
}

DrawStatusRecMac::~DrawStatusRecMac()
{
    // Replacing an unfinished task would leave its hidden scratch document open for the run.
    if (m_page) {
        Page* page = m_page;
        m_page = nullptr;
        if (Document* scratch = page->GetDocument())
            ZvServices::View()->CloseDocWindow(scratch);
    }
}

void DrawStatusRecMac::Create(const ZvSelection& selection, const qk::RectTemplate<double>& area,
                              std::shared_ptr<ClipboardOffer> offer, std::unique_ptr<CwPict> picture, Page* page)
{
    // The old task goes first, so its scratch document is closed before the new constructor puts
    // its promises.
    gDrawTaskQueue.reset();
    gDrawTaskQueue = std::make_unique<DrawStatusRecMac>(selection, area, std::move(offer), std::move(picture), page);
}

DrawStatusRecMac* DrawStatusRecMac::Queued() { return gDrawTaskQueue.get(); }

bool DrawStatusRecMac::Tick(const ZVObject* object)
{
    // The first object is never put off, so a task makes a start however busy the queue is. The
    // signed difference survives a wrap of the counter: deadline 0xFFFFFFF0 and now 0x10 give 32,
    // which is past due.
    if (m_timeSliced && m_objectsDrawn > 0 &&
        (static_cast<std::int32_t>(compat::TickCount() - m_deadline) > 0 ||
         ZvServices::Platform()->GetNumEventsInQueue() > 0)) {
        m_resume = object;
        m_interrupted = true;
        return true;
    }
    ++m_objectsDrawn;
    return false;
}

void DrawStatusRecMac::Execute(int abort)
{
    m_interrupted = false;
    m_timeSliced = abort;
    // Only 0 from NewStatusBar counts as an open bar, so this start value keeps a sliced run from
    // closing one.
    short progress = -128;
    if (m_timeSliced) {
        m_deadline = compat::TickCount() + (gSuspended ? 10 : 60);
    } else {
        const long steps = m_selection ? static_cast<long>(m_selection->RefreshCachedOrderedObjects().size()) : 0;
        progress = ZvServices::Platform()->NewStatusBar(51, steps);
        if (progress == 0)
            ZvServices::Platform()->TickStatusBar(m_objectsDrawn);
    }
    const bool alwaysDraw = gAlwaysDraw;
    gAlwaysDraw = m_alwaysDraw;
    const std::shared_ptr<PostScriptSink> sink = GetPostScriptSink();
    std::int16_t result = 0;
    if (m_page) {
        try {
            result = m_page->DrawManyObjects(m_port, sink.get(), *m_selection, &m_area, this);
        } catch (...) {
            gAlwaysDraw = alwaysDraw;
            throw;
        }
        // An error ends the task even if it was interrupted. Only an interrupted run with result 0
        // stays pending.
        if (result != 0 || !m_interrupted) {
            m_done = true;
            CopyAllToClipboard(result);
        }
    } else {
        m_done = true;
        CopyAllToClipboard(0);
    }
    gAlwaysDraw = alwaysDraw;
    if (progress == 0)
        ZvServices::Platform()->CloseStatusBar(progress);
}

// Adds the PDF form to the picture and returns the status unchanged; nothing reaches the clipboard
// here.
std::int16_t DrawStatusRecMac::CopyAllToClipboard(std::int16_t status)
{
    if (m_picture && m_offer && m_selection) {
        const std::string pdf = m_offer->MakePDF(*m_selection);
        if (!pdf.empty()) {
            compat::CFDataRef data = compat::CFDataCreate(pdf);
            m_picture->SetPDF(data);
            compat::CFRelease(data);
        }
    }
    return status;
}

void DrawStatusRecMac::PutAllOnClipboard(std::int16_t status)
{
    // The page doubles as the once-only mark: a second call finds null and leaves.
    if (!m_page)
        return;
    if (m_offer && m_selection) {
        // The port came from the page, so the offer must use it before the scratch document
        // closes.
        m_offer->CopyFromDocument(*m_selection);
        m_offer->InsertInPicture(m_port);
    }
    Page* page = m_page;
    m_page = nullptr;
    if (Document* scratch = page->GetDocument())
        ZvServices::View()->CloseDocWindow(scratch);
    m_selection = nullptr;
    CopyScrapToClipboard(status);
    m_picture.reset();
}

std::int16_t DrawStatusRecMac::CopyScrapToClipboard(std::int16_t status)
{
    if (status == 0 && m_offer)
        status = m_offer->PutAll(m_picture.get());
    if (status == -61) {
        const std::string none[4];
        ZvServices::Platform()->StringAlert(kCautionAlert, 554, nullptr, none);
    } else {
        ErrCheck(kCautionAlert, status, nullptr);
    }
    return status;
}

std::int16_t DrawStatusRecMac::ScrapPromiseKeeperProc(std::uint32_t flavour)
{
    DrawStatusRecMac* task = Queued();
    if (!task)
        return 0;
    if (flavour == compat::FourCC("PDF ") || flavour == compat::FourCC("PICT")) {
        CompleteDrawingPicture();
        // Fetched again because the drawing may have changed the slot.
        if ((task = Queued()))
            task->PutAllOnClipboard(0);
        return 0;
    }
    if (task->m_offer && task->m_selection)
        return task->m_offer->PutFlavour(flavour, *task->m_selection);
    return 0;
}

void DoDrawTask(int abort)
{
    if (DrawStatusRecMac* task = DrawStatusRecMac::Queued(); task && !task->IsDone())
        task->Execute(abort);
}

void CompleteDrawingPicture()
{
    // Execute(0) is not time-sliced, so Tick never interrupts it and one pass normally sets the
    // done flag.
    while (DrawStatusRecMac* task = DrawStatusRecMac::Queued()) {
        if (task->IsDone())
            break;
        task->Execute(0);
    }
}

bool IsDocRunning(const Document* document)
{
    // A finished task still counts here until its page is released, unlike in IsDrawTaskPending.
    const DrawStatusRecMac* task = DrawStatusRecMac::Queued();
    return task && document && task->GetPage() && task->GetPage()->GetDocument() == document;
}

bool IsDrawTaskPending()
{
    const DrawStatusRecMac* task = DrawStatusRecMac::Queued();
    return task && !task->IsDone();
}
