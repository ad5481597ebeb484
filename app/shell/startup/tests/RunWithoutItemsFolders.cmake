# Runs the program headless from a data tree that holds its resources but no Items and Toolbars
# folders: the set-up alert reaches the error stream, the status is 1 and no preferences are
# written.
get_filename_component(root "${OUT}" ABSOLUTE)
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${root}/bin" "${root}/share/tolvarine" "${root}/profile")
# A hard link keeps the program where its data tree is looked for, without a copy.
file(CREATE_LINK "${PROGRAM}" "${root}/bin/tolvarine" COPY_ON_ERROR)
file(COPY "${DATA}/Resources.xml" "${DATA}/Cursors.png" DESTINATION "${root}/share/tolvarine")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${root}/profile XDG_CONFIG_HOME=${root}/profile/.config
          XDG_DOCUMENTS_DIR=${root}/profile/Documents ${root}/bin/tolvarine --headless
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1; error stream:\n${errors}")
endif()
string(FIND "${errors}" "Zelvane is unable to run without valid Zelvane Items and Toolbars folders." found)
if(found EQUAL -1)
  message(FATAL_ERROR "the set-up alert is not on the error stream:\n${errors}")
endif()
file(GLOB_RECURSE written "${root}/profile/*")
if(written)
  message(FATAL_ERROR "files written into the profile: ${written}")
endif()
file(REMOVE_RECURSE "${root}")
