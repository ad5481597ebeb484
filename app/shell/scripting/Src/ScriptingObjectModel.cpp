// Accessors, counting and comparison of the scripting object model.
#include "ScriptingObjectModel.h"

#include "AEHandler.h"
#include "ScriptingDescriptors.h"
#include "ScriptingReading.h"
#include "ScriptingTokens.h"

#include "AppGlobals.h"
#include "CwDocument.h"
#include "Document.h"
#include "DocumentWindows.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVPictDesc.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"
#include "compatWindows.h"

#include <algorithm>
#include <set>

namespace {

GreetingWindowTest sGreetingWindowTest = nullptr;

template <class Record>
Record ReadModelRecord(const AEDesc& token)
{
    Record record;
    return GetAEDescTypedData(record, token);
}

// The key as a 16-bit or 32-bit number, or as UTF-8 text.
OSErr KeyShort(const AEDesc& key, std::int16_t& value)
{
    return MyAECoerceDescPtr(key, typeSInt16, &value, 2, nullptr);
}
OSErr KeyLong(const AEDesc& key, std::int32_t& value) { return MyAECoerceDescPtr(key, typeSInt32, &value, 4, nullptr); }
OSErr KeyUnsigned(const AEDesc& key, std::uint32_t& value)
{
    return MyAECoerceDescPtr(key, typeUInt32, &value, 4, nullptr);
}

bool IsIDForm(DescType form) { return form == formUniqueID || form == FourCC("id  "); }

std::vector<ZVObject*> Ordered(const ZvSelection* selection)
{
    if (!selection)
        return {};
    const auto& objects = selection->RefreshCachedOrderedObjects();
    return std::vector<ZVObject*>(objects.begin(), objects.end());
}

std::vector<ZVObject*> MoleculeObjects(ZVObject* representative)
{
    auto* atom = dynamic_cast<ZVAtom*>(MoleculeAtom(representative));
    if (!atom)
        return {};
    ZVObjectSet<ZVAtom*> atoms;
    atoms.insert(atom);
    atom->GetAtomsInSameStructure(atoms, {}, {});
    std::set<ZVObject*, ZVless> ordered(atoms.begin(), atoms.end());
    for (ZVAtom* member : atoms)
        for (ZVBond* bond : member->GetBonds())
            if (bond && atoms.count(bond->GetAtom1()) && atoms.count(bond->GetAtom2()))
                ordered.insert(bond);
    return std::vector<ZVObject*>(ordered.begin(), ordered.end());
}

// The atoms of the structure holding the atom.
ZVObjectSet<ZVAtom*> StructureOf(ZVAtom* atom)
{
    ZVObjectSet<ZVAtom*> atoms;
    atoms.insert(atom);
    atom->GetAtomsInSameStructure(atoms, {}, {});
    return atoms;
}

ZVObject* OutermostRepresentative(ZVAtom* atom)
{
    if (ZVGroupLikeThing* group = atom->GetGroup(true))
        return group;
    return atom;
}

std::vector<Document*> DocumentsInWindowOrder()
{
    std::vector<Document*> documents;
    std::set<compat::Window*> seen;
    for (compat::Window* window = NextAEWindow(nullptr); window && seen.insert(window).second;
         window = NextAEWindow(window))
        if (Document* document = WindowToDocument(window))
            documents.push_back(document);
    return documents;
}

std::vector<compat::Window*> ScriptableWindows()
{
    std::vector<compat::Window*> windows;
    std::set<compat::Window*> seen;
    for (compat::Window* window = NextAEWindow(nullptr); window && seen.insert(window).second;
         window = NextAEWindow(window))
        windows.push_back(window);
    return windows;
}

bool IsGreeting(compat::Window* window) { return sGreetingWindowTest && sGreetingWindowTest(window); }

}  // namespace

void SetGreetingWindowTest(GreetingWindowTest test) { sGreetingWindowTest = test; }

bool IsGreetingWindow(compat::Window* window) { return IsGreeting(window); }

compat::Window* NextAEWindow(compat::Window* window)
{
    const auto windows = compat::GetWindowList();
    auto at = windows.begin();
    if (!window) {
        compat::Window* front = compat::FrontNonFloatingWindow();
        at = std::find(windows.begin(), windows.end(), front);
    } else {
        at = std::find(windows.begin(), windows.end(), window);
        if (at != windows.end())
            ++at;
    }
    for (; at != windows.end(); ++at)
        if ((*at)->IsVisible() && !(*at)->IsFloating() && !IsGreeting(*at))
            return *at;
    return nullptr;
}

ZVObject* MoleculeAtom(ZVObject* representative)
{
    if (!representative)
        return nullptr;
    if (dynamic_cast<ZVAtom*>(representative))
        return representative;
    auto* group = dynamic_cast<ZVGroupLikeThing*>(representative);
    if (!group)
        return nullptr;
    ZVObjectSet<ZVObject*> members;
    group->GetAllContainedObjects(members);
    std::set<ZVObject*, ZVless> ordered(members.begin(), members.end());
    for (ZVObject* member : ordered)
        if (dynamic_cast<ZVAtom*>(member))
            return member;
    return nullptr;
}

std::vector<ZVObject*> ContainerObjects(const AEDesc& token)
{
    switch (token.descriptorType) {
    case cDocument: {
        Document* document = ReadModelRecord<DocumentTokenRecord>(token).document;
        return document ? Ordered(document->AllObjects()) : std::vector<ZVObject*>{};
    }
    case cSelection: {
        Document* document = ReadModelRecord<SelectionTokenRecord>(token).document;
        return document ? Ordered(document->LassoedOnly()) : std::vector<ZVObject*>{};
    }
    case cMolecule:
        return MoleculeObjects(ReadModelRecord<ZVObjectTokenRecord>(token).object);
    default:
        return {};
    }
}

long CountMoleculesInDocument(const ZvSelection& selection)
{
    ZVObjectSet<ZVAtom*> remaining = selection.RefreshCachedAtoms();
    long rounds = 0;
    while (!remaining.empty()) {
        for (ZVAtom* atom : StructureOf(*remaining.begin()))
            remaining.erase(atom);
        ++rounds;
    }
    return rounds;
}

// ---- accessors ----

OSErr PropertyAccessor(DescType, const AEDesc* container, DescType containerClass, DescType keyForm,
                       const AEDesc* keyData, AEDesc* token, SRefCon)
{
    AEInitializeDesc(token);
    if (keyForm != formPropertyID)
        return 1;
    OSType property = 0;
    if (OSErr err = MyAECoerceDescPtr(*keyData, typeType, &property, 4, nullptr))
        return err;
    if (property == pSelection) {
        Document* document = nullptr;
        if (containerClass == cApplication || containerClass == typeNull)
            document = ZvServices::View()->FrontDocument();
        else if (containerClass == cDocument)
            document = ReadModelRecord<DocumentTokenRecord>(*container).document;
        else
            return errAENoSuchObject;
        return MakeToken(cSelection, SelectionTokenRecord{kSelfProperty, document}, token);
    }
    if (!container->data.empty() && !container->IsAggregate()) {
        if (OSErr err = AEDuplicateDesc(container, token))
            return err;
        if (token->data.size() < 4)
            return errAENoSuchObject;
        std::memcpy(token->data.data(), &property, 4);
        return noErr;
    }
    return MakeToken(cApplication, ApplicationTokenRecord{property}, token);
}

OSErr ApplicationFromNullAccessor(DescType, const AEDesc*, DescType, DescType, const AEDesc*, AEDesc* token, SRefCon)
{
    AEInitializeDesc(token);
    return MakeToken(cApplication, ApplicationTokenRecord{}, token);
}

OSErr DocFromNullAccessor(DescType, const AEDesc*, DescType, DescType keyForm, const AEDesc* keyData, AEDesc* token,
                          SRefCon)
{
    AEInitializeDesc(token);
    Document* found = nullptr;
    if (IsIDForm(keyForm)) {
        std::int32_t id = 0;
        if (OSErr err = KeyLong(*keyData, id))
            return err;
        for (Document* document : gDocumentList)
            if (document->GetRefCon() == id) {
                found = document;
                break;
            }
    } else if (keyForm == formAbsolutePosition) {
        std::int16_t index = 0;
        if (OSErr err = KeyShort(*keyData, index))
            return err;
        if (index < 1)
            return errAENoSuchObject;
        const auto documents = DocumentsInWindowOrder();
        if (std::size_t(index) <= documents.size())
            found = documents[std::size_t(index - 1)];
    } else if (keyForm == formName) {
        std::string name;
        if (OSErr err = TextDescToWideString(*keyData, name))
            return err;
        for (Document* document : gDocumentList)
            if (CwDocument::SGetUserVisibleTitle(document) == name) {
                found = document;
                break;
            }
    } else {
        return errAEBadKeyForm;
    }
    if (!found)
        return errAENoSuchObject;
    return MakeToken(cDocument, DocumentTokenRecord{kSelfProperty, found}, token);
}

OSErr WindowFromApplicationAccessor(DescType, const AEDesc*, DescType, DescType keyForm, const AEDesc* keyData,
                                    AEDesc* token, SRefCon)
{
    AEInitializeDesc(token);
    compat::Window* found = nullptr;
    if (keyForm == formAbsolutePosition) {
        std::int16_t index = 0;
        if (OSErr err = KeyShort(*keyData, index))
            return err;
        if (index < 1)
            return errAENoSuchObject;
        const auto windows = ScriptableWindows();
        if (std::size_t(index) <= windows.size())
            found = windows[std::size_t(index - 1)];
    } else if (keyForm == formName) {
        std::string name;
        if (OSErr err = TextDescToWideString(*keyData, name))
            return err;
        for (compat::Window* window : ScriptableWindows())
            if (window->Title() == name) {
                found = window;
                break;
            }
    } else {
        return errAEBadKeyForm;
    }
    if (!found)
        return errAENoSuchObject;
    return MakeToken(cWindow, WindowTokenRecord{kSelfProperty, found}, token);
}

OSErr CommandFromNullAccessor(DescType, const AEDesc*, DescType, DescType keyForm, const AEDesc* keyData, AEDesc* token,
                              SRefCon)
{
    AEInitializeDesc(token);
    CommandNumber command = 0;
    if (keyForm == formAbsolutePosition) {
        std::uint32_t index = 0;
        if (OSErr err = KeyUnsigned(*keyData, index))
            return err;
        if (index >= 1)
            command = CommandStash::Instance().GetNthCommand(long(index) - 1);
    } else if (keyForm == formName) {
        std::string name;
        if (OSErr err = TextDescToWideString(*keyData, name))
            return err;
        command = GetCommandForName(name);
    } else {
        return errAEBadKeyForm;
    }
    if (command == 0)
        return errAENoSuchObject;
    return MakeToken(cCommand, CommandTokenRecord{kSelfProperty, std::uint32_t(command)}, token);
}

OSErr PictureFromDocumentAccessor(DescType, const AEDesc* container, DescType, DescType keyForm, const AEDesc* keyData,
                                  AEDesc* token, SRefCon)
{
    AEInitializeDesc(token);
    Document* document = ReadModelRecord<DocumentTokenRecord>(*container).document;
    ZvAllObjects* all = document ? document->AllObjects() : nullptr;
    if (!all)
        return errAENoSuchObject;
    ZVObject* found = nullptr;
    if (IsIDForm(keyForm)) {
        std::int32_t id = 0;
        if (OSErr err = KeyLong(*keyData, id))
            return err;
        for (ZVObject* object : Ordered(all))
            if (object->GetID() == id && all->Contains(object)) {
                found = object;
                break;
            }
    } else if (keyForm == formAbsolutePosition) {
        std::uint32_t index = 0;
        if (OSErr err = KeyUnsigned(*keyData, index))
            return err;
        const auto& pictures = all->RefreshCachedPictures();
        if (index == 0 || index > pictures.size())
            return errAENoSuchObject;
        std::set<ZVObject*, ZVless> ordered(pictures.begin(), pictures.end());
        std::uint32_t seen = 0;
        for (ZVObject* picture : ordered)
            if (dynamic_cast<ZVPictDesc*>(picture) && ++seen == index) {
                found = picture;
                break;
            }
    } else {
        return errAEBadKeyForm;
    }
    if (!found)
        return errAENoSuchObject;
    return MakeToken(cPicture, ZVObjectTokenRecord{kSelfProperty, document, found}, token);
}

OSErr WindowFromDocumentAccessor(DescType, const AEDesc* container, DescType, DescType keyForm, const AEDesc* keyData,
                                 AEDesc* token, SRefCon)
{
    AEInitializeDesc(token);
    Document* document = ReadModelRecord<DocumentTokenRecord>(*container).document;
    if (!document)
        return errAENoSuchObject;
    if (keyForm == formAbsolutePosition) {
        std::int16_t index = 0;
        if (OSErr err = KeyShort(*keyData, index))
            return err;
        if (index != 1)
            return errAENoSuchObject;
    } else if (keyForm == formName) {
        std::string name;
        if (OSErr err = TextDescToWideString(*keyData, name))
            return err;
        if (name != CwDocument::SGetUserVisibleTitle(document))
            return errAENoSuchObject;
    } else {
        return errAEBadKeyForm;
    }
    compat::Window* window = document->GetWindow();
    if (!window)
        return errAENoSuchObject;
    return MakeToken(cWindow, WindowTokenRecord{kSelfProperty, window}, token);
}

OSErr ObjectFromDocumentAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass,
                                 DescType keyForm, const AEDesc* keyData, AEDesc* token, SRefCon)
{
    AEInitializeDesc(token);
    Document* document = StAEDesc::GetDocumentFromData(*container);
    if (containerClass == cMolecule && !MoleculeAtom(ReadModelRecord<ZVObjectTokenRecord>(*container).object))
        return errAENoSuchObject;
    if (!document || (containerClass != cDocument && containerClass != cSelection && containerClass != cMolecule))
        return errAENoSuchObject;
    ZVObject* found = nullptr;
    if (IsIDForm(keyForm)) {
        std::int32_t id = 0;
        if (OSErr err = KeyLong(*keyData, id))
            return err;
        // Any object of the document passes, whatever the container: the ID names it.
        ZvAllObjects* all = document->AllObjects();
        if (all)
            for (ZVObject* object : Ordered(all))
                if (object->GetID() == id) {
                    found = object;
                    break;
                }
        if (!found || !all->Contains(found))
            return errAENoSuchObject;
        if (OSTypeFactory::GetAEHandler(found)->AEClass() != desiredClass)
            return errAENoSuchObject;
    } else if (keyForm == formAbsolutePosition) {
        std::int32_t index = 0;
        if (OSErr err = KeyLong(*keyData, index))
            return err;
        if (index <= 0)
            return errAENoSuchObject;
        const auto objects = ContainerObjects(*container);
        std::int32_t counted = 0;
        if (desiredClass == cMolecule) {
            std::vector<ZVAtom*> remaining;
            for (ZVObject* object : objects)
                if (auto* atom = dynamic_cast<ZVAtom*>(object))
                    remaining.push_back(atom);
            while (!remaining.empty()) {
                ZVAtom* first = remaining.front();
                if (++counted == index) {
                    found = OutermostRepresentative(first);
                    break;
                }
                const auto structure = StructureOf(first);
                remaining.erase(std::remove_if(remaining.begin(), remaining.end(),
                                               [&](ZVAtom* atom) { return structure.count(atom) != 0; }),
                                remaining.end());
            }
        } else {
            for (ZVObject* object : objects)
                if (OSTypeFactory::GetAEHandler(object)->AEClass() == desiredClass && ++counted == index) {
                    found = object;
                    break;
                }
        }
        if (!found)
            return errAENoSuchObject;
    } else {
        return errAEBadKeyForm;
    }
    return MakeToken(desiredClass, ZVObjectTokenRecord{kSelfProperty, document, found}, token);
}

// ---- counting and comparing ----

OSErr MyCountProc(DescType desiredClass, DescType containerClass, const AEDesc* containerToken, long* count)
{
    *count = -1;
    Document* document = nullptr;
    if (containerClass == cDocument)
        document = ReadModelRecord<DocumentTokenRecord>(*containerToken).document;
    else if (containerClass == cSelection)
        document = ReadModelRecord<SelectionTokenRecord>(*containerToken).document;
    Page* page = document ? document->GetMainPage() : nullptr;
    const bool inDocument = containerClass == cDocument || containerClass == cSelection;
    const ZvSelection* selection = nullptr;
    if (page)
        selection = containerClass == cSelection ? static_cast<const ZvSelection*>(&page->LassoedOnly())
                                                 : static_cast<const ZvSelection*>(&page->AllObjects());
    switch (desiredClass) {
    case cArrow:
    case cAtom:
    case cBond:
    case cCaption:
    case cCurve:
    case cPicture:
    case cMolecule:
    case cObject:
        if (!inDocument || !selection)
            break;
        if (desiredClass == cArrow)
            *count = long(selection->RefreshCachedArrows().size());
        else if (desiredClass == cAtom)
            *count = long(selection->RefreshCachedAtoms().size());
        else if (desiredClass == cBond)
            *count = long(selection->RefreshCachedBonds().size());
        else if (desiredClass == cCaption)
            *count = long(selection->RefreshCachedTitles().size());
        else if (desiredClass == cCurve)
            *count = long(selection->RefreshCachedSplines().size());
        else if (desiredClass == cPicture)
            *count = long(selection->RefreshCachedPictures().size());
        else if (desiredClass == cMolecule)
            *count = CountMoleculesInDocument(*selection);
        else
            *count = selection->Count();
        break;
    case cCommand:
        *count = 0;
        while (*count < 1000000 && CommandStash::Instance().GetNthCommand(*count) != 0)
            ++*count;
        break;
    case cApplication:
        *count = 1;
        break;
    case cWindow:
        if (containerClass == cApplication || containerClass == typeNull)
            *count = long(ScriptableWindows().size());
        else if (containerClass == cDocument)
            *count = 1;
        break;
    case cDocument:
        if (containerClass == cApplication || containerClass == typeNull)
            *count = long(gDocumentList.size());
        break;
    default:
        *count = 0;
        return errAECantHandleClass;
    }
    return *count < 0 ? errAECantHandleClass : noErr;
}

OSErr MyCompareTokens(DescType oper, const AEDesc* objectToken, const AEDesc* compareValue, bool* result)
{
    *result = false;
    StAEDesc value, other;
    if (OSErr err = TokenDescToData(*objectToken, typeWildCard, &value))
        return err;
    if (OSErr err = TokenDescToData(*compareValue, value.descriptorType, &other))
        return err;
    if (oper != kAEEquals)
        return errAEEventNotHandled;
    switch (value.descriptorType) {
    case typeChar: {
        const std::size_t length = value.data.size();
        *result = other.data.size() >= length && std::equal(value.data.begin(), value.data.end(), other.data.begin());
        return noErr;
    }
    case typeBoolean:
        *result = !value.data.empty() && !other.data.empty() && value.data[0] == other.data[0];
        return noErr;
    case typeEnumerated:
    case typeType:
    case typeSInt32:
        *result = value.data.size() == 4 && other.data.size() == 4 && value.data == other.data;
        return noErr;
    default:
        return errAEEventNotHandled;
    }
}

OSErr SetupAEAccessors()
{
    if (OSErr err = AEObjectInit())
        return err;
    if (OSErr err = AESetObjectCallbacks(&MyCompareTokens, &MyCountProc))
        return err;
    const struct {
        DescType desired;
        DescType container;
        OSLAccessorProcPtr accessor;
    } rows[] = {
        {typeWildCard, typeWildCard, &PropertyAccessor},
        {cApplication, typeNull, &ApplicationFromNullAccessor},
        {cDocument, typeNull, &DocFromNullAccessor},
        {cWindow, typeNull, &WindowFromApplicationAccessor},
        {cCommand, typeNull, &CommandFromNullAccessor},
        {cDocument, cApplication, &DocFromNullAccessor},
        {cWindow, cApplication, &WindowFromApplicationAccessor},
        {cPicture, cDocument, &PictureFromDocumentAccessor},
        {cWindow, cDocument, &WindowFromDocumentAccessor},
        {cAtom, cDocument, &ObjectFromDocumentAccessor},
        {cBond, cDocument, &ObjectFromDocumentAccessor},
        {cArrow, cDocument, &ObjectFromDocumentAccessor},
        {cCurve, cDocument, &ObjectFromDocumentAccessor},
        {cCaption, cDocument, &ObjectFromDocumentAccessor},
        {cObject, cDocument, &ObjectFromDocumentAccessor},
        {cMolecule, cDocument, &ObjectFromDocumentAccessor},
        {cAtom, cSelection, &ObjectFromDocumentAccessor},
        {cBond, cSelection, &ObjectFromDocumentAccessor},
        {cArrow, cSelection, &ObjectFromDocumentAccessor},
        {cCurve, cSelection, &ObjectFromDocumentAccessor},
        {cCaption, cSelection, &ObjectFromDocumentAccessor},
        {cObject, cSelection, &ObjectFromDocumentAccessor},
        {cPicture, cSelection, &ObjectFromDocumentAccessor},
        {cMolecule, cSelection, &ObjectFromDocumentAccessor},
        {cAtom, cMolecule, &ObjectFromDocumentAccessor},
        {cBond, cMolecule, &ObjectFromDocumentAccessor},
    };
    for (const auto& row : rows)
        if (OSErr err = AEInstallObjectAccessor(row.desired, row.container, row.accessor, 0, false))
            return err;
    return noErr;
}
