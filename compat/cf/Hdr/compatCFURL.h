// URLs, and file URLs in particular ("file://" followed by the percent-escaped absolute path, with
// a final "/" for a folder), standing in for the platform's URL objects.
#pragma once

#include "compatCFBase.h"

#include <optional>
#include <string>
#include <string_view>

namespace compat {

class CFURL final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = kCFURLTypeID;
    explicit CFURL(CFRef<CFStringRef> text)
        : m_text(std::move(text))
    {
    }
    CFTypeID TypeID() const override { return kTypeID; }
    CFStringRef Text() const { return m_text.get(); }

private:
    CFRef<CFStringRef> m_text;
};
using CFURLRef = const CFURL*;

// A URL of the text: a scheme (a letter, then letters, digits, "+", "-" or "."), a colon and the
// rest, all printable ASCII without blanks or the characters no URL holds ("<", ">", "\"", "\\",
// "^", "`", "{", "|", "}"), every "%" followed by two hex digits. Null otherwise.
CFURLRef CFURLCreateWithString(CFStringRef text);
// The file URL of a file-system path (bytes, as the file system takes them). A relative path is
// taken from the current folder; "." and ".." steps are kept as they are. Null for an empty path
// or one holding a NUL byte.
CFURLRef CFURLCreateWithFileSystemPath(std::string_view path, bool isDirectory);
// The URL's text (lent).
CFStringRef CFURLGetString(CFURLRef url);
// The lower-cased scheme, "" for null.
std::string CFURLGetScheme(CFURLRef url);
// The path of a file URL (no host, or "localhost") with every escape decoded, without its final
// "/" unless it is the root: the bytes to hand to the file system. Empty for any other URL, or
// one whose path decodes to a NUL byte or does not begin with "/".
std::optional<std::string> CFURLGetFileSystemRepresentation(CFURLRef url);
// The same path as text; null when it is not UTF-8.
CFStringRef CFURLCopyFileSystemPath(CFURLRef url);
bool CFURLHasDirectoryPath(CFURLRef url);
// The last step of the path, decoded ("/" for the root); null when there is none.
CFStringRef CFURLCopyLastPathComponent(CFURLRef url);
// The text after the last "." of the last step, decoded; null when the step has no such dot
// after its first character or ends with the dot.
CFStringRef CFURLCopyPathExtension(CFURLRef url);
// The URL without its last step (a folder URL); the root stays the root.
CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFURLRef url);
// The URL without the extension of its last step (unchanged when it has none).
CFURLRef CFURLCreateCopyDeletingPathExtension(CFURLRef url);
// The URL with one more step (escaped as needed), a folder when isDirectory.
CFURLRef CFURLCreateCopyAppendingPathComponent(CFURLRef url, CFStringRef component, bool isDirectory);
// The text with every "%xx" escape decoded; null when an escape is malformed or the bytes are
// not UTF-8.
CFStringRef CFURLCreateStringByReplacingPercentEscapes(CFStringRef text);
// The value of one hexadecimal digit (either case), or -1.
int HexDigit(char c);

}  // namespace compat
