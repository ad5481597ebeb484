// tolvarine-script: sends one scripting event to the running program of this user and prints
// the answer.
//
//   tolvarine-script get PROP [DOC]     a property of document DOC (by index, default 1)
//   tolvarine-script count CLASS [DOC]  the elements of a class in the document
//   tolvarine-script menu NUMBER        runs a command by its number
//   tolvarine-script open PATH...       opens files
//
// Property and class codes are four characters ("BdSp", "Atom"). Status 0 on success; otherwise
// the error number and message on the error stream and status 1.
#include "compatAESocket.h"
#include "compatAppleEvents.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Code(const char* text, OSType& code)
{
    if (std::strlen(text) != 4)
        return false;
    code = (OSType(std::uint8_t(text[0])) << 24) | (OSType(std::uint8_t(text[1])) << 16) |
        (OSType(std::uint8_t(text[2])) << 8) | OSType(std::uint8_t(text[3]));
    return true;
}

AEDesc DocumentSpecifier(const char* index)
{
    AEDesc container, key, specifier;
    AEInitializeDesc(&container);
    CreateOffsetDescriptor(index ? std::atol(index) : 1, &key);
    CreateObjSpecifier(FourCC("docu"), &container, formAbsolutePosition, &key, true, &specifier);
    return specifier;
}

int Usage()
{
    std::fputs("usage: tolvarine-script get PROP [DOC] | count CLASS [DOC] | menu NUMBER | open PATH...\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string verb = argv[1];
    AppleEvent event;
    if (verb == "get" || verb == "count") {
        OSType code = 0;
        if (!Code(argv[2], code) || argc > 4)
            return Usage();
        AEDesc document = DocumentSpecifier(argc == 4 ? argv[3] : nullptr);
        if (verb == "get") {
            AECreateAppleEvent(FourCC("core"), FourCC("getd"), nullptr, 0, 0, &event);
            AEDesc key, property;
            AECreateDesc(typeType, &code, 4, &key);
            CreateObjSpecifier(FourCC("prop"), &document, formPropertyID, &key, true, &property);
            AEPutParamDesc(&event, keyDirectObject, &property);
        } else {
            AECreateAppleEvent(FourCC("core"), FourCC("cnte"), nullptr, 0, 0, &event);
            AEPutParamDesc(&event, keyDirectObject, &document);
            AEPutParamPtr(&event, FourCC("kocl"), typeType, &code, 4);
        }
    } else if (verb == "menu" && argc == 3) {
        AECreateAppleEvent(FourCC("misc"), FourCC("menu"), nullptr, 0, 0, &event);
        const std::int32_t command = std::atoi(argv[2]);
        AEPutParamPtr(&event, keyDirectObject, typeSInt32, &command, 4);
    } else if (verb == "open") {
        AECreateAppleEvent(FourCC("aevt"), FourCC("odoc"), nullptr, 0, 0, &event);
        AEDescList files;
        AECreateList(nullptr, 0, false, &files);
        for (int i = 2; i < argc; ++i)
            AEPutPtr(&files, 0, typeChar, argv[i], Size(std::strlen(argv[i])));
        AEPutParamDesc(&event, keyDirectObject, &files);
    } else {
        return Usage();
    }

    const std::string path = compat::ScriptingSocketPath();
    if (path.empty()) {
        std::fputs("tolvarine-script: no runtime directory (XDG_RUNTIME_DIR)\n", stderr);
        return 1;
    }
    AppleEvent reply;
    if (const OSErr err = compat::SendAppleEventToSocket(path, event, &reply)) {
        std::fprintf(stderr, "tolvarine-script: the program did not answer (%d)\n", err);
        return 1;
    }
    std::int16_t number = 0;
    AEGetParamPtr(&reply, keyErrorNumber, typeSInt16, nullptr, &number, 2, nullptr);
    if (number != 0) {
        AEDesc text;
        AEGetParamDesc(&reply, keyErrorString, typeChar, &text);
        std::fprintf(stderr, "tolvarine-script: error %d: %s\n", number,
                     std::string(text.data.begin(), text.data.end()).c_str());
        return 1;
    }
    AEDesc result, text;
    if (AEGetParamDesc(&reply, keyDirectObject, typeWildCard, &result) == noErr) {
        if (AECoerceDesc(&result, typeChar, &text) == noErr)
            std::printf("%s\n", std::string(text.data.begin(), text.data.end()).c_str());
        else
            std::printf("(%s)\n", FourCCText(result.descriptorType).c_str());
    }
    return 0;
}
