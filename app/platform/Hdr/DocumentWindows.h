#pragma once
// Which open document a window belongs to.

#include "CwPortBase.h"

class Document;

// The first open document (gDocumentList) associated with the window (its own window or its
// port's); null for no window or when none is.
Document* WindowToDocument(CwWindowRef window);
