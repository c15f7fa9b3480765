# Helpers shared by the folders' CMakeLists.

# Sources of a folder tree; new files are picked up without editing CMake.
function(vestoria_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# moc runs only for targets that declare Q_OBJECT classes: on the others its
# scan and its empty compilation unit cost a second each and give nothing.
# The sources are read when CMake runs: a target whose first Q_OBJECT comes
# into an existing file needs a CMake run (a new file triggers one itself).
function(vestoria_moc_if_needed target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src IN LISTS srcs)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${dir}/${src})
    endif()
    if(EXISTS ${src})
      file(STRINGS ${src} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(found)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# One test executable per folder of tests/ (its subfolders included),
# registered with CTest. It links its own folder's library and the lower
# folders named after it that the folder itself does not use (a test that
# drives a neighbour's dialog), so a test that reaches a higher folder fails
# to link. From core up it also gets the office fixture.
function(vestoria_add_test_folder folder)
  set(also)
  foreach(used IN LISTS ARGN)
    list(APPEND also vestoria_${used})
  endforeach()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  if(NOT srcs)
    return()
  endif()
  list(FIND VESTORIA_LAYERS ${folder} rank)
  if(rank LESS 0 OR NOT TARGET vestoria_${folder})
    message(FATAL_ERROR "tests/${folder} has no folder of the program to test")
  endif()
  list(FIND VESTORIA_LAYERS core core_rank)
  set(support vestoria_testsupport)
  if(NOT rank LESS core_rank)
    set(support vestoria_testoffice)
  endif()
  set(target test_${folder})
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${support} vestoria_${folder} ${also})
  target_precompile_headers(${target} REUSE_FROM test_pch)
  vestoria_moc_if_needed(${target})
  # Discovery runs before the tests, never during the build (a Qt main needs a display then).
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
  # Then its print and look tests get their label (after discovery, which
  # adds the tests).
  set(labels ${CMAKE_CURRENT_BINARY_DIR}/${target}_look.cmake)
  file(GENERATE OUTPUT ${labels} CONTENT
"set(LOOK_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(LOOK_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_look.txt]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/LookLabels.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
endfunction()

# The library of one folder of VESTORIA_LAYERS: its sources (subfolders
# included, `exclude` left out) linking the folders it names in USES, each
# lower than itself. A folder names every folder it includes and no other, so
# what it depends on is read from its CMakeLists rather than implied by its
# place in the order; the layer check holds it to that list.
function(vestoria_layer name)
  cmake_parse_arguments(LAYER "" "" "EXCLUDE;USES" ${ARGN})
  list(FIND VESTORIA_LAYERS ${name} index)
  if(index LESS 0)
    message(FATAL_ERROR "${name} is not in VESTORIA_LAYERS")
  endif()
  set(uses)
  foreach(used IN LISTS LAYER_USES)
    list(FIND VESTORIA_LAYERS ${used} used_index)
    if(used_index LESS 0 OR NOT used_index LESS index)
      message(FATAL_ERROR "${name} may not use ${used}: only lower folders")
    endif()
    list(APPEND uses vestoria_${used})
  endforeach()
  set_property(GLOBAL PROPERTY VESTORIA_USES_${name} "${LAYER_USES}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded IN LISTS LAYER_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  set(target vestoria_${name})
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${uses})
    target_precompile_headers(${target} REUSE_FROM vestoria_pch)
    vestoria_moc_if_needed(${target})
  else()
    # A folder with nothing to compile yet passes the ones it names on.
    add_library(${target} INTERFACE ${srcs})
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${uses})
  endif()
endfunction()
