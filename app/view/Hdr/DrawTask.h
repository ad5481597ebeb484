#pragma once
// The background drawing of a copied selection's clipboard picture: the copy queues a task that
// draws the scratch page's objects into the picture being recorded a time slice at a time during
// idle passes, puts promises on the clipboard at once, and the finished picture and the other
// flavours when the drawing is complete (or at once, when another program asks for the picture).
// At most one task is queued; a new one replaces it.

#include "DrawStatusRec.h"

#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

class CwPict;
class CwPortBase;
class Document;
class Page;
class PostScriptSink;
class ZvSelection;

// What a copy offers on the clipboard beside its picture (the clipboard data list of its
// flavours); the clipboard layer supplies it.
class ClipboardOffer {
public:
    virtual ~ClipboardOffer() = default;
    // Clears the clipboard and promises an empty 'PDF ' flavour and every flavour.
    virtual std::int16_t PutPromises() = 0;
    // Each flavour takes its copy of the selection, then adds itself to the picture recorded on
    // the port.
    virtual void CopyFromDocument(const ZvSelection& selection) = 0;
    virtual void InsertInPicture(CwPortBase* port) = 0;
    // The picture and every flavour's data onto the clipboard without clearing it, fulfilling the
    // promises; the promise keeper goes.
    virtual std::int16_t PutAll(CwPict* picture) = 0;
    // One promised flavour asked for before the end: its data onto the clipboard; 0 for a
    // flavour not offered.
    virtual std::int16_t PutFlavour(std::uint32_t flavour, const ZvSelection& selection) = 0;
    // The PDF of the selection (empty when none can be made).
    virtual std::string MakePDF(const ZvSelection& selection) = 0;
};

class DrawStatusRecMac : public DrawStatusRec {
public:
    DrawStatusRecMac(const ZvSelection& selection, const qk::RectTemplate<double>& area,
                     std::shared_ptr<ClipboardOffer> offer, std::unique_ptr<CwPict> picture, Page* page);
    // An unfinished task closes its scratch document.
    ~DrawStatusRecMac() override;

    // Queues a new task, destroying the one queued before.
    static void Create(const ZvSelection& selection, const qk::RectTemplate<double>& area,
                       std::shared_ptr<ClipboardOffer> offer, std::unique_ptr<CwPict> picture, Page* page);
    // The queued task, or null.
    static DrawStatusRecMac* Queued();

    const ZVObject* GetResumeObject() const override { return m_resume; }
    bool NothingDrawnYet() const override { return m_objectsDrawn == 0; }
    bool IsInterrupted() const override { return m_interrupted; }
    // True (stop before this object) when the slice is over; never before the task's first object.
    bool Tick(const ZVObject* object) override;

    // One slice (abort 1) or the whole rest (0).
    void Execute(int abort);
    // The picture takes the PDF of the drawing.
    std::int16_t CopyAllToClipboard(std::int16_t status);
    // Finishes the clipboard, once: flavours and picture, then the scratch document closes.
    void PutAllOnClipboard(std::int16_t status);
    // The PostScript comments sink on the task's port ("putPostScript"), else none.
    std::shared_ptr<PostScriptSink> GetPostScriptSink() const { return m_postScriptComments; }

    bool IsDone() const { return m_done; }
    Page* GetPage() const { return m_page; }
    const CwPict* GetPicture() const { return m_picture.get(); }
    int GetObjectsDrawn() const { return m_objectsDrawn; }

    // The clipboard asks for a promised flavour; 0 without a task.
    static std::int16_t ScrapPromiseKeeperProc(std::uint32_t flavour);

private:
    std::int16_t CopyScrapToClipboard(std::int16_t status);

    const ZVObject* m_resume = nullptr;
    int m_timeSliced = 1;
    bool m_alwaysDraw = true;
    std::uint32_t m_deadline = 0;
    bool m_interrupted = false;
    qk::RectTemplate<double> m_area;
    std::int16_t m_objectsDrawn = 0;
    bool m_done = false;
    CwPortBase* m_port = nullptr;
    Page* m_page = nullptr;
    std::shared_ptr<ClipboardOffer> m_offer;
    std::unique_ptr<CwPict> m_picture;
    std::shared_ptr<PostScriptSink> m_postScriptComments;
    const ZvSelection* m_selection = nullptr;
};

// Runs the queued task when it is not done: a slice (1, the idle pass) or to the end (0, quitting).
void DoDrawTask(int abort);
// Draws the queued task to the end.
void CompleteDrawingPicture();
// The queued task draws a page of the document.
bool IsDocRunning(const Document* document);
// A task is queued and not done.
bool IsDrawTaskPending();
