# Helpers shared by every folder of the build.
#
# The platform layers are static libraries. The program and the test executables link them
# whole and export their symbols, so that loadable modules, which are built without linking
# the platform, resolve every platform call against the one copy inside the host process.

# classwright_link_platform(TARGET LAYER...) links the named platform layers whole into an
# executable and exports their symbols to the modules it loads.
function(classwright_link_platform target)
  foreach(layer IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE ${layer})
    # One SHELL: option per layer: CMake would merge repeated identical options into one.
    target_link_options(${target} PRIVATE
      "SHELL:-Wl,--whole-archive $<TARGET_FILE:${layer}> -Wl,--no-whole-archive")
  endforeach()
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
endfunction()

# classwright_add_module(NAME SOURCES...) builds a loadable module lib<NAME>.so beside the
# program. Its platform calls stay unresolved until the host loads it.
function(classwright_add_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "lib" OUTPUT_NAME ${name})
  # What the module defines itself (the libraries linked into it too) binds within the module,
  # even where the host happens to define the same names.
  target_link_options(${name} PRIVATE "-Wl,-Bsymbolic")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# classwright_add_test(NAME SOURCES src... LAYERS layer... [LIBS lib...] [DEPENDS target...])
# builds a GoogleTest executable and registers its tests with ctest, each named after the
# executable ("quillery_check_tests.CheckTest.CounterIsClean") and labelled with its name, so
# that `ctest -R quillery` runs the class notebook's tests and `ctest -L pm_tests` one
# executable's.
function(classwright_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LAYERS;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  classwright_link_platform(${name} ${T_LAYERS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "CLASSWRIGHT_MODULES=${CMAKE_BINARY_DIR}/bin"
      LABELS ${name})
endfunction()

# classwright_add_benchmark(NAME SOURCES src... LAYERS layer... [LIBS lib...])
function(classwright_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LAYERS;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  classwright_link_platform(${name} ${B_LAYERS})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
