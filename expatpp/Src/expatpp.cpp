/*
 * Carries text into an expat parser and expat's events back out to virtual members. parseString,
 * parseFile and XML_Parse all pass their buffers through Feed; while expat works on a buffer it
 * calls ExpatCallbacks, which finds the object through the user data and runs the member.
 * parseString and parseFile start a new document and so reset first, whereas XML_Parse continues
 * the current one, and its caller must call ResetParser between documents. mUsed tells whether a
 * reset is needed, and a null mParser turns every feed into an error status.
 */
#include "expatpp.h"

#include <climits>
#include <cstring>
#include <utility>

// Expat calls plain functions; each of these forwards to the virtual member. An exception must
// not unwind through expat's C frames: it is kept, expat is stopped, and the parse call rethrows
// it once expat has returned. Events that expat still delivers after the stop are dropped.
struct ExpatCallbacks {
    // Runs one event on the object that SetupHandlers registered as user data. Only the first
    // exception is kept: once one is pending, later events return before reaching the member.
    template <class Call>
    static void Guard(void* userData, Call&& call)
    {
        auto* self = static_cast<expatpp*>(userData);
        if (self->mPendingException)
            return;
        try {
            call(self);
        } catch (...) {
            // XML_FALSE makes the stop final rather than a pause that can be resumed, so the
            // parser takes no more text until ResetParser has run.
            self->mPendingException = std::current_exception();
            ::XML_StopParser(self->mParser, XML_FALSE);
        }
    }

    static void StartElement(void* u, const XML_Char* name, const XML_Char** attributes)
    {
        Guard(u, [&](expatpp* p) { p->startElement(name, attributes); });
    }
    static void EndElement(void* u, const XML_Char* name)
    {
        Guard(u, [&](expatpp* p) { p->endElement(name); });
    }
    static void CharData(void* u, const XML_Char* text, int length)
    {
        Guard(u, [&](expatpp* p) { p->charData(text, length); });
    }
    static void ProcessingInstruction(void* u, const XML_Char* target, const XML_Char* data)
    {
        Guard(u, [&](expatpp* p) { p->processingInstruction(target, data); });
    }
    static void Default(void* u, const XML_Char* text, int length)
    {
        Guard(u, [&](expatpp* p) { p->defaultHandler(text, length); });
    }
    static int NotStandalone(void* u)
    {
        // Stays 0 when the member throws or the event is dropped, which tells expat to refuse the
        // document.
        int result = 0;
        Guard(u, [&](expatpp* p) { result = p->notStandaloneHandler(); });
        return result;
    }
    static void UnparsedEntityDecl(void* u, const XML_Char* entityName, const XML_Char* base, const XML_Char* systemId,
                                   const XML_Char* publicId, const XML_Char* notationName)
    {
        Guard(u, [&](expatpp* p) { p->unparsedEntityDecl(entityName, base, systemId, publicId, notationName); });
    }
    static void NotationDecl(void* u, const XML_Char* notationName, const XML_Char* base, const XML_Char* systemId,
                             const XML_Char* publicId)
    {
        Guard(u, [&](expatpp* p) { p->notationDecl(notationName, base, systemId, publicId); });
    }
    static void StartNamespace(void* u, const XML_Char* prefix, const XML_Char* uri)
    {
        Guard(u, [&](expatpp* p) { p->startNamespace(prefix, uri); });
    }
    static void EndNamespace(void* u, const XML_Char* prefix)
    {
        Guard(u, [&](expatpp* p) { p->endNamespace(prefix); });
    }
    static void AttlistDecl(void* u, const XML_Char* elementName, const XML_Char* attributeName,
                            const XML_Char* attributeType, const XML_Char* defaultValue, int isRequired)
    {
        Guard(u,
              [&](expatpp* p) { p->attlistDecl(elementName, attributeName, attributeType, defaultValue, isRequired); });
    }
    static void StartCdata(void* u)
    {
        Guard(u, [&](expatpp* p) { p->startCdataSection(); });
    }
    static void EndCdata(void* u)
    {
        Guard(u, [&](expatpp* p) { p->endCdataSection(); });
    }
    static void Comment(void* u, const XML_Char* data)
    {
        Guard(u, [&](expatpp* p) { p->comment(data); });
    }
    static void StartDoctype(void* u, const XML_Char* doctypeName, const XML_Char* systemId, const XML_Char* publicId,
                             int hasInternalSubset)
    {
        Guard(u, [&](expatpp* p) { p->startDoctypeDecl(doctypeName, systemId, publicId, hasInternalSubset); });
    }
    static void EndDoctype(void* u)
    {
        Guard(u, [&](expatpp* p) { p->endDoctypeDecl(); });
    }
    // Expat hands the model over to the callback, which has to free it. The free stands outside
    // Guard so that it also happens when the member throws or the event is dropped.
    static void ElementDecl(void* u, const XML_Char* name, XML_Content* model)
    {
        Guard(u, [&](expatpp* p) { p->elementDecl(name, model); });
        ::XML_FreeContentModel(static_cast<expatpp*>(u)->mParser, model);
    }
    static void EntityDecl(void* u, const XML_Char* entityName, int isParameterEntity, const XML_Char* value,
                           int valueLength, const XML_Char* base, const XML_Char* systemId, const XML_Char* publicId,
                           const XML_Char* notationName)
    {
        Guard(u, [&](expatpp* p) {
            p->entityDecl(entityName, isParameterEntity, value, valueLength, base, systemId, publicId, notationName);
        });
    }
    // The order shows in the events: for &e; the default handler gets the text first, then
    // skippedEntity gets the name. If the default handler throws, Guard drops the skippedEntity
    // call. A parameter entity is reported by name only.
    static void SkippedEntity(void* u, const XML_Char* entityName, int isParameterEntity)
    {
        // With a skipped-entity handler installed, expat reports an unexpanded reference only
        // here; the reference text goes to the default handler as well, as readers expect.
        if (!isParameterEntity)
            ::XML_DefaultCurrent(static_cast<expatpp*>(u)->mParser);
        Guard(u, [&](expatpp* p) { p->skippedEntity(entityName, isParameterEntity); });
    }
    static void XmlDecl(void* u, const XML_Char* version, const XML_Char* encoding, int standalone)
    {
        Guard(u, [&](expatpp* p) { p->xmlDecl(version, encoding, standalone); });
    }
};

// A virtual call made here reaches expatpp's own SetupHandlers, not an override, because the
// subclass part does not exist yet. An override first runs at the first effective ResetParser.
expatpp::expatpp(bool createParser)
{
    if (createParser) {
        // No encoding override (the document's declaration decides) and no namespace
        // processing, so the namespace events never occur.
        mParser = ::XML_ParserCreate(nullptr);
        // XML_ParserCreate gives null when memory runs out; the object then behaves like one built
        // with createParser false.
        if (mParser)
            SetupHandlers();
    }
}

expatpp::~expatpp()
{
    if (mParser)
        ::XML_ParserFree(mParser);
}

void expatpp::startElement(const XML_Char*, const XML_Char**) { }
void expatpp::endElement(const XML_Char*) { }
void expatpp::charData(const XML_Char*, int) { }
void expatpp::processingInstruction(const XML_Char*, const XML_Char*) { }
void expatpp::defaultHandler(const XML_Char*, int) { }
// With this default, a document such as one with <!DOCTYPE a SYSTEM "x.dtd"> and no
// standalone="yes" is refused. A reader that has to accept it must override this and return
// non-zero.
int expatpp::notStandaloneHandler() { return 0; }
void expatpp::unparsedEntityDecl(const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
}
void expatpp::notationDecl(const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) { }
void expatpp::startNamespace(const XML_Char*, const XML_Char*) { }
void expatpp::endNamespace(const XML_Char*) { }
void expatpp::attlistDecl(const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*, int) { }
void expatpp::endCdataSection() { }
void expatpp::endDoctypeDecl() { }
void expatpp::comment(const XML_Char*) { }
void expatpp::elementDecl(const XML_Char*, XML_Content*) { }
void expatpp::entityDecl(const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*, const XML_Char*,
                         const XML_Char*)
{
}
void expatpp::skippedEntity(const XML_Char*, int) { }
void expatpp::startCdataSection() { }
void expatpp::startDoctypeDecl(const XML_Char*, const XML_Char*, const XML_Char*, int) { }
void expatpp::xmlDecl(const XML_Char*, const XML_Char*, int) { }
void expatpp::CheckFinalStatus(int) { }

// Run at construction and again after each effective reset. An override has to call this version,
// or after a reset expat has neither the object pointer nor any callback and the events are lost.
void expatpp::SetupHandlers()
{
    if (!mParser)
        return;
    using C = ExpatCallbacks;
    ::XML_SetUserData(mParser, this);
    ::XML_SetElementHandler(mParser, &C::StartElement, &C::EndElement);
    ::XML_SetCharacterDataHandler(mParser, &C::CharData);
    ::XML_SetProcessingInstructionHandler(mParser, &C::ProcessingInstruction);
    // The non-expanding form: a reference to an entity of the internal subset reaches the
    // default handler as it stands instead of being expanded into content.
    ::XML_SetDefaultHandler(mParser, &C::Default);
    ::XML_SetUnparsedEntityDeclHandler(mParser, &C::UnparsedEntityDecl);
    ::XML_SetNotationDeclHandler(mParser, &C::NotationDecl);
    ::XML_SetNotStandaloneHandler(mParser, &C::NotStandalone);
    ::XML_SetNamespaceDeclHandler(mParser, &C::StartNamespace, &C::EndNamespace);
    ::XML_SetAttlistDeclHandler(mParser, &C::AttlistDecl);
    ::XML_SetCdataSectionHandler(mParser, &C::StartCdata, &C::EndCdata);
    ::XML_SetCommentHandler(mParser, &C::Comment);
    ::XML_SetDoctypeDeclHandler(mParser, &C::StartDoctype, &C::EndDoctype);
    ::XML_SetElementDeclHandler(mParser, &C::ElementDecl);
    ::XML_SetEntityDeclHandler(mParser, &C::EntityDecl);
    ::XML_SetSkippedEntityHandler(mParser, &C::SkippedEntity);
    ::XML_SetXmlDeclHandler(mParser, &C::XmlDecl);
    // No external-entity handler and no parameter-entity parsing: a document type definition
    // named by address is never fetched.
}

void expatpp::ResetParser()
{
    // A parser that has had no text is still as set up, so resetting it would only repeat work.
    if (!mUsed || !mParser)
        return;
    ::XML_ParserReset(mParser, nullptr);
    // Guard drops all events while an exception is pending, so one left over would silence the
    // next document.
    mPendingException = nullptr;
    SetupHandlers();
    mUsed = false;
}

void expatpp::ReleaseParser()
{
    if (mParser)
        ::XML_ParserFree(mParser);
    // Cleared so that the destructor does not free the parser a second time. Nothing in this class
    // makes a new one, so later feeds return the error status.
    mParser = nullptr;
}

void expatpp::RethrowPendingException()
{
    // The member is emptied before the throw, so the same exception is not thrown again by the
    // next parse call.
    if (mPendingException)
        std::rethrow_exception(std::exchange(mPendingException, nullptr));
}

// The one place where text enters expat. The leading :: on expat's functions is needed because the
// class has members of the same names, which would be found first.
int expatpp::Feed(const char* buffer, int length, bool isFinal)
{
    if (!mParser)
        return XML_STATUS_ERROR;
    // Set before the call, so that a parse that fails or throws still makes the next ResetParser
    // do its work.
    mUsed = true;
    const XML_Status status = ::XML_Parse(mParser, buffer, length, isFinal ? 1 : 0);
    // Comes before the return, so a handler's exception replaces the error status that the stop
    // produced; CheckFinalStatus is then not reached in the callers.
    RethrowPendingException();
    return status;
}

int expatpp::XML_Parse(const char* buffer, int length, bool isFinal)
{
    const int status = Feed(buffer, length, isFinal);
    if (isFinal && mParser)
        CheckFinalStatus(status);
    return status;
}

int expatpp::parseString(const char* text)
{
    ResetParser();
    if (!mParser)
        return XML_STATUS_ERROR;
    // A null text counts as an empty one: a single final buffer of length 0, which expat rejects
    // because it holds no element.
    std::size_t left = text ? std::strlen(text) : 0;
    // expat takes an int length: a text beyond that is fed in pieces, the last one final.
    int status;
    // With a 64-bit size_t, 3000000000 bytes go in as 2147483647 and then 852516353, and only the
    // second is final. The body runs at least once, so an empty text still gets its final buffer.
    do {
        const int piece = left > INT_MAX ? INT_MAX : static_cast<int>(left);
        left -= static_cast<std::size_t>(piece);
        status = Feed(text, piece, left == 0);
        text += piece;
    } while (status == XML_STATUS_OK && left > 0);
    // Called here because the loop uses Feed rather than XML_Parse. It runs once per text, also
    // when an earlier piece failed and the final one was never fed.
    CheckFinalStatus(status);
    return status;
}

int expatpp::parseFile(std::FILE* file)
{
    // Done before the null check, so a null file still discards the previous document.
    ResetParser();
    if (file == nullptr)
        return XML_STATUS_ERROR;
    std::fseek(file, 0, SEEK_SET);
    constexpr std::size_t kBlock = 1024;
    char buffer[kBlock];
    int status;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, kBlock, file);
        // A full block never counts as final, even if it ends the file. 1500 bytes give 1024 and a
        // final 476; 2048 give two full blocks and a final empty one.
        const bool isFinal = got < kBlock;
        status = XML_Parse(buffer, static_cast<int>(got), isFinal);
        // A failure in an earlier block ends the reading at once, and CheckFinalStatus has then
        // not been called, since XML_Parse calls it only for a final buffer.
        if (isFinal || status != XML_STATUS_OK)
            break;
    }
    return status;
}

// Without a parser the answer is the out-of-memory code, whether creation failed, was not asked
// for, or the parser has been released.
XML_Error expatpp::XML_GetErrorCode() const { return mParser ? ::XML_GetErrorCode(mParser) : XML_ERROR_NO_MEMORY; }

XML_Size expatpp::XML_GetCurrentLineNumber() const { return mParser ? ::XML_GetCurrentLineNumber(mParser) : 0; }
