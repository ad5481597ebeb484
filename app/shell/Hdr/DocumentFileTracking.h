#pragma once
// Documents follow their files: one renamed or moved while open gives its document the new
// place and its window the new name. The idle pass of the documents runs it first.

// At most once a second (60 ticks).
void MyCheckFCBs();
// Tests: the next call checks at once.
void ResetFileCheckForTesting();
