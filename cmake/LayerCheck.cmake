# Fails when a source file includes a folder above its own in the layer order.
#   cmake -DROOT=<source tree> -DLAYERS="resources;platform;..." -P LayerCheck.cmake
# A file of <folder>/ or tests/<folder>/ may include "<folder>/..." and the
# folders before it in LAYERS; anything higher is reported with its line.
# Given -DUSES_<folder>=a,b, a source file of <folder>/ (not its tests) may
# include only those lower folders: the ones its CMake target links.
if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "LayerCheck needs ROOT and LAYERS")
endif()

set(wrong 0)
set(rank 0)
foreach(layer IN LISTS LAYERS)
  file(GLOB_RECURSE files LIST_DIRECTORIES false
       ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.inc
       ${ROOT}/tests/${layer}/*.h ${ROOT}/tests/${layer}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*$" "\\1" target "${line}")
      list(FIND LAYERS ${target} target_rank)
      file(RELATIVE_PATH shown ${ROOT} ${file})
      if(target_rank GREATER rank)
        message("${shown}: ${line}   (${layer} may not include ${target})")
        math(EXPR wrong "${wrong} + 1")
      elseif(DEFINED USES_${layer} AND NOT shown MATCHES "^tests/" AND NOT target STREQUAL layer
             AND target_rank GREATER_EQUAL 0)
        string(REPLACE "," ";" uses "${USES_${layer}}")
        list(FIND uses ${target} named)
        if(named LESS 0)
          message("${shown}: ${line}   (${layer} does not name ${target} among the folders it uses)")
          math(EXPR wrong "${wrong} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) reach a higher folder or one the folder does not name")
endif()
message("No include reaches a higher folder.")
