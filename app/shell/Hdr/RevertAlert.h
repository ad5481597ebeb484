// Going back to a document's saved file: the confirmation (string 571) and the revert itself.
#pragma once

#include "CwAlert.h"

#include <cstdint>
#include <memory>

class CwFile;
class Document;

inline constexpr std::int16_t kRevertAlertString = 571;

class DoRevertAlert : public CwStringAlert {
public:
    // The alert for the document, naming its current file, else the stationery pad it came from.
    static DoRevertAlert* SCreate(Document& document);
    // Item 1 reverts; any other item does nothing.
    void OnItemHit(int item) override;
    // Discards the contents and reads the stored file again (keeping the document's name); a
    // reading failure is reported and leaves the document empty and unmodified.
    void Revert();
    const CwFile* GetFile() const { return m_file.get(); }

private:
    DoRevertAlert(Document& document, std::unique_ptr<CwFile> file, compat::CFStringRef text);
    Document& m_document;
    std::unique_ptr<CwFile> m_file;
};

// Runs the alert on the document (a sheet answers later, through OnItemHit) and reverts when it
// answers 1 at once; the answer.
std::int16_t RunRevertAlert(Document& document);
