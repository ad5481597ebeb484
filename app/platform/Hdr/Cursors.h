// Cursors.
#pragma once

// Resets the cursor hook; the system's arrow is already the cursor here, so it does nothing.
void Cursor_InitCursor();
