#pragma once
// Content arriving from outside: the document settings that come with pasted or opened data,
// adopted as the paste preference and the user agree; whether the clipboard holds anything
// pasteable; and pasting the clipboard onto a page as one undo step.

#include "ScrapTextStyle.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <string>
#include <vector>

class CwPrint;
class Document;
class Page;
struct DocSettings;

// Paste preferences: 0 never apply settings, 1 always, 4 the user's own paste (offered while
// the document is empty); any other applies nothing.
inline constexpr int kPasteNever = 0;
inline constexpr int kPasteAlways = 1;
inline constexpr int kPasteByUser = 4;

// True when the settings are in place or nothing was to be done, false when declined.
bool SetDocSetting(Document& document, const DocSettings& settings, const std::string& name, CwPrint* print,
                   int preference, const qk::RectTemplate<double>* margins);
// Text flavours always count; drawing flavours unless textOnly is set while a caption is edited.
bool CanPasteClipBoard(const Document& document, bool textOnly);
// True when something was pasted; with a point the new objects are centred on it.
bool PasteClipBoard(Page& page, int preference, const qk::PointTemplate3D<double>* point);
// The style runs of a classic style-scrap handle, as pasted styled text takes them.
std::vector<ScrapTextStyle> ConvertToScrapTextStyle(compat::Handle handle);
