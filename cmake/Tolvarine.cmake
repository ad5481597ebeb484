# Shared helpers for the project's targets.

# Warnings for our own code only.
function(tolvarine_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The levelization check (scripts/check_levels.py) reads what each target is made of and links:
# tolvarine_record_level(target "header folders") notes a target, and tolvarine_write_levels()
# writes every noted target to <build>/tolvarine-levels.txt once all targets exist.
function(tolvarine_record_level target headerDirs)
  set_property(GLOBAL APPEND PROPERTY TOLVARINE_LEVEL_TARGETS ${target})
  set_property(GLOBAL PROPERTY TOLVARINE_LEVEL_HEADERS_${target} "${headerDirs}")
endfunction()

function(tolvarine_write_levels)
  get_property(targets GLOBAL PROPERTY TOLVARINE_LEVEL_TARGETS)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_property(headers GLOBAL PROPERTY TOLVARINE_LEVEL_HEADERS_${target})
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
      set(sources "")
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
      get_target_property(sources ${target} SOURCES)
      get_target_property(sourceDir ${target} SOURCE_DIR)
      list(TRANSFORM sources PREPEND "${sourceDir}/" REGEX "^[^/]")
    endif()
    if(NOT links)
      set(links "")
    endif()
    string(APPEND text "${target}\t${type}\t${headers}\t${links}\t${sources}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/tolvarine-levels.txt "${text}")
endfunction()

# tolvarine_library(NAME
#   [SOURCE_DIRS dir...]     folders whose *.cpp/*.c make the library (default: Src)
#   [PUBLIC_INCLUDE dir...]  folders exported to users (default: Hdr)
#   [DEPS target...]         libraries it really uses
#   [TEST_DEPS target...]    extra libraries its tests use
#   [TEST_DATA dir])         the fixture folder its tests read (default: tests/data)
# The library's tests are every *.cpp under tests/, linked into one GoogleTest binary, and carry
# the library's name as a label (ctest -L '^VRRings$' runs one library's tests); those under
# tests/x11/ need an X display and go into <Lib>_x11_tests, whose tests carry the label X11
# and each of which ctest starts under an X server of its own (scripts/x11_test.sh), so that
# they may run side by side.
function(tolvarine_library name)
  cmake_parse_arguments(ARG "" "TEST_DATA" "SOURCE_DIRS;PUBLIC_INCLUDE;DEPS;TEST_DEPS" ${ARGN})
  if(NOT ARG_SOURCE_DIRS)
    set(ARG_SOURCE_DIRS Src)
  endif()
  if(NOT ARG_PUBLIC_INCLUDE)
    set(ARG_PUBLIC_INCLUDE Hdr)
  endif()
  if(NOT ARG_TEST_DATA)
    set(ARG_TEST_DATA ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_SOURCE_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  set(includes)
  foreach(dir IN LISTS ARG_PUBLIC_INCLUDE)
    list(APPEND includes ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  endforeach()
  target_include_directories(${name} PUBLIC ${includes})
  tolvarine_record_level(${name} "${includes}")
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  tolvarine_warnings(${name})
  tolvarine_units(${name} TOLVARINE_LIBRARY_ALONE ${TOLVARINE_UNITY_BATCH})

  if(TOLVARINE_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    set(x11_sources ${test_sources})
    list(FILTER test_sources EXCLUDE REGEX "/tests/x11/")
    list(FILTER x11_sources INCLUDE REGEX "/tests/x11/")
    if(x11_sources)
      add_executable(${name}_x11_tests ${x11_sources})
      target_link_libraries(${name}_x11_tests PRIVATE ${name} ${ARG_TEST_DEPS} GlobalMemory
                            GTest::gtest GTest::gtest_main)
      target_include_directories(${name}_x11_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      target_compile_definitions(${name}_x11_tests PRIVATE
        TOLVARINE_TEST_DATA="${ARG_TEST_DATA}")
      tolvarine_warnings(${name}_x11_tests)
      set_target_properties(${name}_x11_tests PROPERTIES
        CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/x11_test.sh)
      gtest_discover_tests(${name}_x11_tests DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
        PROPERTIES LABELS "X11;${name}")
      tolvarine_record_level(${name}_x11_tests "")
    endif()
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GlobalMemory
                            GTest::gtest GTest::gtest_main)
      target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      target_compile_definitions(${name}_tests PRIVATE
        TOLVARINE_TEST_DATA="${ARG_TEST_DATA}")
      tolvarine_warnings(${name}_tests)
      # Tests with "Locale" in their name follow the user's locale: they carry the label
      # "locale", and scripts/test.sh runs them once more under a decimal-comma locale.
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST TEST_FILTER "-*Locale*"
        PROPERTIES LABELS ${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST TEST_FILTER "*Locale*"
        TEST_LIST ${name}_locale_tests PROPERTIES LABELS "locale;${name}"
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      tolvarine_record_level(${name}_tests "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    endif()
  endif()
endfunction()

# The data tree (data/share/tolvarine): staged to <build>/share/tolvarine by the target
# TolvarineData and installed to <prefix>/share/tolvarine, so that a program in <build>/bin or
# <prefix>/bin finds it as ../share/tolvarine.
set(TOLVARINE_DATA_DIR ${CMAKE_BINARY_DIR}/share/tolvarine)
function(tolvarine_data_tree source)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
  set(staged)
  foreach(file IN LISTS files)
    add_custom_command(OUTPUT ${TOLVARINE_DATA_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source}/${file} ${TOLVARINE_DATA_DIR}/${file}
      DEPENDS ${source}/${file} VERBATIM)
    list(APPEND staged ${TOLVARINE_DATA_DIR}/${file})
  endforeach()
  add_custom_target(TolvarineData ALL DEPENDS ${staged})
  include(GNUInstallDirs)
  install(DIRECTORY ${source}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvarine)
endfunction()

# A program of the project: built into <build>/bin and installed to <prefix>/bin, beside which
# the data tree lies.
function(tolvarine_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${target} PRIVATE GlobalMemory)
  add_dependencies(${target} TolvarineData)
  include(GNUInstallDirs)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# Most of the build's time goes into reading the same headers again for each source. So the
# sources of each library and test program are compiled several to a unit (cut in order, a source
# on an alone list leaving its place empty, so that listing one changes no other unit), and test
# programs without optimisation and debug info (the libraries they test keep the program's flags).
# A library source on TOLVARINE_LIBRARY_ALONE (cmake/LibraryAlone.cmake, made and checked by
# scripts/unity_alone.py) is compiled on its own: a file-local function, a using-directive or a
# macro of its own could change what a later source of the unit calls. A test source on
# TOLVARINE_UNITY_ALONE (cmake/UnityAlone.cmake) is: for file-local names that clash with another
# test source's; a test source that fails only in a unit ("In file included from ..._units/
# unit_N.cpp") goes on that list.
set(TOLVARINE_UNITY_BATCH 8 CACHE STRING "Library sources per compiled unit (1: each on its own)")
# Test sources are compiled without optimisation, so reading their test beds and headers is most
# of their cost: twice as many to a unit as the libraries' reads them half as often.
set(TOLVARINE_TEST_UNITY_BATCH 16 CACHE STRING "Test sources per compiled unit (1: each on its own)")
include(UnityAlone)
include(LibraryAlone)

function(tolvarine_units target alone batch)
  if(batch LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(sourceDir ${target} SOURCE_DIR)
  get_target_property(binaryDir ${target} BINARY_DIR)
  set(unit 0)
  set(size 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir} NORMALIZE OUTPUT_VARIABLE path)
    file(RELATIVE_PATH fromTop ${PROJECT_SOURCE_DIR} ${path})
    if(fromTop MATCHES "^\\.\\./")
      continue()
    endif()
    if(NOT fromTop IN_LIST ${alone})
      list(APPEND unit_${unit} ${path})
    endif()
    math(EXPR size "${size} + 1")
    if(size EQUAL batch)
      math(EXPR unit "${unit} + 1")
      set(size 0)
    endif()
  endforeach()
  set(unitDir ${binaryDir}/${target}_units)
  foreach(index RANGE ${unit})
    list(LENGTH unit_${index} count)
    if(count LESS 2)
      continue()
    endif()
    # Included by paths relative to the unit, so that the unit reads the same in every checkout
    # and the compiler cache serves them all.
    set(text "// Sources of ${target}, compiled as one unit.\n")
    foreach(path IN LISTS unit_${index})
      file(RELATIVE_PATH relative ${unitDir} ${path})
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    file(CONFIGURE OUTPUT ${unitDir}/unit_${index}.cpp CONTENT "${text}" @ONLY)
    set_source_files_properties(${unit_${index}} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    # g++ takes an included source for a header and warns of its types in the anonymous
    # namespace, which are right in a source.
    set_source_files_properties(${unitDir}/unit_${index}.cpp TARGET_DIRECTORY ${target} PROPERTIES
      COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    target_sources(${target} PRIVATE ${unitDir}/unit_${index}.cpp)
  endforeach()
endfunction()

function(tolvarine_test_program target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O0;-g0>)
  if(TOLVARINE_BUILD_FUZZ)
    # No fuzz target runs a test program's own code: its coverage feedback would be wasted work.
    # The sanitizers stay.
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  # A test program whose sources clash in larger units sets its own size (TOLVARINE_UNITY_BATCH).
  get_target_property(batch ${target} TOLVARINE_UNITY_BATCH)
  if(NOT batch)
    set(batch ${TOLVARINE_TEST_UNITY_BATCH})
  endif()
  tolvarine_units(${target} TOLVARINE_UNITY_ALONE ${batch})
endfunction()

# A path of this checkout compiled into an object (a definition such as TOLVARINE_TEST_DATA="/...")
# would make that object differ between checkouts, and the compiler cache would serve none of
# them to another checkout. Such a definition names a constant instead, declared in a header
# every source of the program reads first and defined in one small source of the program's own.
function(tolvarine_checkout_paths target header)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  if(NOT definitions)
    return()
  endif()
  set(kept)
  set(text "// Paths of this checkout that ${target} uses.\n")
  set(moved FALSE)
  foreach(definition IN LISTS definitions)
    if(definition MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=\"(/.*|\\$<TARGET_FILE:.*>)\"$")
      set(name ${CMAKE_MATCH_1})
      string(REPLACE "\\" "\\\\" value "${CMAKE_MATCH_2}")
      string(APPEND text "extern \"C\" const char* const tolvarine_path_${name} = \"${value}\";\n")
      list(APPEND kept ${name}=tolvarine_path_${name})
      set_property(GLOBAL APPEND PROPERTY TOLVARINE_PATH_NAMES ${name})
      set(moved TRUE)
    else()
      list(APPEND kept "${definition}")
    endif()
  endforeach()
  if(NOT moved)
    return()
  endif()
  set_target_properties(${target} PROPERTIES COMPILE_DEFINITIONS "${kept}")
  get_target_property(binaryDir ${target} BINARY_DIR)
  file(GENERATE OUTPUT ${binaryDir}/${target}_paths.cpp CONTENT "${text}" TARGET ${target})
  target_sources(${target} PRIVATE ${binaryDir}/${target}_paths.cpp)
  target_compile_options(${target} PRIVATE -include ${header})
endfunction()

function(tolvarine_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tolvarine_targets_below(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once all targets exist: test programs get their flags and units, and every program's
# checkout paths move out of its objects.
function(tolvarine_finish_programs)
  tolvarine_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(header ${CMAKE_BINARY_DIR}/tolvarine_paths.h)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    if(target MATCHES "_tests$")
      tolvarine_test_program(${target})
    endif()
    tolvarine_checkout_paths(${target} ${header})
  endforeach()
  get_property(names GLOBAL PROPERTY TOLVARINE_PATH_NAMES)
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(text "// The checkout's paths that programs use (see tolvarine_checkout_paths).\n#pragma once\n")
  string(APPEND text "#ifdef __cplusplus\nextern \"C\" {\n#endif\n")
  foreach(name IN LISTS names)
    string(APPEND text "extern const char* const tolvarine_path_${name};\n")
  endforeach()
  string(APPEND text "#ifdef __cplusplus\n}\n#endif\n")
  file(CONFIGURE OUTPUT ${header} CONTENT "${text}" @ONLY)
endfunction()
