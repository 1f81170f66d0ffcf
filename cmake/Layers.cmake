# Helpers that turn the folder layout into libraries and test executables.
#
# parlorama_library(NAME DIR [EXCLUDE dir...]) makes a static library of every .cpp under DIR,
# except files under a tests/ folder and under the excluded folders. Files under tests/ folders
# become the executable NAME_tests, whose cases run one process each (the foundation keeps
# process-wide static state). Headers are included from the repository root:
# #include "platform/runtime/Event.h". TESTING marks a test-support library, which only test
# executables link.
#
# With PARLORAMA_SHARED, the executables link parlorama_shared, one shared library holding every
# library of the layout whole, before their own static libraries: the linker then takes each symbol
# from it, the archives only carry the include paths, and each test executable is small and quick
# to link instead of a sanitizer-sized copy of the whole system.

set(PARLORAMA_LIBRARIES "" CACHE INTERNAL "")

function(parlorama_library NAME DIR)
  cmake_parse_arguments(ARG "TESTING" "" "EXCLUDE" ${ARGN})
  set(root "${CMAKE_SOURCE_DIR}/${DIR}")
  if(NOT EXISTS "${root}")
    return()
  endif()
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${root}/*.cpp")
  set(sources "")
  set(tests "")
  foreach(f IN LISTS all)
    set(skip FALSE)
    foreach(ex IN LISTS ARG_EXCLUDE)
      if(f MATCHES "^${CMAKE_SOURCE_DIR}/${ex}/")
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    if(f MATCHES "/tests/")
      list(APPEND tests "${f}")
    else()
      list(APPEND sources "${f}")
    endif()
  endforeach()
  if(NOT sources)
    set(stub "${CMAKE_BINARY_DIR}/stubs/${NAME}.cpp")
    file(WRITE "${stub}" "// ${NAME} has no compiled sources yet.\n")
    set(sources "${stub}")
  endif()
  add_library(${NAME} STATIC ${sources})
  target_include_directories(${NAME} PUBLIC "${CMAKE_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY PARLORAMA_LIBRARIES ${NAME})
  if(NOT ARG_TESTING)
    set_property(GLOBAL APPEND PROPERTY PARLORAMA_SYSTEM_LIBRARIES ${NAME})
  endif()
  set_property(TARGET ${NAME} PROPERTY PARLORAMA_TEST_SOURCES "${tests}")
endfunction()

# Links NAME to those of DEPS that exist (folders appear as code arrives).
function(parlorama_link NAME)
  if(NOT TARGET ${NAME})
    return()
  endif()
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      target_link_libraries(${NAME} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

function(parlorama_tests)
  if(NOT PARLORAMA_TESTS)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY PARLORAMA_LIBRARIES)
  foreach(lib IN LISTS libs)
    get_property(tests TARGET ${lib} PROPERTY PARLORAMA_TEST_SOURCES)
    if(NOT tests)
      continue()
    endif()
    add_executable(${lib}_tests ${tests})
    target_link_libraries(${lib}_tests PRIVATE $<$<BOOL:${PARLORAMA_SHARED}>:parlorama_shared>
                          ${lib} GTest::gmock platform_testmain)
    # The executable runs each case in a child of its own (platform/testmain); ctest runs it in
    # shards of about three test files each, so the large executables spread over the cores.
    list(LENGTH tests files)
    math(EXPR shards "(${files} + 2) / 3")
    math(EXPR last "${shards} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${lib}_tests/${i} COMMAND ${lib}_tests)
      set_tests_properties(${lib}_tests/${i} PROPERTIES TIMEOUT 1800
                           ENVIRONMENT "PARLORAMA_TEST_SHARD=${i};PARLORAMA_TEST_SHARDS=${shards}")
    endforeach()
  endforeach()
endfunction()

# The executable links the highest layer that exists.
function(parlorama_link_app NAME)
  if(PARLORAMA_SHARED)
    target_link_libraries(${NAME} PRIVATE parlorama_shared)
  endif()
  foreach(lib app_shell framework_ui framework_services foundation_components foundation_engine
              foundation_math foundation_core platform_engine platform_runtime)
    if(TARGET ${lib})
      target_link_libraries(${NAME} PRIVATE ${lib})
      return()
    endif()
  endforeach()
endfunction()

# parlorama_shared: every library of the layout, whole (see above). Call once all are declared.
function(parlorama_shared_library)
  if(NOT PARLORAMA_SHARED)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY PARLORAMA_SYSTEM_LIBRARIES)
  set(stub "${CMAKE_BINARY_DIR}/stubs/parlorama_shared.cpp")
  file(WRITE "${stub}" "// The layout's libraries, linked whole.\n")
  add_library(parlorama_shared SHARED "${stub}")
  target_link_libraries(parlorama_shared PRIVATE "-Wl,--whole-archive" ${libs} "-Wl,--no-whole-archive")
endfunction()
