#pragma once
// Bringing a document's window up to what was just read into it.

#include <cstdint>

class Document;
struct WindowInfo;

// When the document has a window: its page rectangle again, then the window placed and sized
// from the information when its position is given, else (for a window that is not invisible)
// its zoomed size and scroll bars; then every object and caption laid out anew and the whole
// window redrawn (unless updates are deferred). Returns 0.
std::int16_t UpdateDocWindow(Document& document, const WindowInfo& info);
