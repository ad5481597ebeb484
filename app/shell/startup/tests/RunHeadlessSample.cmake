# Runs the program headless on its sample with a fresh profile: status 0, nothing on the error
# stream, and the window's picture written where TOLVARINE_HEADLESS_PICTURE says.
get_filename_component(profile "${OUT}.profile" ABSOLUTE)
file(REMOVE_RECURSE "${profile}")
file(MAKE_DIRECTORY "${profile}")
file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${profile} XDG_CONFIG_HOME=${profile}/.config
          XDG_DOCUMENTS_DIR=${profile}/Documents TOLVARINE_HEADLESS_PICTURE=${OUT}
          ${PROGRAM} --headless ${SAMPLE}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}; error stream:\n${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "unexpected error stream:\n${errors}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no picture written to ${OUT}")
endif()
