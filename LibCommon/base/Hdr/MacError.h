// The exception that carries an operating-system status code.
#pragma once

#include <stdexcept>
#include <string>

class MacError : public std::runtime_error {
public:
    explicit MacError(short code);

    // "Mac OS error " and the code in decimal.
    static std::string Message(short code);

    short GetCode() const { return mCode; }

private:
    short mCode;
};
