// File objects from descriptors: path texts (POSIX or colon separated), file URLs and our file
// references (the item's absolute path).
#include "ScriptingFiles.h"

#include "ScriptingDescriptors.h"

#include "CwFile.h"
#include "compatCFURL.h"

#include <sys/stat.h>

namespace {

bool IsTextKind(DescType type)
{
    return type == typeStyledText || type == typeChar || type == typeCString ||
        type == typeUTF16ExternalRepresentation || type == typeUTF8Text || type == typeUnicodeText;
}

// The path of a "file://" URL with its escapes undone; false for any other URL.
bool PathOfFileURL(const std::string& url, std::string& path)
{
    static const std::string kScheme = "file://";
    if (url.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    std::string rest = url.substr(kScheme.size());
    if (rest.compare(0, 9, "localhost") == 0)
        rest.erase(0, 9);
    if (rest.empty() || rest.front() != '/')
        return false;
    path.clear();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%') {
            if (i + 2 >= rest.size())
                return false;
            const int high = compat::HexDigit(rest[i + 1]), low = compat::HexDigit(rest[i + 2]);
            if (high < 0 || low < 0)
                return false;
            path.push_back(char(high * 16 + low));
            i += 2;
        } else {
            path.push_back(rest[i]);
        }
    }
    return path.find('\0') == std::string::npos;
}

}  // namespace

OSErr PathFromAEDesc(const AEDesc& desc, std::string& path)
{
    if (IsTextKind(desc.descriptorType)) {
        std::string text;
        if (OSErr err = TextDescToWideString(desc, text))
            return err;
        if (text.size() < 2)
            return kNoURL;
        if (text.find('\0') != std::string::npos)
            return errAECoercionFail;
        if (text.front() == '/') {
            path = text;
            return noErr;
        }
        // A colon-separated path begins with the volume, which is the root of our file system.
        const auto colon = text.find(':');
        if (colon == std::string::npos)
            return errAECoercionFail;
        path = "/";
        for (std::size_t i = colon + 1; i < text.size(); ++i)
            path.push_back(text[i] == ':' ? '/' : text[i] == '/' ? ':' : text[i]);
        return noErr;
    }
    if (desc.descriptorType == typeFileURL) {
        if (!PathOfFileURL(GetAEDescData(desc), path))
            return kNoURL;
        return noErr;
    }
    if (desc.descriptorType == typeFSRef) {
        path = GetAEDescData(desc);
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
            return errAECoercionFail;
        return noErr;
    }
    return errAECoercionFail;
}

OSErr CwFileCreateFromAEDesc(const AEDesc& desc, std::unique_ptr<CwFile>& file)
{
    std::string path;
    OSErr err = PathFromAEDesc(desc, path);
    if (err == kNoURL)
        err = errAECoercionFail;  // no second form to try: the text names no file
    if (err)
        return err;
    std::string folder = path.substr(0, path.find_last_of('/'));
    if (folder.empty())
        folder = "/";
    struct stat info { };
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return kFileNotFound;
    file = std::make_unique<CwFile>();
    file->SetFullPathName(path);
    return noErr;
}

OSErr CwFileCreateFromAppleEventParam(const AppleEvent* event, AEKeyword keyword, std::unique_ptr<CwFile>& file)
{
    StAEDesc desc;
    if (OSErr err = AEGetParamDesc(event, keyword, typeWildCard, &desc))
        return err;
    if (OSErr err = CwFileCreateFromAEDesc(desc, file))
        return err;
    return file ? noErr : kNoURL;
}
