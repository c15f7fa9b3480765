# The layer check itself: a tree with one wrong-way include must fail and name
# the file, the same tree without it must pass.
#   cmake -DCHECK=<LayerCheck.cmake> -DWORK=<scratch folder> -P LayerCheckTest.cmake
set(LAYERS "platform;core;frame")
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/platform/Base.h "#pragma once\n")
file(WRITE ${WORK}/core/Doc.h "#pragma once\n#include \"platform/Base.h\"\n#include <QString>\n")
file(WRITE ${WORK}/frame/Frame.cpp "#include \"core/Doc.h\"\n#include \"frame/Frame.h\"\n")
file(WRITE ${WORK}/tests/core/DocTest.cpp "#include \"core/Doc.h\"\n#include \"tests/support/X.h\"\n")

function(run_check expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} "-DLAYERS=${LAYERS}" "-DUSES_frame=core" -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_failure AND rc EQUAL 0)
    message(FATAL_ERROR "the check passed a wrong-way include:\n${out}${err}")
  elseif(NOT expect_failure AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the check failed a clean tree:\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(FALSE)

# Planted: frame includes platform without naming it.
file(APPEND ${WORK}/frame/Frame.cpp "#include \"platform/Base.h\"\n")
run_check(TRUE)
string(FIND "${output}" "frame does not name platform" at)
if(at LESS 0)
  message(FATAL_ERROR "the report does not name the unnamed folder:\n${output}")
endif()
file(WRITE ${WORK}/frame/Frame.cpp "#include \"core/Doc.h\"\n#include \"frame/Frame.h\"\n")
run_check(FALSE)

# Planted: core reaches up into frame, and a core test reaches frame too.
file(APPEND ${WORK}/core/Doc.h "#include \"frame/Frame.h\"\n")
file(APPEND ${WORK}/tests/core/DocTest.cpp "  #  include \"frame/Frame.h\"\n")
run_check(TRUE)
foreach(named "core/Doc.h:" "tests/core/DocTest.cpp:" "2 include(s)")
  string(FIND "${output}" "${named}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the report does not name ${named}:\n${output}")
  endif()
endforeach()
