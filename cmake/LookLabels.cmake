# Included by CTest after a test executable's discovered tests: gives the
# label "look" to the print and look tests the executable names
# (--list_look_tests), so that CI can run them under each font set.
#   LOOK_EXECUTABLE  the test executable
#   LOOK_LIST        where their names are kept until it is built again
if(NOT EXISTS "${LOOK_EXECUTABLE}")
  return()
endif()
if(NOT EXISTS "${LOOK_LIST}" OR "${LOOK_EXECUTABLE}" IS_NEWER_THAN "${LOOK_LIST}")
  execute_process(COMMAND "${LOOK_EXECUTABLE}" --list_look_tests
                  OUTPUT_VARIABLE names RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${LOOK_EXECUTABLE} --list_look_tests failed (${result}):\n${names}")
  endif()
  file(WRITE "${LOOK_LIST}" "${names}")
endif()
file(STRINGS "${LOOK_LIST}" names)
if(names)
  set_tests_properties(${names} PROPERTIES LABELS look)
endif()
