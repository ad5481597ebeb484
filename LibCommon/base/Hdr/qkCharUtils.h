// Character tests and bracket scanning on 8-bit Mac Roman text, and the
// decimal point of the user's locale.
#pragma once

namespace qk {

// The first "(", "{" or "[" of the text, or null.
const char* StartOfFirstParen(const char* text);

// The closing bracket at which all three bracket kinds are balanced (each
// kind counted on its own, not matched against the others), or null.
const char* CloseForFirstParen(const char* text);

// Control characters other than tab, line feed and carriage return.
bool IsNonWhiteSpaceControlCharacter(unsigned short c);

// Hyphen-minus, en dash (0xD0) and em dash (0xD1).
bool IsDashedChar(unsigned char c);

// Bullet (0xA5) and middle dot (0xE1).
bool IsBulletChar(unsigned char c);

// Decimal point of the locale the environment names, read once and kept;
// "." when that locale is not available.
char GetDecimalPoint();

}  // namespace qk
