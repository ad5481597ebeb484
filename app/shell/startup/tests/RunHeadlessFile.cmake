# Runs the program headless on one file with a fresh profile and checks its exit status and error
# stream: STATUS is the status expected; ERRORS, when given, a text the error stream must hold,
# else the stream must be empty. With status 0 the window's picture must be written.
get_filename_component(profile "${OUT}.profile" ABSOLUTE)
file(REMOVE_RECURSE "${profile}")
file(MAKE_DIRECTORY "${profile}")
file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${profile} XDG_CONFIG_HOME=${profile}/.config
          XDG_DOCUMENTS_DIR=${profile}/Documents TOLVARINE_HEADLESS_PICTURE=${OUT}
          ${PROGRAM} --headless ${FILE}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; error stream:\n${errors}")
endif()
if(DEFINED ERRORS)
  string(FIND "${errors}" "${ERRORS}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the error stream does not say \"${ERRORS}\":\n${errors}")
  endif()
elseif(NOT errors STREQUAL "")
  message(FATAL_ERROR "unexpected error stream:\n${errors}")
endif()
if(STATUS EQUAL 0 AND NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no picture written to ${OUT}")
endif()
file(REMOVE_RECURSE "${profile}")
