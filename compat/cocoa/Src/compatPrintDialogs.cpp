/*
 * Runs the page setup and print dialogs, through GTK or from scripted answers when headless, and
 * passes print jobs on to GTK. Each dialog has its own queue, filled by its push function and
 * drained oldest first by one shared template that calls the completion before returning.
 */
#include "compatGtkDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatPrinting.h"

#include <deque>
#include <string>
#include <utility>

namespace compat {

namespace {

template <class Values>
struct Answer {
    bool accepted = false;
    // Empty when the answer leaves the dialog's values as they were passed in.
    std::optional<Values> values;
};

std::deque<Answer<PageSetupValues>>& PageSetupAnswers()
{
    static std::deque<Answer<PageSetupValues>> answers;
    return answers;
}

std::deque<Answer<PrintDialogValues>>& PrintAnswers()
{
    static std::deque<Answer<PrintDialogValues>> answers;
    return answers;
}

// Throws HeadlessStall on an empty queue, since no user is there to answer; `what` only names the
// dialog in the message.
template <class Values, class Done>
void AnswerHeadless(std::deque<Answer<Values>>& answers, const Values& values, const Done& done, const char* what)
{
    if (answers.empty())
        throw HeadlessStall(std::string("no scripted answer for the ") + what + " dialog");
    Answer<Values> answer = std::move(answers.front());
    answers.pop_front();
    // An answer without values hands back the values the dialog was opened with, whether it was
    // accepted or not.
    done(answer.accepted, answer.values.value_or(values));
}

}  // namespace

void RunPageSetupDialog(WindowRef parent, const PageSetupValues& values, PageSetupDone done)
{
    if (IsHeadless()) {
        AnswerHeadless(PageSetupAnswers(), values, done, "page setup");
        return;
    }
    gtk::RunPageSetupDialog(parent, values, std::move(done));
}

void RunPrintDialog(WindowRef parent, const PrintDialogValues& values, PrintDialogDone done)
{
    if (IsHeadless()) {
        AnswerHeadless(PrintAnswers(), values, done, "print");
        return;
    }
    gtk::RunPrintDialog(parent, values, std::move(done));
}

void PushPageSetupAnswer(bool accepted, std::optional<PageSetupValues> values)
{
    PageSetupAnswers().push_back({accepted, std::move(values)});
}

void PushPrintDialogAnswer(bool accepted, std::optional<PrintDialogValues> values)
{
    PrintAnswers().push_back({accepted, std::move(values)});
}

bool PrintDialogShowing() { return gtk::PrintDialogsUp() > 0; }

OSStatus RunPrintOperation(const PrintOperationJob& job)
{
    // The sizes are tested as !(x > 0), which refuses a NaN along with zero and negative sizes.
    if (IsHeadless() || job.pages.empty() || !(job.paperWidth > 0) || !(job.paperHeight > 0))
        return paramErr;
    return gtk::RunPrintOperation(job);
}

}  // namespace compat
