#pragma once
// A document window coming to the front or leaving it.

namespace compat {
class Window;
}

// Shows the document's window (not for port kinds 0 and 12) and activates it: directly when it
// already is the front document window of the active application, else through the platform,
// which delivers the activation.
void SelectMyWindow(compat::Window* window);
// The window came to the front: other documents' offscreen images are redrawn later, a document
// that was not in front ends its caption editing and closes its open undo step, its bars show,
// lassoed objects take the lasso tool, an edited caption's caret blinks again; then the objects
// are validated at the next idle pass.
void ActvtMyWindow(compat::Window* window);
// The window left the front: hover, caret, ruler marks and scroll bars go.
void DeActvtMyWindow(compat::Window* window);
