// Reading and setting the properties of the application, documents and drawing objects.
#include "ScriptingReading.h"
#include "ScriptingSetting.h"
#include "ScriptingTestKit.h"

#include "CwPict.h"
#include "DocScale.h"
#include "Page.h"
#include "ZVPictDesc.h"
#include "ZvPreferenceService.h"
#include "compatHandles.h"

#include <gtest/gtest.h>

using namespace scriptkit;
using namespace testbed;

namespace {

AEDesc Read(const AEDesc& specifier, DescType type, OSErr* status = nullptr)
{
    AEDesc out;
    const OSErr err = GetObjectData(&specifier, type, &out);
    if (status)
        *status = err;
    else
        EXPECT_EQ(err, noErr);
    return out;
}

OSErr Set(const AEDesc& specifier, const AEDesc& value) { return SetObjectData(&specifier, &value); }

AEDesc Application() { return Null(); }

TEST(ObjectDataTest, DocumentProperties)
{
    ScriptingFixture fixture;
    OpenDocument document;
    document.SetDrawSetting(ZVXDatumID(2052), ZVVariant(0.12));
    document.SetDrawSetting(ZVXDatumID(2055), ZVVariant(std::int32_t(20)));
    document.page.GetScale()->scale = 15;  // 133.3 %

    EXPECT_EQ(Value<std::int16_t>(Read(Property(DocumentByID(document), FourCC("BdSp")), typeWildCard)), 12);
    EXPECT_EQ(Value<std::int16_t>(Read(Property(DocumentByID(document), FourCC("LinW")), typeWildCard)), 20);
    EXPECT_EQ(Value<std::int16_t>(Read(Property(DocumentByID(document), FourCC("Magn")), typeWildCard)), 133)
        << "the zoom is truncated, never rounded up";
    EXPECT_EQ(Bytes(Read(Property(DocumentByID(document), FourCC("LinW")), typeChar)), "20")
        << "the value converts to the type asked for";
    EXPECT_EQ(Value<std::int32_t>(Read(Property(DocumentByID(document), pID), typeWildCard)), document.GetRefCon());
    EXPECT_EQ(Value<OSType>(Read(Property(DocumentByID(document), pClass), typeWildCard)), cDocument);
    const AEDesc self = Read(DocumentByID(document), typeWildCard);
    EXPECT_EQ(self.descriptorType, typeObjectSpecifier) << "a document reads as its specifier by ID";

    OSErr status = noErr;
    Read(Property(DocumentByID(document), FourCC("Zzzz")), typeWildCard, &status);
    EXPECT_EQ(status, kPropertyNotAnswered);

    // Face bits as lists of styles on and off.
    AEDesc style;
    ASSERT_EQ(AECreateTextStyleDesc(1 | 96, &style), noErr);
    AEDesc on;
    ASSERT_EQ(AEGetKeyDesc(&style, FourCC("onst"), typeAEList, &on), noErr);
    ASSERT_EQ(on.items.size(), 2u);
    EXPECT_EQ(Value<OSType>(on.items[0].desc), FourCC("bold"));
    EXPECT_EQ(Value<OSType>(on.items[1].desc), FourCC("ForS"));

    // A plain value asked for a type is converted.
    AEDesc converted;
    ASSERT_EQ(TokenDescToData(Long(7), typeChar, &converted), noErr);
    EXPECT_EQ(Bytes(converted), "7");
}

TEST(ObjectDataTest, SettingDocumentSettingsChecksTheirRanges)
{
    ScriptingFixture fixture;
    OpenDocument document;
    document.SetDrawSetting(ZVXDatumID(2053), ZVVariant(std::int32_t(300)));  // bond length
    document.SetDrawSetting(ZVXDatumID(2055), ZVVariant(std::int32_t(20)));  // line width
    const struct {
        OSType property;
        std::int16_t value;
        OSErr status;
    } rows[] = {
        {FourCC("BdSp"), 12, noErr},   {FourCC("BdSp"), 0, 636},     {FourCC("BdSp"), 101, 636},
        {FourCC("BldW"), 19, 639},     {FourCC("BldW"), 20, noErr},  {FourCC("LinW"), 1440, 642},
        {FourCC("LinW"), 1439, noErr}, {FourCC("HshS"), 300, 641},   {FourCC("HshS"), 0, 641},
        {FourCC("HshS"), 299, noErr},  {FourCC("MrWd"), 300, 635},   {FourCC("MrWd"), 0, noErr},
        {FourCC("ChAn"), 180, 637},    {FourCC("ChAn"), 120, noErr}, {FourCC("FixL"), 79, 643},
        {FourCC("lbFS"), 19, 640},     {FourCC("Magn"), 0, 644},     {FourCC("Magn"), 1000, 644},
        {FourCC("CurT"), 0, 662},
    };
    for (const auto& row : rows) {
        const std::int32_t lineWidth = document.GetDrawSetting(ZVXDatumID(2055)).AsInt();
        const AEDesc value = Short(row.value);
        EXPECT_EQ(Set(Property(DocumentByID(document), row.property), value), row.status)
            << FourCCText(row.property) << " " << row.value;
        if (row.status != noErr && row.property == FourCC("LinW")) {
            EXPECT_EQ(document.GetDrawSetting(ZVXDatumID(2055)).AsInt(), lineWidth) << "a refusal changes nothing";
        }
    }
    EXPECT_DOUBLE_EQ(document.GetDrawSetting(ZVXDatumID(2052)).AsDouble(), 0.12);

    const AEDesc bad = Text("x");
    EXPECT_EQ(Set(Property(DocumentByID(document), FourCC("BdSp")), bad), errAECoercionFail);
    const AEDesc on = Bool(true);
    EXPECT_EQ(Set(Property(DocumentByID(document), FourCC("SAVE")), on), noErr);
    EXPECT_TRUE(document.GetSaveOnClose());
    EXPECT_EQ(Set(Property(DocumentByID(document), FourCC("lbFF")), on), errAENoSuchObject);
    EXPECT_EQ(Set(Property(DocumentByID(document), FourCC("imod")), on), errAENotModifiable);

    // Drawing objects refuse every property.
    auto* atom = Make<TestAtom>(document.page);
    document.page.AllObjects().Invalidate();
    EXPECT_EQ(Set(Property(Element(cAtom, DocumentByID(document), 1), typePict), on), errAENotModifiable);
    (void)atom;
}

TEST(ObjectDataTest, PictureDataOfAnEmbeddedPicture)
{
    ScriptingFixture fixture;
    OpenDocument document;
    auto* picture = new ZVPictDesc(&document.page);
    document.page.AddObject(picture, -1);
    auto* spectrum = Make<TestSpectrum>(document.page);
    document.page.AllObjects().Invalidate();

    // A legacy picture: its size, then its frame (top, left, bottom, right), big-endian.
    const std::string bytes("\x00\x0A\x00\x00\x00\x00\x00\x14\x00\x28", 10);
    AEDesc data;
    AECreateDesc(typePict, bytes.data(), Size(bytes.size()), &data);
    AEDesc token;
    MakeToken(cPicture, ZVObjectTokenRecord{typePict, &document, picture}, &token);
    ASSERT_EQ(SetTokenData(token, data), noErr);
    ASSERT_NE(picture->GetPicture(), nullptr);
    AEDesc read;
    ASSERT_EQ(TokenDescToData(token, typeWildCard, &read), noErr);
    EXPECT_EQ(Bytes(read), bytes) << "the picture's bytes read back as they were set";

    MakeToken(cPicture, ZVObjectTokenRecord{pName, &document, picture}, &token);
    EXPECT_EQ(SetTokenData(token, data), errAENotModifiable);
    MakeToken(cPicture, ZVObjectTokenRecord{typePict, &document, spectrum}, &token);
    EXPECT_EQ(SetTokenData(token, data), paramErr) << "a spectrum is no embedded picture";
}

TEST(ObjectDataTest, ApplicationPreferences)
{
    ScriptingFixture fixture;
    auto& preferences = *fixture.services.preferences;
    const AEDesc seven = Short(7), zero = Short(0), mono = Code(typeEnumerated, FourCC("Mono")),
                 other = Code(typeEnumerated, FourCC("Xxxx")), on = Short(1);
    EXPECT_EQ(Set(Property(Application(), FourCC("Tolr")), seven), noErr);
    EXPECT_EQ(preferences.GetPrefInteger("tolerance"), 7);
    EXPECT_EQ(Value<std::int16_t>(Read(Property(Application(), FourCC("Tolr")), typeWildCard)), 7);
    EXPECT_EQ(Set(Property(Application(), FourCC("Tolr")), zero), 638);
    EXPECT_EQ(Set(Property(Application(), FourCC("pTCl")), mono), noErr);
    EXPECT_EQ(preferences.GetPrefInteger("tiffColor"), 1);
    EXPECT_EQ(Value<OSType>(Read(Property(Application(), FourCC("pTCl")), typeWildCard)), FourCC("Mono"));
    EXPECT_EQ(Set(Property(Application(), FourCC("pTCl")), other), errAEWrongDataType);
    EXPECT_EQ(Set(Property(Application(), FourCC("pSrm")), on), noErr);
    EXPECT_TRUE(preferences.GetPrefBool("showRxnMap"));
    EXPECT_TRUE(preferences.GetPrefBool("showRxnMapViewOnly"));
    EXPECT_EQ(Read(Element(cApplication, Null(), 1), typeWildCard).descriptorType, typeObjectSpecifier);
}

}  // namespace
