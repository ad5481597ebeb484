#pragma once
// The object model behind specifiers: which class is an element of which container and by which
// key forms, how elements are counted and how a value is compared in a test clause.

#include "compatAppleEvents.h"

#include <vector>

class Document;
class ZvSelection;
class ZVObject;
namespace compat {
class Window;
}

// Installs the count and compare callbacks and the accessors.
OSErr SetupAEAccessors();

OSErr PropertyAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass, DescType keyForm,
                       const AEDesc* keyData, AEDesc* token, SRefCon refcon);
OSErr ApplicationFromNullAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass,
                                  DescType keyForm, const AEDesc* keyData, AEDesc* token, SRefCon refcon);
OSErr DocFromNullAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass, DescType keyForm,
                          const AEDesc* keyData, AEDesc* token, SRefCon refcon);
OSErr WindowFromApplicationAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass,
                                    DescType keyForm, const AEDesc* keyData, AEDesc* token, SRefCon refcon);
OSErr CommandFromNullAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass, DescType keyForm,
                              const AEDesc* keyData, AEDesc* token, SRefCon refcon);
OSErr PictureFromDocumentAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass,
                                  DescType keyForm, const AEDesc* keyData, AEDesc* token, SRefCon refcon);
OSErr WindowFromDocumentAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass,
                                 DescType keyForm, const AEDesc* keyData, AEDesc* token, SRefCon refcon);
OSErr ObjectFromDocumentAccessor(DescType desiredClass, const AEDesc* container, DescType containerClass,
                                 DescType keyForm, const AEDesc* keyData, AEDesc* token, SRefCon refcon);

OSErr MyCountProc(DescType desiredClass, DescType containerClass, const AEDesc* containerToken, long* count);
OSErr MyCompareTokens(DescType oper, const AEDesc* objectToken, const AEDesc* compareValue, bool* result);

// The scriptable window after the given one (from the front non-floating window for none):
// visible windows other than the greeting window; null when none is left.
compat::Window* NextAEWindow(compat::Window* window);
// The number of connected structures among the selection's atoms.
long CountMoleculesInDocument(const ZvSelection& selection);
// The objects a container token stands for, in drawing order.
std::vector<ZVObject*> ContainerObjects(const AEDesc& containerToken);
// The atom that stands for a molecule whose token names the representative object.
ZVObject* MoleculeAtom(ZVObject* representative);

// Whether a window is the greeting window; start-up installs the greeting window's test.
using GreetingWindowTest = bool (*)(compat::Window*);
void SetGreetingWindowTest(GreetingWindowTest test);
bool IsGreetingWindow(compat::Window* window);
