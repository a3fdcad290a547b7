# Shared build helpers. Every source folder owns a small CMakeLists.txt that calls one of
# these, so adding a subsystem never means editing a shared list.

find_package(PkgConfig REQUIRED)
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
else()
  find_package(glm REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(Threads REQUIRED)
endif()
find_package(SQLite3 REQUIRED)
# Debian's BulletConfig.cmake carries relative paths; pkg-config gives usable ones.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

if(LV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(LV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

set(LV_WARNINGS -Wall -Wextra)
if(LV_WERROR)
  list(APPEND LV_WARNINGS -Werror)
endif()
if(LV_FUZZ)
  # Everything a fuzz target links is instrumented for coverage and checked by the sanitizers.
  # clang 14 cannot emit the function-type check's prologue beside coverage counters in
  # inline code ("cannot represent a difference across sections"): that one check is off.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds every direct subfolder of DIR that carries a CMakeLists.txt, then DIR's own if any.
function(lv_add_subdirectories dir)
  set(base ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${base}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${child})
      lv_add_subdirectories(${rel})
    endif()
  endforeach()
endfunction()

# lv_library(NAME DEPS dep...) : a static library of the .cpp files in the current folder.
# Includes are rooted at the repository, so code reads #include "engine/core/Event.h".
function(lv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${LV_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lv_test(NAME DEPS dep...) : one GoogleTest executable of the .cpp files in the current
# folder, registered with CTest test by test.
function(lv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${LV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE LV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Value-parameterised cases are named by their suite's name generator, never by a dump
  # of the value's bytes.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
endfunction()

# lv_bench(NAME DEPS dep...) : one Google Benchmark executable of the .cpp files here,
# built by the umbrella target `bench`.
function(lv_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${LV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE LV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(bench ${name})
endfunction()
