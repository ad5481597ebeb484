/*
 * Runs the page setup and print dialogs and collects printed pages for the GTK print operation.
 * Both dialogs go through RunDialog, which creates a print session, hands it to a small lambda and
 * tells from the timing of the answer whether the caller has to wait for a sheet. A print job
 * calls BeginDocument, then BeginPage and EndPage around the drawing of a page, then EndDocument,
 * which submits the recorded pages. InstallPrintingServices wires both parts into the application.
 */
#include "PrintServices.h"

#include "AppGlobals.h"
#include "CwDocument.h"
#include "CwPrint.h"
#include "Document.h"
#include "PrintSession.h"
#include "ZvPlatformService.h"

#include "compatPlatform.h"
#include "compatPrinting.h"
#include "compatQuartz.h"

#include <cairo.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What a dialog's answer needs while the dialog is up: whether it has answered yet, and the
// session it runs on.
struct DialogCall {
    // The answer callback shares ownership of this struct, so the session lives on after RunDialog
    // has returned while a sheet is still up.
    std::shared_ptr<PrintSession> session;
    // An answer that finds this still false came while the dialog call was running, so it is
    // reported through the out-parameters and not through done.
    bool returned = false;
    bool answered = false;
    bool accepted = false;
};

// Reports the result in one of two ways. If the answer comes while run is executing, isSheet is
// false, accepted holds the choice and done is not called. Otherwise isSheet is true, accepted is
// false for now, and done gets the choice later. On a nonzero status neither out-parameter is
// written.
template <class Values, class Run>
std::int16_t RunDialog(Document& document, Values& values, bool sheetAllowed, std::function<void(bool)> done,
                       bool& isSheet, bool& accepted, std::function<bool()> targetAlive, Run run)
{
    std::unique_ptr<PrintSession> session;
    if (const short status = ZvServices::Platform()->CreatePrintSession(session); status != 0)
        return status;
    auto call = std::make_shared<DialogCall>();
    call->session = std::move(session);
    compat::Window* window = sheetAllowed ? document.GetWindow() : nullptr;
    Values* target = &values;
    const std::int16_t status = run(
        *call->session, values, window,
        [call, target, done = std::move(done), targetAlive = std::move(targetAlive)](bool ok, const Values& chosen) {
            // A sheet may answer after its document closed: the values then go nowhere.
            if (ok && targetAlive())
                *target = chosen;
            call->answered = true;
            call->accepted = ok;
            // A sheet answers from the event loop, after the call returned.
            if (call->returned && done)
                done(ok);
            // Frees the session as soon as the answer is in, since a copy of this callback may
            // keep the call itself alive for longer.
            call->session.reset();
        });
    call->returned = true;
    if (status != 0)
        return status;
    isSheet = !call->answered;
    accepted = call->answered && call->accepted;
    return 0;
}

// Pages drawn into recording surfaces, handed to the print operation when the job ends.
class GtkPrintJobOutput : public PrintJobOutput {
public:
    ~GtkPrintJobOutput() override
    {
        DropPage();
        for (cairo_surface_t* page : m_pages)
            cairo_surface_destroy(page);
    }
    // Converts the paper from printer dots to points: 2550 dots at 300 dpi give 2550 * 72 / 300 =
    // 612. A resolution of zero or less counts as 72, which also keeps the divisions valid, and an
    // empty paper is raised to one point.
    std::int16_t BeginDocument(const PrintPageFormat& format, const PrintJobSettings& settings) override
    {
        m_paper = format.paperRect;
        m_resolution[0] = format.hRes > 0 ? format.hRes : 72;
        m_resolution[1] = format.vRes > 0 ? format.vRes : 72;
        m_job.paperWidth = std::max((m_paper.right - m_paper.left) * 72 / m_resolution[0], 1.0);
        m_job.paperHeight = std::max((m_paper.bottom - m_paper.top) * 72 / m_resolution[1], 1.0);
        m_job.jobName = settings.jobName;
        m_job.copies = settings.copies;
        m_job.exportFile = settings.outputFile;
        m_job.printerName = settings.printerName;
        return 0;
    }
    // A page still open is discarded first. On failure status is -108 and the result is null. The
    // returned context stays owned by this object, and EndPage releases it.
    compat::CGContextRef BeginPage(std::int16_t& status) override
    {
        DropPage();
        const cairo_rectangle_t extents{0, 0, m_job.paperWidth, m_job.paperHeight};
        m_surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
            DropPage();
            status = -108;
            return nullptr;
        }
        m_context = compat::CGContextCreateForSurface(m_surface, m_job.paperHeight, false);
        // Page rectangles are given from the printable area's corner, in printer dots.
        compat::CGContextScaleCTM(m_context, static_cast<float>(72 / m_resolution[0]),
                                  static_cast<float>(72 / m_resolution[1]));
        // After the scale this offset counts in dots. With a paper left of -75 at 300 dpi, dot 0
        // lands 75 * 72 / 300 = 18 points from the paper's edge.
        compat::CGContextTranslateCTM(m_context, static_cast<float>(-m_paper.left), static_cast<float>(-m_paper.top));
        status = 0;
        return m_context;
    }
    std::int16_t EndPage() override
    {
        if (!m_surface)
            return -50;
        compat::CGContextRelease(m_context);
        m_context = nullptr;
        cairo_surface_flush(m_surface);
        // The exchange leaves m_surface null, so m_pages becomes the sole owner and DropPage
        // cannot destroy the surface again.
        m_pages.push_back(std::exchange(m_surface, nullptr));
        return 0;
    }
    std::int16_t EndDocument() override
    {
        // A repeated call returns 0 without printing again, even if the first operation failed.
        if (m_ended)
            return 0;
        m_ended = true;
        if (m_pages.empty())
            return 0;
        m_job.pages = m_pages;
        return static_cast<std::int16_t>(compat::RunPrintOperation(m_job));
    }

private:
    void DropPage()
    {
        compat::CGContextRelease(m_context);
        m_context = nullptr;
        if (m_surface)
            cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }

    qk::RectTemplate<double> m_paper;
    double m_resolution[2] = {72, 72};
    compat::PrintOperationJob m_job;
    std::vector<cairo_surface_t*> m_pages;
    cairo_surface_t* m_surface = nullptr;
    compat::CGContextRef m_context = nullptr;
    bool m_ended = false;
};

}  // namespace

PrintDialogService::PrintDialogService(std::shared_ptr<ZvDialogService> next)
    : ForwardingDialogService(std::move(next))
{
}

std::int16_t PrintDialogService::RunPageSetupDialog(Document& document, PrintPageFormat& format, bool sheetAllowed,
                                                    std::function<void(bool)> done, bool& isSheet, bool& accepted)
{
    // The caller keeps the format alive until its completion has run.
    return RunDialog(
        document, format, sheetAllowed, std::move(done), isSheet, accepted, [] { return true; },
        [](PrintSession& session, const PrintPageFormat& values, compat::Window* window, StlDialogDoneCallback answer) {
            return session.RunPageSetupDialog(values, window, std::move(answer));
        });
}

std::int16_t PrintDialogService::RunPrintDialog(Document& document, PrintJobSettings& settings, bool sheetAllowed,
                                                std::function<void(bool)> done, bool& isSheet, bool& accepted)
{
    const PrintPageFormat format =
        document.GetPrintRecord() ? document.GetPrintRecord()->GetPageFormat() : PrintPageFormat();
    // The settings belong to the document's print record.
    const CwPrint* record = document.GetPrintRecord();
    Document* owner = &document;
    // The list is checked first, so owner is not dereferenced once its document has left it. A
    // replaced print record also counts as gone, because the settings belonged to the old one.
    const auto alive = [owner, record] { return gDocumentList.count(owner) != 0 && owner->GetPrintRecord() == record; };
    return RunDialog(document, settings, sheetAllowed, std::move(done), isSheet, accepted, alive,
                     [&format](PrintSession& session, const PrintJobSettings& values, compat::Window* window,
                               JobDialogDoneCallback answer) {
                         // Capturing format by reference works because RunDialog calls this lambda
                         // before it returns and does not store it.
                         return session.RunJobDialog(values, format, window, std::move(answer));
                     });
}

std::unique_ptr<PrintJobOutput> MakeGtkPrintJobOutput() { return std::make_unique<GtkPrintJobOutput>(); }

void InstallPrintingServices()
{
    auto& slot = ZvServices::Dialogs();
    // The inner Install runs first, and what it returns becomes the service that the new one
    // forwards to.
    slot.Install(std::make_shared<PrintDialogService>(slot.Install(nullptr)));
    SetPrintJobOutputFactory([]() -> std::unique_ptr<PrintJobOutput> {
        return compat::IsHeadless() ? MakePdfPrintJobOutput() : MakeGtkPrintJobOutput();
    });
}
