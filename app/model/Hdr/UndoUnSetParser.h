#pragma once
// Putting a label's parser and characters back, as they were when the step was made.

#include "UndoCommand.h"

#include <memory>
#include <string>

class Document;
class LabelParser;
class ZVText;

class UndoUnSetParser : public UndoCommand {
public:
    UndoUnSetParser(Document* document, ZVText* text);
    // The text drops the recorded parser (ZVText::ClearParser hands it over instead of deleting
    // it): the step keeps it until it is put back or the step is dropped.
    void TakeParser(std::unique_ptr<LabelParser> parser);
    void Perform() override;

private:
    ZVText* m_text;
    const LabelParser* m_parser;  // the text's own, unless m_held holds it
    std::unique_ptr<LabelParser> m_held;
    std::string m_characters;
};
