# Test sources compiled on their own, not in a unit with others (cmake/Tolvarine.cmake,
# tolvarine_test_program): each has a file-local name (a helper, a fixture, a using-directive)
# or a header that clashes with those of another test source in its unit. Paths from the top of
# the checkout.
set(TOLVARINE_UNITY_ALONE
  LibCommon/filters/tests/molfile/ffWriteMDLMolfileTextTest.cpp
  LibCommon/zvx/tests/ZVXBioShapeTest.cpp
  LibCommon/zvx/tests/ZVXBondTest.cpp
  LibCommon/zvx/tests/ZVXContainersTest.cpp
  LibCommon/zvx/tests/ZVXCurveTest.cpp
  LibCommon/zvx/tests/ZVXDocumentTest.cpp
  LibCommon/zvx/tests/ZVXGeometryTest.cpp
  LibCommon/zvx/tests/ZVXGraphicObjectTest.cpp
  LibCommon/zvx/tests/ZVXNodeTest.cpp
  LibCommon/zvx/tests/ZVXObjectTagTest.cpp
  LibNameToStructure/tests/nomPlacementTest.cpp
  LibSDG/tests/sdgGlobTests.cpp
  LibStructureToName/tests/snAcidDerivativesTest.cpp
  LibStructureToName/tests/snBridgedFusedTest.cpp
  LibStructureToName/tests/snBridgedRingTest.cpp
  LibStructureToName/tests/snCharacteristicGroupsTest.cpp
  app/analysis/tests/AbtBridgeTest.cpp
  app/analysis/tests/GroupMoleculeReadings.cpp
  app/model/tests/CoreMoleculeKit.cpp
  app/objects/tests/GenericStructureCoreKit.cpp
  app/objects/tests/LabelCoreKit.cpp
  app/shell/startup/wiring/ProgramWiringTest.cpp
  app/view/tests/x11/InputRoadGtkTest.cpp
  compat/carbon/tests/x11/compatMenuBarGtkTest.cpp
  compat/carbon/tests/x11/compatMenuPicturesGtkTest.cpp
  compat/carbon/tests/x11/compatScrapGtkTest.cpp
  engines/fraglogp/tests/FlpCorr1RingsTest.cpp
  engines/fraglogp/tests/FlpCorr1SkeletonTest.cpp
  engines/fraglogp/tests/FlpReaderFuzzTest.cpp
  engines/nmr/tests/NMRIncrements_tests.cpp
  engines/nmr/tests/NMRSubstructureRings_tests.cpp
  engines/nmr/tests/NMRSubstructures_tests.cpp
  engines/nmr/tests/NMRSymmetry_tests.cpp
  engines/properties/tests/CanonicalCode_tests.cpp
  engines/properties/tests/KlopmanSum_tests.cpp
)
