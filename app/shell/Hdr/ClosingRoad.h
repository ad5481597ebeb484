// Asking to save before a window closes or the program quits, closing all windows of a kind, and
// the quit road. The question is a sheet on the document's window: closing goes on when it is
// answered (and the quit, when quitting was under way). Main thread only.
#pragma once

#include <cstdint>
#include <string>

class Document;
namespace compat {
class Window;
}

// The actions the question names: closing and quitting (16 also continues the quit after a
// successful save).
inline constexpr std::int16_t kCloseAction = 15;
inline constexpr std::int16_t kQuitAction = 16;
// Answers of the question: cancel (also: the sheet is up and will finish the close), save (also
// when the program may not ask), do not save (also for no document).
inline constexpr std::int16_t kAnswerCancel = 2;
inline constexpr std::int16_t kAnswerSave = 6;
inline constexpr std::int16_t kAnswerDontSave = 7;

// True while DoQuit runs; a nested quit does nothing.
extern bool gInDoQuit;

// Puts the save question on the document's window; 2, 6 or 7.
std::int16_t AskToSaveDocument(Document* document, std::int16_t actionId);
// The question's commands (1 save, 2 cancel, 3 do not save) for a typed character, 0 for others:
// "S", "s", "Y", "y" save, "D", "d", "N", "n" do not save.
int SaveQuestionCommandForKey(char key);
// Carries out an answer of the question (1, 2 or 3): cancel gives -128, 3 closes unsaved, 1
// saves and closes; a successful answer during a quit continues it. The status.
std::int16_t FinishSaveQuestion(Document* document, int command, std::int16_t actionId);
// Closes from the window on, in window-list order, every window of the same kind; the first
// non-zero status stops it and is returned.
std::int16_t CloseAllWindows(compat::Window* window);
// After a save for closing: while the document prints, an alert sound and -128; with the flag, 0.
// Otherwise -609 (the file vanished) is reported and becomes the vanished-file message, and 0
// closes the window, whose status replaces it. Always answers 0.
std::int16_t CheckDocSaved(Document* document, std::int16_t& status, bool flag);
// Marks every open document's whole window changed.
void RedrawAllWindows();
// The title the question names: the window's, without a trailing " *" for a modified document.
std::string SaveQuestionTitle(const Document& document);

// Asks about unsaved documents and closes them all, then ends the event loop: mode 'ask ' (each
// document, or one alert 564 for two or more) or 'no  ' (discard). 0, -128, 6 when the program may
// not ask, or the status of the document that stopped the quit.
std::int16_t DoQuit(std::uint32_t mode, bool combinedAlert);
// Whether the user may be asked now (inside a scripting event the sender decides); 0 when so.
std::int16_t UserWantsToQuit();
// Once quitting was decided: the event loop is asked to return.
void QuitRunners();
// The program's palette collection and the other palettes of no document window save their places
// under "Application".
void SaveApplicationPalettePositions();
