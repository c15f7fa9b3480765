# Compiler cache, fast linker and warnings for every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Shared between clones (CI builds elsewhere) and safe with precompiled headers.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VESTORIA_HAVE_LLD)
if(VESTORIA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
else()
  check_linker_flag(CXX "-fuse-ld=gold" VESTORIA_HAVE_GOLD)
  if(VESTORIA_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

add_compile_options(-Wall -Wextra)
add_compile_definitions(QT_USE_QSTRINGBUILDER)
