# Library sources compiled on their own, not in a unit with others (cmake/Tolvarine.cmake,
# tolvarine_units), for a name of their own that could clash with, or change a call of, another
# source of their unit: `scripts/unity_alone.py build/default` lists them anew and says why it
# picks them, and scripts/test.sh fails while one that must be here is missing. Paths from the
# top of the checkout.
set(TOLVARINE_LIBRARY_ALONE
  app/analysis/Src/AbtBridge.cpp
  app/objects/Src/ZVTextObjectPlacing.cpp
  app/objects/templates/Src/TemplateEditorWindow.cpp
  app/platform/Src/CwOffscreenPort.cpp
  app/platform/Src/CwPict.cpp
  app/platform/Src/CwPortMacCarbon.cpp
  app/platform/Src/CwPortMacCarbonText.cpp
  app/platform/Src/CwScrollbar.cpp
  app/platform/Src/PlatformGlue.cpp
  app/shell/context/Src/ContextRegistrations.cpp
  app/shell/gui/Src/GuiMenuBar.cpp
  app/view/Src/TitleDrawer.cpp
  engines/properties/Src/Wm54Chirality.cpp
)
# Listed by hand: sources that read the chemistry core's headers, whose Tristate is not the app
# model's, in libraries whose other sources read the app model's; and a file-local function
# named as a type of another library's headers.
list(APPEND TOLVARINE_LIBRARY_ALONE
  app/analysis/Src/AbtBridge.cpp
  app/analysis/Src/LineNotationMolecule.cpp
  app/analysis/Src/NameToStructureEngine.cpp
  app/analysis/Src/StereoCIPCodes.cpp
  app/model/Src/AtomGeometryCore.cpp
  app/model/Src/CoreMoleculeBuild.cpp
  app/model/Src/ZVBondRingSides.cpp
  app/objects/Src/GenericStructureCode.cpp
  app/objects/Src/RxnCoreMapping.cpp
  app/objects/Src/nmr/NMRCoreTrip.cpp
  app/view/Src/CoreQuiet.cpp
  plugin/Src/PluginX11View.cpp
)
