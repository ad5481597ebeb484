// Splits arbitrary text with settings taken from its first bytes.
#include "qkTokenizer.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Runs one tokenizer over the text until Next returns false; only the number of tokens is checked,
// not their contents.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const char* const kNesting[] = {nullptr, "()", "()[]{}", "()\"\"", "", "<>''"};
    static const char* const kDelimiters[] = {nullptr, "(", ",;", "\t", "=|"};
    const unsigned int options = data[0];
    // Byte 1 makes three choices: 128 gives nesting 128 % 6 = 2, delimiters 21 % 5 = 1 and, from
    // its top bit, the blanks.
    const char* nesting = kNesting[data[1] % 6];
    const char* delimiters = kDelimiters[(data[1] / 6) % 5];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    qk::qkTokenizer tokenizer(text, delimiters, options);
    // Entry 0 skips the call; entry 4 still makes it, with an empty string.
    if (nesting)
        tokenizer.SetNestingCharacters(nesting);
    if (data[1] & 0x80)
        tokenizer.SetBlanks(" \t");
    std::string token;
    char delimiter = 0, enclosing = 0;
    size_t count = 0;
    while (tokenizer.Next(token, &delimiter, &enclosing)) {
        // Three characters may give four tokens; a fifth traps, so a Next that stops advancing
        // cannot loop forever.
        if (++count > text.size() + 1)
            __builtin_trap();  // every token moves on
    }
    return 0;
}
