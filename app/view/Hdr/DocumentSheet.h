#pragma once
// Runs a dialog for a document: as a sheet on the document's window when it has one (the dialog
// then deletes itself when an exit item closes it), else application-modal, deleted afterwards.
// A dialog that could not be shown is deleted at once.

#include "CwModal.h"

#include <memory>

class Document;

inline void RunDialogForDocument(std::unique_ptr<CwModal> dialog, Document* document)
{
    if (document != nullptr && GetDocumentWindow(document) != nullptr) {
        if (dialog->DoModal(document) == 0)
            dialog.release();
        return;
    }
    dialog->DoModal(nullptr);
}
