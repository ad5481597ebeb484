#pragma once
// The page desk of a document window (light grey round the pages, a black outline and a dark
// grey drop shadow) and the header and footer lines of each page, built from template texts with
// cookies for the name, date, time and page number and markers for the left, centre and right
// parts.

#include "GraphicPrimitive.h"

#include "qkRectTemplate.h"

#include <string>
#include <vector>

class CwPortBase;
class DocScale;
class Document;

// The template of the footer when "drawFooter" is on and the document has no footer text, and
// the page text it is expanded with.
inline constexpr const char* kDefaultFooterTemplate = "&f &d &t";
inline constexpr const char* kDefaultFooterPageText = "0";

// Replaces the first occurrence of the cookie in the text, if any.
void SubstituteOneCookie(std::string& text, const std::string& cookie, const std::string& replacement);

// Expands the template for a page and appends its left, centre and right parts to the three
// strings (callers pass empty ones).
void GetHeaderOrFooterStrings(const Document& document, const std::string& templateText, const std::string& pageText,
                              std::string& left, std::string& centre, std::string& right);

// The desk round the page rectangle within the content area (pixels), in document units of the
// scale, appended to the list.
void FillPageBordersPrimitive(const Document& document, const qk::RectTemplate<long>& contentArea,
                              const DocScale& scale, std::vector<GraphicPrimitive>& list);

// Draws the desk on the port.
void DrawPageBorders(Document& document, CwPortBase& port);

// Draws the header and footer of one page (its rectangle in document units) on the port.
void DrawHeaderAndFooter(const Document& document, CwPortBase& port, int pageNumber,
                         const qk::RectTemplate<double>& pageRect);
