#include "ErrorReporting.h"

#include "Cursors.h"
#include "CwAlert.h"
#include "CwFile.h"
#include "ResourceStrings.h"
#include "WindowUtilities.h"

#include "compatHandles.h"
#include "compatResources.h"
#include "qkCharUtils.h"

const SystemErrorString kSystemErrorStrings[34] = {
    {-37, 553},   {-33, 572},   {-34, 573},   {-35, 585},    {-39, 574},    {-45, 575},   {-43, 580},
    {-36, 579},   {-4100, 595}, {-108, 947},  {-4101, 594},  {-49, 581},    {-47, 581},   {-54, 576},
    {-42, 943},   {-46, 577},   {-44, 577},   {-61, 582},    {-102, 557},   {-5000, 583}, {-120, 584},
    {-151, 947},  {-609, 728},  {-1712, 946}, {-10013, 946}, {-10003, 721}, {-1708, 722}, {-1728, 723},
    {-1720, 724}, {-1700, 725}, {-1759, 731}, {-1753, 732},  {-1750, 703},  {-3000, 703},
};

namespace {

std::string& OneStringError()
{
    static std::string text;
    return text;
}

}  // namespace

std::int16_t SystemErrorStringId(std::int16_t code)
{
    for (std::size_t i = std::size(kSystemErrorStrings); i-- > 0;)
        if (kSystemErrorStrings[i].systemError == code)
            return kSystemErrorStrings[i].stringId;
    return kGenericErrorString;
}

std::string ErrToString(std::int16_t code)
{
    if (code == kOneStringError)
        return OneStringError();
    if (code >= 501 && code <= 998)
        return Rsrc_GetString(code);
    std::string text = Rsrc_GetString(SystemErrorStringId(code));
    const std::size_t hash = text.rfind('#');
    if (hash != std::string::npos)
        text.insert(hash + 1, std::to_string(code));
    return text;
}

std::int16_t AppStringErr(const std::string& message)
{
    OneStringError() = message;
    return kOneStringError;
}

const std::string& GetOneStringError() { return OneStringError(); }

std::int16_t AppFileErr(const std::string& fileName, std::int16_t actionId, std::int16_t code)
{
    if (code == 0 || code == -128)
        return code;
    const std::string action = Rsrc_GetString(actionId);
    std::string error = code <= 0 ? ErrToString(code) : Rsrc_GetString(code);
    // The reason reads as a clause inside the sentence. Only ASCII letters change, so UTF-8
    // text stays whole.
    for (char& c : error)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    if (!error.empty() && error.back() == '.')
        error.pop_back();
    // Each text goes in at once, so a "^n" inside a name or reason is never filled in turn.
    std::string message = Rsrc_GetString(531);
    const std::string* arguments[] = {&fileName, &action, &error};
    for (std::size_t at = 0; (at = message.find('^', at)) != std::string::npos;) {
        const char which = at + 1 < message.size() ? message[at + 1] : '\0';
        if (which >= '0' && which <= '3') {
            const std::string value = which == '3' ? std::string() : *arguments[which - '0'];
            message.replace(at, 2, value);
            at += value.size();
        } else {
            ++at;
        }
    }
    return AppStringErr(message);
}

std::int16_t AppFileErr(const CwFile& file, std::int16_t actionId, std::int16_t code)
{
    std::string name = file.GetFullPathNameForExternC();
    if (name.empty()) {
        std::u16string unicode;
        file.GetNameUnicode(&unicode);
        compat::CFRef<compat::CFStringRef> text(compat::CFStringCreateWithCharacters(unicode));
        name = compat::CFStringToUTF8(text.get());
    }
    return AppFileErr(name, actionId, code);
}

std::int16_t ResOrMemError(std::int16_t fallback)
{
    if (const compat::OSErr error = compat::ResError(); error != 0)
        return error;
    if (const compat::OSErr error = compat::MemError(); error != 0)
        return error;
    return fallback;
}

void ZVCheckError(std::int16_t code)
{
    if (code != 0)
        throw code;
}

bool IsStringPortableBetweenPlatforms(compat::CFStringRef text)
{
    if (!text || compat::CFStringGetLength(text) == 0)
        return false;
    for (const char16_t unit : text->Units())
        if (unit >= 0xE000 && unit <= 0xF8FF)
            return false;
    return true;
}

bool DoesStringHaveNonWhitespaceControlCharacters(compat::CFStringRef text)
{
    if (!text)
        return false;
    for (const char16_t unit : text->Units())
        if (qk::IsNonWhiteSpaceControlCharacter(unit))
            return true;
    return false;
}

// ---- showing reports --------------------------------------------------------------------------

namespace {

constexpr short kOncePerRunString = 592;
constexpr short kFileErrorString = 530;

}  // namespace

void ReportError(short kind, short code, Document* document)
{
    if (CanceledOrAborted(code))
        return;
    if (code == kOncePerRunString) {
        static bool shown = false;
        if (shown)
            return;
        shown = true;
    }
    Cursor_ArrowCursor();
    if (code < 0)
        StringAlert(kind, ErrToString(code), document);
    else if (code == kOneStringError)
        StringAlert(kind, GetOneStringError(), document);
    else if (code >= 501 && code <= 998)
        StringAlert(kind, code, document);
}

bool ErrCheck(short kind, short code, Document* document)
{
    if (code != 0 && code != -128) {
        ResetError();
        ReportError(kind, code, document);
    }
    return code != 0;
}

void DisplayFileError(short stringId, short number, const std::string& name)
{
    StringAlert(kStopAlert, kFileErrorString, nullptr, std::string(), name, Rsrc_GetString(stringId),
                std::to_string(number));
}

void CenterRect(qk::RectTemplate<short>& rect)
{
    const ShortRect screen = Screen_GetRectWithinDockedToolBars();
    const auto height = static_cast<short>(rect.bottom - rect.top);
    const auto width = static_cast<short>(rect.right - rect.left);
    rect.top = static_cast<short>(screen.top +
                                  static_cast<short>(static_cast<short>(screen.bottom - screen.top) - height) / 3);
    rect.left = static_cast<short>(screen.left +
                                   static_cast<short>(static_cast<short>(screen.right - screen.left) - width) / 2);
    rect.bottom = static_cast<short>(rect.top + height);
    rect.right = static_cast<short>(rect.left + width);
}
