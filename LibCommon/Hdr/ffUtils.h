// Services shared by the file-format filters: the exceptions through which they report a
// failed read or a structure a writer cannot express.
#pragma once

#include <stdexcept>
#include <string>

// A text reader's failure, with the number and text of the offending line. Writers that refuse
// a structure throw it with line number -1 and an empty line text. Record readers stamp their
// current line number on one that escapes a record (SetLineNumber) and throw it on.
class ffTextError : public std::runtime_error {
public:
    ffTextError(const std::string& message, int lineNumber, const std::string& lineText)
        : std::runtime_error(message), mLineNumber(lineNumber), mLineText(lineText) {}
    ~ffTextError() override;

    int LineNumber() const { return mLineNumber; }
    void SetLineNumber(int lineNumber) { mLineNumber = lineNumber; }
    const std::string& LineText() const { return mLineText; }

private:
    int mLineNumber;
    std::string mLineText;
};

// A binary reader's failure, for example "Unexpected end of file." at a premature end.
class ffBinaryError : public std::runtime_error {
public:
    explicit ffBinaryError(const std::string& message) : std::runtime_error(message) {}
    ~ffBinaryError() override;
};

// A line-notation parser's failure, for example "empty structure".
class ffSMILESError : public std::runtime_error {
public:
    explicit ffSMILESError(const std::string& message) : std::runtime_error(message) {}
    ~ffSMILESError() override;
};
