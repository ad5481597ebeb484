// The descriptor layer: codes, lists and records, coercions, dispatch with its reply and the
// missed-keyword attribute, and resolution of specifiers through accessors.
#include "compatAEStream.h"
#include "compatAppleEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Builds descriptors by hand, passes them through the Apple event calls and checks both the status
// and the descriptor left behind. Small helpers make number and text descriptors and read their
// bytes back, while callbacks such as Echo and ElementAccessor play the application's part.
// Handlers, coercions and accessors are installed in shared tables, so the fixture resets these
// before and after its tests. The resolution tests install accessors first, then resolve
// specifiers to tokens that hold plain element numbers. The last test turns an event into flat
// bytes and back, then feeds UnflattenDesc broken input.
AEDesc Long(std::int32_t value)
{
    AEDesc desc;
    AECreateDesc(typeSInt32, &value, 4, &desc);
    return desc;
}

AEDesc Text(const std::string& text)
{
    AEDesc desc;
    AECreateDesc(typeChar, text.data(), Size(text.size()), &desc);
    return desc;
}

// Copies by length, so zero bytes inside numbers and UTF-16 text survive the comparison.
std::string Bytes(const AEDesc& desc) { return std::string(desc.data.begin(), desc.data.end()); }

class AppleEventsTest : public ::testing::Test {
protected:
    void SetUp() override { compat::ResetAppleEventTablesForTesting(); }
    void TearDown() override { compat::ResetAppleEventTablesForTesting(); }
};

TEST_F(AppleEventsTest, CodesCompareAsBigEndianNumbers)
{
    EXPECT_EQ(FourCC("abcd"), 0x61626364u);
    // 'A' is 0x41 and 'a' is 0x61, so the high byte alone decides the order.
    EXPECT_LT(FourCC("ABCD"), FourCC("abcd")) << "case matters";
    EXPECT_EQ(FourCCText(FourCC("ID  ")), "ID  ");
}

TEST_F(AppleEventsTest, ListsAndRecords)
{
    AEDescList list;
    ASSERT_EQ(AECreateList(nullptr, 0, false, &list), noErr);
    AEDesc one = Long(1), two = Long(2);
    // Index 0 appends, so the list becomes 1, 2. Index 5 is refused below, and the count of 2
    // shows that nothing was added.
    EXPECT_EQ(AEPutDesc(&list, 0, &one), noErr);
    EXPECT_EQ(AEPutDesc(&list, 0, &two), noErr);
    EXPECT_EQ(AEPutDesc(&list, 5, &two), errAEIllegalIndex);
    long count = 0;
    ASSERT_EQ(AECountItems(&list, &count), noErr);
    EXPECT_EQ(count, 2);
    std::int16_t value = 0;
    // The item was stored as four bytes and is asked for as two, so the getter coerces before it
    // fills the buffer. The null arguments are results this caller does not want.
    EXPECT_EQ(AEGetNthPtr(&list, 2, typeSInt16, nullptr, nullptr, &value, 2, nullptr), noErr);
    EXPECT_EQ(value, 2);
    AEDesc out;
    EXPECT_EQ(AEGetNthDesc(&list, 3, typeWildCard, nullptr, &out), errAEIllegalIndex);
    // A keyed read of a plain list is a type error, not a missing key; the record below gives
    // errAEDescNotFound for that.
    EXPECT_EQ(AEGetKeyDesc(&list, FourCC("abcd"), typeWildCard, &out), errAEWrongDataType);

    AERecord record;
    AECreateList(nullptr, 0, true, &record);
    AEDesc text = Text("x");
    EXPECT_EQ(AEPutKeyDesc(&record, FourCC("ktxt"), &text), noErr);
    EXPECT_EQ(AEGetKeyDesc(&record, FourCC("ktxt"), typeChar, &out), noErr);
    EXPECT_EQ(Bytes(out), "x");
    EXPECT_EQ(AEGetKeyDesc(&record, FourCC("psct"), typeWildCard, &out), errAEDescNotFound);
    // out still held "x" from the read before, so this shows that a failed read resets the result
    // to a null descriptor.
    EXPECT_EQ(out.descriptorType, typeNull);
}

// One row of the coercion table. When status is an error, bytes is ignored and the result must be
// a null descriptor instead.
struct CoercionCase {
    const char* name;
    AEDesc from;
    DescType to;
    OSErr status;
    std::string bytes;  // the expected data, when the status is 0
};

TEST_F(AppleEventsTest, BuiltInCoercions)
{
    const std::int16_t seven = 7;
    const double half = 0.5;
    const OSType code = FourCC("abcd");
    AEDesc shortSeven, doubleHalf, enumCode, ut16Empty;
    AECreateDesc(typeSInt16, &seven, 2, &shortSeven);
    AECreateDesc(typeIEEE64BitFloatingPoint, &half, 8, &doubleHalf);
    AECreateDesc(typeEnumerated, &code, 4, &enumCode);
    AECreateDesc(typeUTF16ExternalRepresentation, nullptr, 0, &ut16Empty);
    // Numbers are held in the host's byte order, so the expected bytes are taken from a real
    // integer. UTF-16 text without a mark is big-endian on any host.
    auto longBytes = [](std::int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // The failing rows mark the limits: 40000 is above 32767, the largest short; 0.5 is not
    // rounded; "4x" must be a number to its end, though blanks around 42 are accepted; "\xC3" is a
    // UTF-8 lead byte without its second byte. The UTF-16 row passes its length of 4, because its
    // first byte is zero and would end a plain C string.
    const CoercionCase cases[] = {
        {"short to long", shortSeven, typeSInt32, noErr, longBytes(7)},
        {"short to text", shortSeven, typeChar, noErr, "7"},
        {"text to long", Text(" 42 "), typeSInt32, noErr, longBytes(42)},
        {"text not a number", Text("4x"), typeSInt32, errAECoercionFail, ""},
        {"fraction to long", doubleHalf, typeSInt32, errAECoercionFail, ""},
        {"long beyond short", Long(40000), typeSInt16, errAECoercionFail, ""},
        {"enum to type", enumCode, typeType, noErr, std::string(reinterpret_cast<const char*>(&code), 4)},
        {"enum to text", enumCode, typeChar, noErr, "abcd"},
        {"text to ut16 big-endian", Text("A\xC3\xA9"), typeUTF16ExternalRepresentation, noErr,
         std::string("\x00\x41\x00\xE9", 4)},
        {"empty ut16 to text", ut16Empty, typeChar, noErr, ""},
        {"bad UTF-8 to ut16", Text("\xC3"), typeUTF16ExternalRepresentation, errAECoercionFail, ""},
        {"same type copies", Text("s"), typeChar, noErr, "s"},
        {"anything to wild card", Text("s"), typeWildCard, noErr, "s"},
        {"text to a record", Text("s"), FourCC("tTXT"), errAECoercionFail, ""},
    };
    for (const auto& c : cases) {
        AEDesc out;
        EXPECT_EQ(AECoerceDesc(&c.from, c.to, &out), c.status) << c.name;
        if (c.status == noErr) {
            // A wild card asks for no type in particular, so the copy keeps the type of its
            // source.
            EXPECT_EQ(out.descriptorType, c.to == typeWildCard ? c.from.descriptorType : c.to) << c.name;
            EXPECT_EQ(Bytes(out), c.bytes) << c.name;
        } else {
            EXPECT_EQ(out.descriptorType, typeNull) << c.name;
        }
    }
    // A UTF-16 text with a little-endian byte-order mark.
    AEDesc marked;
    // FF FE announces little-endian, so 41 00 reads as U+0041. The mark itself must not reach the
    // text, which is "A" alone.
    AECreateDesc(typeUTF16ExternalRepresentation, "\xFF\xFE\x41\x00", 4, &marked);
    AEDesc out;
    EXPECT_EQ(AECoerceDesc(&marked, typeChar, &out), noErr);
    EXPECT_EQ(Bytes(out), "A");
    // Records change their type through 'reco'; a one-item list gives its item.
    AERecord record;
    AECreateList(nullptr, 0, true, &record);
    // The same target type failed for plain text in the table; a record may take it and stays a
    // record.
    EXPECT_EQ(AECoerceDesc(&record, FourCC("tTXT"), &out), noErr);
    EXPECT_TRUE(out.IsRecord());
    EXPECT_EQ(out.descriptorType, FourCC("tTXT"));
    AEDescList list;
    AECreateList(nullptr, 0, false, &list);
    AEPutDesc(&list, 0, &shortSeven);
    // The item is coerced in turn: the list gives its short 7, which then becomes a four-byte 7.
    EXPECT_EQ(AECoerceDesc(&list, typeSInt32, &out), noErr);
    EXPECT_EQ(Bytes(out), longBytes(7));
}

// Doubles the text, "CC" to "CCCC", and takes the result type from refcon instead of the type
// argument, so a correct result also proves that refcon arrives unchanged.
OSErr Doubler(const AEDesc* from, DescType, SRefCon refcon, AEDesc* result)
{
    std::string text(from->data.begin(), from->data.end());
    text += text;
    return AECreateDesc(DescType(refcon), text.data(), Size(text.size()), result);
}

TEST_F(AppleEventsTest, InstalledCoercionComesFirst)
{
    // The cast is needed because one handler type stands for two signatures. The true after the
    // refcon says that the handler takes a descriptor and not a raw pointer, and must agree with
    // Doubler's parameters.
    ASSERT_EQ(AEInstallCoercionHandler(typeChar, FourCC("Smls"), reinterpret_cast<AECoercionHandlerUPP>(&Doubler),
                                       SRefCon(FourCC("Smls")), true, false),
              noErr);
    AEDesc text = Text("CC"), out;
    ASSERT_EQ(AECoerceDesc(&text, FourCC("Smls"), &out), noErr);
    EXPECT_EQ(Bytes(out), "CCCC");
}

// Returns the direct parameter, unless the event holds a parameter that was not read. The direct
// parameter has to be read before the missed-keyword attribute is asked for, or it would itself
// count as missed.
OSErr Echo(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    AEDesc value;
    if (OSErr err = AEGetParamDesc(event, keyDirectObject, typeChar, &value))
        return err;
    AEDesc missed;
    if (AEGetAttributeDesc(event, keyMissedKeywordAttr, typeWildCard, &missed) == noErr)
        return errAEEventNotHandled;
    // The reply is a null descriptor when the client wants none, and then there is nothing to put
    // a parameter into.
    if (reply->descriptorType != typeNull)
        AEPutParamDesc(reply, keyDirectObject, &value);
    return noErr;
}

TEST_F(AppleEventsTest, DispatchRunsTheHandlerAndFillsTheReply)
{
    ASSERT_EQ(AEInstallEventHandler(FourCC("test"), FourCC("echo"), &Echo, 0, false), noErr);
    AppleEvent event, reply;
    AECreateAppleEvent(FourCC("test"), FourCC("echo"), nullptr, 0, 0, &event);
    AEDesc text = Text("hello");
    AEPutParamDesc(&event, keyDirectObject, &text);
    ASSERT_EQ(compat::DispatchAppleEvent(event, &reply), noErr);
    AEDesc answer;
    ASSERT_EQ(AEGetParamDesc(&reply, keyDirectObject, typeChar, &answer), noErr);
    EXPECT_EQ(Bytes(answer), "hello");

    // A parameter the handler did not read shows in the missed-keyword attribute.
    AEPutParamDesc(&event, FourCC("xtra"), &text);
    // Echo reads the direct parameter, finds "xtra" unread and gives up. The status comes back
    // twice: as the result of the dispatch and, for the client, as keyErrorNumber in the reply.
    EXPECT_EQ(compat::DispatchAppleEvent(event, &reply), errAEEventNotHandled);
    std::int16_t code = 0;
    EXPECT_EQ(AEGetParamPtr(&reply, keyErrorNumber, typeSInt16, nullptr, &code, 2, nullptr), noErr);
    EXPECT_EQ(code, errAEEventNotHandled);

    // No reply is made for a client that asked for none; an unknown event is not handled.
    AppleEvent quiet;
    AECreateAppleEvent(FourCC("test"), FourCC("echo"), nullptr, 0, 0, &quiet);
    AEPutParamDesc(&quiet, keyDirectObject, &text);
    const std::int32_t noReply = kAENoReply;
    // The wish for no reply travels as an attribute of the event. The reply variable still holds
    // the error reply from before, so the null type below shows that dispatch cleared it.
    AEPutAttributePtr(&quiet, keyInteractLevelAttr, typeSInt32, &noReply, 4);
    EXPECT_EQ(compat::DispatchAppleEvent(quiet, &reply), noErr);
    EXPECT_EQ(reply.descriptorType, typeNull);
    AppleEvent other;
    AECreateAppleEvent(FourCC("test"), FourCC("none"), nullptr, 0, 0, &other);
    EXPECT_EQ(compat::DispatchAppleEvent(other, &reply), errAEEventNotHandled);
    // A descriptor that is no event gets its own status, distinct from an event without a handler.
    EXPECT_EQ(compat::DispatchAppleEvent(text, &reply), errAENotAppleEvent);
}

// A container 'Cont' holding elements 'Elem' 1 to 5 whose 'pnam' is "e<n>".
OSErr ElementAccessor(DescType desired, const AEDesc*, DescType, DescType form, const AEDesc* key, AEDesc* token,
                      SRefCon)
{
    if (form == formPropertyID) {
        return errAEBadKeyForm;
    }
    // Tests and ranges are refused here, yet they resolve below, because AEResolve works them out
    // from single positions and the callbacks.
    if (form != formAbsolutePosition)
        return errAEBadKeyForm;
    std::int32_t index = 0;
    AEDesc asLong;
    if (OSErr err = AECoerceDesc(key, typeSInt32, &asLong))
        return err;
    std::memcpy(&index, asLong.data.data(), 4);
    // Negative positions fail here as well, so -1 must have been turned into 5 by AEResolve, with
    // the help of CountElements, before this accessor is called.
    if (index < 1 || index > 5)
        return errAENoSuchObject;
    // The token has the desired class as its type and the element number as its four bytes.
    // PropertyOfElement and Indices rely on exactly this layout.
    return AECreateDesc(desired, &index, 4, token);
}
// Reads the element number from the container's token and builds the name, so token 4 gives "e4".
// The key is ignored: whichever property is asked for, the name is the answer.
OSErr PropertyOfElement(DescType, const AEDesc* container, DescType, DescType form, const AEDesc* key, AEDesc* token,
                        SRefCon)
{
    if (form != formPropertyID)
        return errAEBadKeyForm;
    std::int32_t index = 0;
    std::memcpy(&index, container->data.data(), 4);
    std::string name = "e" + std::to_string(index);
    (void)key;
    return AECreateDesc(typeChar, name.data(), Size(name.size()), token);
}
// The count must agree with the upper bound in ElementAccessor, since last, middle and negative
// positions are worked out from it.
OSErr CountElements(DescType, DescType, const AEDesc*, long* count)
{
    *count = 5;
    return noErr;
}
// Compares bytes for equality and ignores the descriptor types. Other operators return an error,
// which a test below expects to come out of AEResolve unchanged.
OSErr CompareText(DescType op, const AEDesc* object, const AEDesc* value, bool* result)
{
    if (op != kAEEquals)
        return errAEEventNotHandled;
    *result = object->data == value->data;
    return noErr;
}

// Names an element of the application itself, which a null container stands for. The true lets
// CreateObjSpecifier dispose of its inputs; key is passed by value, so the caller's descriptor is
// untouched.
AEDesc ElementSpecifier(DescType form, AEDesc key)
{
    AEDesc container, specifier;
    AEInitializeDesc(&container);
    CreateObjSpecifier(FourCC("Elem"), &container, form, &key, true, &specifier);
    return specifier;
}

OSErr Resolve(const AEDesc& specifier, short flags, AEDesc* token) { return AEResolve(&specifier, flags, token); }

// Accepts one token or a list of tokens, so a single match and several are checked in the same
// way.
std::vector<std::int32_t> Indices(const AEDesc& token)
{
    std::vector<std::int32_t> out;
    auto add = [&](const AEDesc& one) {
        std::int32_t index = 0;
        std::memcpy(&index, one.data.data(), 4);
        out.push_back(index);
    };
    if (token.IsList())
        for (const auto& item : token.items)
            add(item.desc);
    else
        add(token);
    return out;
}

TEST_F(AppleEventsTest, ResolutionByIndexOrdinalTestAndRange)
{
    // Accessors are found by wanted class and container type. Elements come from the null
    // container; properties come from a token of type "Elem", which is the type ElementAccessor
    // gives its tokens.
    AEInstallObjectAccessor(FourCC("Elem"), typeNull, &ElementAccessor, 0, false);
    AEInstallObjectAccessor(FourCC("prop"), FourCC("Elem"), &PropertyOfElement, 0, false);
    AESetObjectCallbacks(&CompareText, &CountElements);

    AEDesc token;
    ASSERT_EQ(Resolve(ElementSpecifier(formAbsolutePosition, Long(2)), 0, &token), noErr);
    EXPECT_EQ(Indices(token), std::vector<std::int32_t>{2});
    ASSERT_EQ(Resolve(ElementSpecifier(formAbsolutePosition, Long(-1)), 0, &token), noErr);
    EXPECT_EQ(Indices(token), std::vector<std::int32_t>{5}) << "-1 is the last";
    EXPECT_EQ(Resolve(ElementSpecifier(formAbsolutePosition, Long(9)), 0, &token), errAENoSuchObject);
    EXPECT_EQ(token.descriptorType, typeNull);

    // With five elements the middle one is the third. kAEAll gives a list of tokens where the
    // others give one element.
    const struct {
        OSType ordinal;
        std::vector<std::int32_t> indices;
    } ordinals[] = {{kAEFirst, {1}}, {kAEMiddle, {3}}, {kAELast, {5}}, {kAEAll, {1, 2, 3, 4, 5}}};
    for (const auto& o : ordinals) {
        AEDesc key;
        AECreateDesc(typeAbsoluteOrdinal, &o.ordinal, 4, &key);
        ASSERT_EQ(Resolve(ElementSpecifier(formAbsolutePosition, key), 0, &token), noErr);
        EXPECT_EQ(Indices(token), o.indices) << FourCCText(o.ordinal);
    }

    // Elements whose name is "e4".
    AEDesc examined, nameKey, nameSpec, clause;
    // Stands for the element under test. AEResolve puts each candidate in its place, so nameSpec
    // means "the name of this one".
    AECreateDesc(typeObjectBeingExamined, nullptr, 0, &examined);
    const OSType pnam = FourCC("pnam");
    AECreateDesc(typeType, &pnam, 4, &nameKey);
    CreateObjSpecifier(FourCC("prop"), &examined, formPropertyID, &nameKey, true, &nameSpec);
    AEDesc value = Text("e4");
    // For element 4, PropertyOfElement gives "e4" and CompareText finds it equal; the other four
    // names differ. The false keeps nameSpec and value alive, because the kAEContains clause uses
    // them again.
    CreateCompDescriptor(kAEEquals, &nameSpec, &value, false, &clause);
    ASSERT_EQ(Resolve(ElementSpecifier(formTest, clause), 0, &token), noErr);
    EXPECT_EQ(Indices(token), std::vector<std::int32_t>{4});
    // Not "e4".
    AEDescList terms;
    AECreateList(nullptr, 0, false, &terms);
    AEPutDesc(&terms, 0, &clause);
    AEDesc notClause;
    // Logical operators take their terms as a list, even kAENOT with its single term.
    CreateLogicalDescriptor(&terms, kAENOT, false, &notClause);
    ASSERT_EQ(Resolve(ElementSpecifier(formTest, notClause), 0, &token), noErr);
    EXPECT_EQ(Indices(token), (std::vector<std::int32_t>{1, 2, 3, 5}));
    AEDesc other;
    CreateCompDescriptor(kAEContains, &nameSpec, &value, false, &other);
    EXPECT_EQ(Resolve(ElementSpecifier(formTest, other), 0, &token), errAEEventNotHandled);

    // Elements 4 through 2.
    AEDesc current, start, stop, range;
    // Stands for the container in which the range is taken, so both ends are positions among the
    // same elements.
    AECreateDesc(typeCurrentContainer, nullptr, 0, &current);
    AEDesc four = Long(4), two = Long(2);
    CreateObjSpecifier(FourCC("Elem"), &current, formAbsolutePosition, &four, false, &start);
    CreateObjSpecifier(FourCC("Elem"), &current, formAbsolutePosition, &two, false, &stop);
    CreateRangeDescriptor(&start, &stop, false, &range);
    // The ends are given as 4 and 2, and the result still runs upwards from the lower one.
    ASSERT_EQ(Resolve(ElementSpecifier(formRange, range), 0, &token), noErr);
    EXPECT_EQ(Indices(token), (std::vector<std::int32_t>{2, 3, 4}));
}

TEST_F(AppleEventsTest, MalformedSpecifiersAreRefused)
{
    AEInstallObjectAccessor(FourCC("Elem"), typeNull, &ElementAccessor, 0, false);
    AEDesc token;
    AEDesc text = Text("x");
    EXPECT_EQ(AEResolve(&text, 0, &token), errAENotAnObjSpec);
    AEDesc specifier = ElementSpecifier(formAbsolutePosition, Long(1));
    // A specifier is a record, so its fields can be removed by index like the items of a list.
    AEDeleteItem(&specifier, 1);  // no desired class
    EXPECT_EQ(AEResolve(&specifier, 0, &token), errAENotAnObjSpec);
    AEDesc noAccessor, container;
    AEInitializeDesc(&container);
    AEDesc key = Long(1);
    // This specifier is well formed but no accessor serves its class, which is a different error
    // from a malformed one.
    CreateObjSpecifier(FourCC("Zzzz"), &container, formAbsolutePosition, &key, false, &noAccessor);
    EXPECT_EQ(AEResolve(&noAccessor, 0, &token), errAEAccessorNotFound);
    // A chain of containers deeper than the bound.
    AEDesc deep = ElementSpecifier(formAbsolutePosition, Long(1));
    // Wraps the first specifier kAEMaxDepth + 2 times, giving kAEMaxDepth + 3 levels. No accessor
    // is installed for "Elem" inside "Elem", so errAECorruptData, and not errAEAccessorNotFound,
    // shows that the depth is checked first.
    for (int i = 0; i < kAEMaxDepth + 2; ++i) {
        AEDesc outer;
        AEDesc k = Long(1);
        CreateObjSpecifier(FourCC("Elem"), &deep, formAbsolutePosition, &k, false, &outer);
        deep = outer;
    }
    EXPECT_EQ(AEResolve(&deep, 0, &token), errAECorruptData);
}

}  // namespace

namespace {

TEST(AEStreamTest, FlatFormReadsBackAndRefusesMalformedInput)
{
    AppleEvent event;
    AECreateAppleEvent(FourCC("core"), FourCC("getd"), nullptr, 0, 0, &event);
    AEDesc container, key = Long(3), specifier;
    AEInitializeDesc(&container);
    CreateObjSpecifier(FourCC("Atom"), &container, formAbsolutePosition, &key, false, &specifier);
    AEPutParamDesc(&event, keyDirectObject, &specifier);
    const std::string flat = compat::FlattenDesc(event);
    AEDesc back;
    ASSERT_EQ(compat::UnflattenDesc(flat.data(), flat.size(), &back), noErr);
    // Flattening the copy again compares the whole tree at once, nested specifier included,
    // without walking it.
    EXPECT_EQ(compat::FlattenDesc(back), flat);
    AEDesc param;
    ASSERT_EQ(AEGetParamDesc(&back, keyDirectObject, typeWildCard, &param), noErr);
    EXPECT_EQ(param.descriptorType, typeObjectSpecifier);

    // Builds the input from numbers so that zero bytes are kept; a string made from a plain
    // literal would stop at the first one.
    auto bytes = [](std::initializer_list<int> values) {
        std::string s;
        for (int v : values)
            s.push_back(char(v));
        return s;
    };
    // The handmade rows start with a kind byte, a four-byte type and a big-endian length or count.
    // The length row claims 5 bytes and has 1; the count row claims 0x7FFFFFFF items and has none.
    // Each item is led by a four-byte keyword, which must be zero in a plain list, so "keys" is
    // refused there.
    const struct {
        const char* name;
        std::string input;
    } malformed[] = {
        {"empty", ""},
        {"truncated", flat.substr(0, flat.size() - 1)},
        {"trailing byte", flat + "x"},
        {"unknown kind", bytes({9, 'T', 'E', 'X', 'T', 0, 0, 0, 0})},
        {"length beyond the data", bytes({0, 'T', 'E', 'X', 'T', 0, 0, 0, 5, 'a'})},
        {"count beyond the data", bytes({1, 'l', 'i', 's', 't', 0x7F, 0xFF, 0xFF, 0xFF})},
        {"list with keywords",
         bytes({1, 'l', 'i', 's', 't', 0, 0, 0, 1, 'k', 'e', 'y', 's', 0, 'T', 'E', 'X', 'T', 0, 0, 0, 0})},
        {"event of another type", bytes({3, 'r', 'e', 'c', 'o', 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& row : malformed) {
        AEDesc out;
        EXPECT_EQ(compat::UnflattenDesc(row.input.data(), row.input.size(), &out), errAECorruptData) << row.name;
        EXPECT_EQ(out.descriptorType, typeNull) << row.name;
    }
    // Lists nested beyond the bound.
    std::string deep;
    // Adds kAEMaxDepth + 2 lists of 13 bytes: a nine-byte header with a count of 1, then the zero
    // keyword of its item, which is the next list.
    for (int i = 0; i <= kAEMaxDepth + 1; ++i)
        deep += bytes({1, 'l', 'i', 's', 't', 0, 0, 0, 1, 0, 0, 0, 0});
    // The innermost item completes the input, so the nesting is the only reason left to refuse it.
    deep += bytes({0, 'n', 'u', 'l', 'l', 0, 0, 0, 0});
    AEDesc out;
    EXPECT_EQ(compat::UnflattenDesc(deep.data(), deep.size(), &out), errAECorruptData);
}

}  // namespace
