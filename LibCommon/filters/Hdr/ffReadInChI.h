// Structures from InChI text, through the InChI library.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ZVXDocument.h"

// The InChI library keeps global state and refuses a second caller while one call runs: every
// call into it, reading or writing, holds this lock.
std::mutex& ffInChILibraryMutex();

// A new document (one page) for the InChI text, owned by the caller; null when the library does
// not accept the text. White space around the text is ignored and only its first line is read,
// since the library refuses a line end or blank anywhere in what it is given. The library reads
// the text in a child process, where a crash on malformed text cannot take the program down.
std::unique_ptr<ZVXDocument> InChIToStructure(const std::string& text);
