#pragma once
// The classes of the scripting object model and the tokens that resolved specifiers become. A
// token's descriptor type is its class; its data is the record below, which holds plain
// references valid only while the event that resolved it is handled.

#include "compatAppleEvents.h"

#include "CommandStash.h"

#include <cstdint>

class Document;
class ZVObject;
namespace compat {
class Window;
}

inline constexpr DescType cApplication = FourCC("capp");
inline constexpr DescType cDocument = FourCC("docu");
inline constexpr DescType cWindow = FourCC("cwin");
inline constexpr DescType cMenu = FourCC("cmnu");
inline constexpr DescType cMenuItem = FourCC("cmen");
inline constexpr DescType cCommand = FourCC("CmnD");
inline constexpr DescType cFile = FourCC("file");
inline constexpr DescType cSelection = FourCC("csel");
inline constexpr DescType cPicture = FourCC("CPic");
inline constexpr DescType cAtom = FourCC("Atom");
inline constexpr DescType cBond = FourCC("Bond");
inline constexpr DescType cArrow = FourCC("Arow");
inline constexpr DescType cCurve = FourCC("Curv");
inline constexpr DescType cCaption = FourCC("Capt");
inline constexpr DescType cObject = FourCC("Objt");
inline constexpr DescType cMolecule = FourCC("Mole");
inline constexpr DescType cAltGroup = FourCC("AltG");
inline constexpr DescType cConstraint = FourCC("Cntr");
inline constexpr DescType cFragment = FourCC("Frag");
inline constexpr DescType cGeometry = FourCC("Geom");
inline constexpr DescType cGroup = FourCC("Grup");
inline constexpr DescType cSpectrum = FourCC("Spec");
inline constexpr DescType cTable = FourCC("Tabl");
inline constexpr DescType cTLCPlate = FourCC("TLCp");
inline constexpr DescType cSequence = FourCC("Sequ");
inline constexpr DescType cCrossReference = FourCC("XRef");
inline constexpr DescType typeStructure = FourCC("ST2D");
inline constexpr DescType typePict = FourCC("PICT");

// The object itself rather than one of its properties.
inline constexpr OSType kSelfProperty = FourCC("****");
inline constexpr OSType pSelection = FourCC("sele");
inline constexpr OSType pName = FourCC("pnam");
inline constexpr OSType pClass = FourCC("pcls");
inline constexpr OSType pDefaultType = FourCC("deft");
inline constexpr OSType pBestType = FourCC("pbst");
inline constexpr OSType pBounds = FourCC("pbnd");
inline constexpr OSType pID = FourCC("ID  ");
inline constexpr OSType pVisible = FourCC("pvis");
inline constexpr OSType pIndex = FourCC("pidx");

// The program's status for a property that a class does not answer.
inline constexpr OSErr kPropertyNotAnswered = 730;

struct ApplicationTokenRecord {
    OSType property = kSelfProperty;
};
struct DocumentTokenRecord {
    OSType property = kSelfProperty;
    Document* document = nullptr;
};
struct SelectionTokenRecord {
    OSType property = kSelfProperty;
    Document* document = nullptr;
};
struct WindowTokenRecord {
    OSType property = kSelfProperty;
    compat::Window* window = nullptr;
};
struct CommandTokenRecord {
    OSType property = kSelfProperty;
    std::uint32_t command = 0;
};
struct ZVObjectTokenRecord {
    OSType property = kSelfProperty;
    Document* document = nullptr;
    ZVObject* object = nullptr;
};

// A token of the class holding the record.
template <class Record>
OSErr MakeToken(DescType tokenClass, const Record& record, AEDesc* token)
{
    return AECreateDesc(tokenClass, &record, sizeof record, token);
}
