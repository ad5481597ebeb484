#pragma once

#include <cstdio>
#include <exception>

#include <expat.h>

// One expat parser whose events arrive as virtual member functions: a reader is a subclass that
// overrides the events it cares about. Texts handed to the events are UTF-8.
//
// An exception thrown by an event handler stops expat and leaves the parse call that was feeding
// it (XML_Parse, parseString, parseFile); the parser is not meant to be used further after that.
class expatpp {
public:
    // With createParser false there is no expat parser until a subclass makes one.
    explicit expatpp(bool createParser = true);
    expatpp(const expatpp&) = delete;
    expatpp& operator=(const expatpp&) = delete;
    virtual ~expatpp();

    // Events; all do nothing by default. The attribute array holds name, value, name, value ...
    // and ends with a null name.
    virtual void startElement(const XML_Char* name, const XML_Char** attributes);
    virtual void endElement(const XML_Char* name);
    virtual void charData(const XML_Char* text, int length);
    virtual void processingInstruction(const XML_Char* target, const XML_Char* data);
    virtual void defaultHandler(const XML_Char* text, int length);
    // 0 makes expat stop a document that is not standalone with its "not standalone" error.
    virtual int notStandaloneHandler();
    virtual void unparsedEntityDecl(const XML_Char* entityName, const XML_Char* base, const XML_Char* systemId,
                                    const XML_Char* publicId, const XML_Char* notationName);
    virtual void notationDecl(const XML_Char* notationName, const XML_Char* base, const XML_Char* systemId,
                              const XML_Char* publicId);
    virtual void startNamespace(const XML_Char* prefix, const XML_Char* uri);
    virtual void endNamespace(const XML_Char* prefix);
    virtual void attlistDecl(const XML_Char* elementName, const XML_Char* attributeName, const XML_Char* attributeType,
                             const XML_Char* defaultValue, int isRequired);
    virtual void endCdataSection();
    virtual void endDoctypeDecl();
    virtual void comment(const XML_Char* data);
    // The model is expat's and is freed after the call.
    virtual void elementDecl(const XML_Char* name, XML_Content* model);
    virtual void entityDecl(const XML_Char* entityName, int isParameterEntity, const XML_Char* value, int valueLength,
                            const XML_Char* base, const XML_Char* systemId, const XML_Char* publicId,
                            const XML_Char* notationName);
    virtual void skippedEntity(const XML_Char* entityName, int isParameterEntity);
    virtual void startCdataSection();
    virtual void startDoctypeDecl(const XML_Char* doctypeName, const XML_Char* systemId, const XML_Char* publicId,
                                  int hasInternalSubset);
    virtual void xmlDecl(const XML_Char* version, const XML_Char* encoding, int standalone);

    // Reset, then the file from its start in blocks of 1024 bytes, the first shorter block being
    // the final one (a file whose length is a multiple of 1024 ends with an empty final block).
    // A null file gives 0; otherwise the status of the last block.
    virtual int parseFile(std::FILE* file);
    // Reset, then the whole text as one final buffer; CheckFinalStatus follows. The status.
    virtual int parseString(const char* text);
    virtual void ReleaseParser();
    // Only when text was fed since the last reset: resets expat and installs the handlers again.
    virtual void ResetParser();
    virtual void SetupHandlers();
    // Called with expat's status after each final buffer; does nothing by default.
    virtual void CheckFinalStatus(int status);

    // Feeds one buffer; after a final one calls CheckFinalStatus. Expat's status: 1 success,
    // 0 error (also when there is no expat parser).
    int XML_Parse(const char* buffer, int length, bool isFinal);
    XML_Error XML_GetErrorCode() const;
    XML_Size XML_GetCurrentLineNumber() const;

protected:
    XML_Parser mParser = nullptr;
    // Text was passed to the parser since the last reset.
    bool mUsed = false;

private:
    friend struct ExpatCallbacks;

    // Expat's status for the buffer, with a handler's exception rethrown.
    int Feed(const char* buffer, int length, bool isFinal);
    void RethrowPendingException();

    std::exception_ptr mPendingException;
};
