#pragma once
// The menu items whose wording follows the program's state (undo and redo, close, save, save as,
// quit, the horizontal flip and rotate items, explain warnings, repeat last label): each is a text
// data source that the menus read by tag. App_SetMenus brings them, and the lists made from the
// special folders, up to date once per App_InvalMenus. Main thread only.

#include "CommandStash.h"

#include <cstdint>

class Document;

// The text sources of the changing titles, by tag.
inline constexpr const char* gFlipHorizontalTitle = "horizontalFlipTitle";
inline constexpr const char* gRotateHorizontalTitle = "horizontalRotateTitle";
inline constexpr const char* gExplainWarningsTitle = "explainWarningsTitle";
inline constexpr const char* gRepeatLastLabelTitle = "repeatLastLabelTitle";
inline constexpr const char* gCloseTitle = "closeTitle";
inline constexpr const char* gSaveTitle = "saveTitle";
inline constexpr const char* gSaveAsTitle = "saveAsTitle";
inline constexpr const char* gQuitTitle = "quitTitle";
inline constexpr const char* gUndoTitle = "undoMenuItemTitle";
inline constexpr const char* gRedoTitle = "redoMenuItemTitle";
inline constexpr const char* kMenuTitleSources[] = {gFlipHorizontalTitle,
                                                    gRotateHorizontalTitle,
                                                    gExplainWarningsTitle,
                                                    gRepeatLastLabelTitle,
                                                    gCloseTitle,
                                                    gSaveTitle,
                                                    gSaveAsTitle,
                                                    gQuitTitle,
                                                    gUndoTitle,
                                                    gRedoTitle};

// The numbered strings of the undo and redo items, and the label that stands for nothing.
inline constexpr std::int16_t kUndoItemString = 40;
inline constexpr std::int16_t kRedoItemString = 41;
inline constexpr std::int32_t kNothingUndoLabel = 200;
inline constexpr CommandNumber kUndoCommand = 0x756E646F;  // 'undo'
inline constexpr CommandNumber kRedoCommand = 0x7265646F;  // 'redo'

// Brings every changing title up to date (nothing when they are already current); with the flag,
// also runs the enabling pass over the menu bar.
void App_SetMenus(Document* document, bool enable);
// The undo ('undo') or redo title: the numbered string, then, for the front document, a blank and
// the label's string.
void SetUndoItemText(Document* document, std::int16_t stringID, CommandNumber command, std::int32_t label);
// The horizontal flip and rotate titles: the chemical wording when only the horizontal flip is
// enabled for the document.
void SetHorizonalFlipTitles(Document* document);
