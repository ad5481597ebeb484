#pragma once
// An interruptible drawing task, as the page's drawing walk uses it; the document window makes
// the real ones (with a time slice and an eye on waiting events).

class ZVObject;

class DrawStatusRec {
public:
    virtual ~DrawStatusRec() = default;
    // The object an interrupted walk stopped at, or null to start at the first.
    virtual const ZVObject* GetResumeObject() const = 0;
    // No object has been drawn in the task yet.
    virtual bool NothingDrawnYet() const = 0;
    virtual bool IsInterrupted() const = 0;
    // Counts the object and answers false; true when the slice is over (the task then
    // remembers the object for resuming and is interrupted).
    virtual bool Tick(const ZVObject* object) = 0;
};
