#pragma once
// The template the template tool uses: a template document and the index of one of its pages.
// Plain values: the document may have closed since it was chosen.

#include <cstdint>

class CwFile;
class Document;

Document* GetSelectedTemplateDocument();
std::int16_t GetSelectedTemplateIndex();
void SetSelectedTemplate(Document* document, std::int16_t index);

// Opens a template file into a new document window of the kind; on failure the window is closed
// and a selection this call made is undone. 0 or the status.
std::int16_t OpenOneTemplateDoc(Document** out, const CwFile& file, short kind);
