// Base64 (standard alphabet, "=" padding) with optional CR LF line breaks.
//
// Both converters allocate their output with new[]; the caller releases it
// with delete[]. A zero byte follows the output and is not counted.
#pragma once

// Whether the first 256 characters (at most) hold only letters, digits,
// white space, "+", "/" and "=".
bool qkIsValidBase64(const char* text, long length);

// Line lengths below 4 mean one line; others are rounded down to a
// multiple of 4, and every line then ends with CR LF. Returns the number
// of characters written.
long qkBase64Encode_Ext(const char* data, long length, char*& out, unsigned int lineLength);

// Characters outside the alphabet are skipped wherever they stand. Returns
// the number of bytes decoded; 0, with out untouched and nothing
// allocated, for text that is not Base64.
long qkBase64Decode(const char* text, long length, char*& out);
