# Browser build settings, included by LongVeil.cmake when building with emscripten.
#
# The header-only libraries come from the host's packages, seen through a folder of links
# holding only them (the host's /usr/include itself would shadow the wasm C library).
set(LV_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS ${LV_WEB_HEADERS}/${dir})
    file(MAKE_DIRECTORY ${LV_WEB_HEADERS})
    file(CREATE_LINK /usr/include/${dir} ${LV_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${LV_WEB_HEADERS})
endforeach()
# One thread in a page: no pthreads (they would need cross-origin isolation).
add_library(Threads::Threads INTERFACE IMPORTED)
# WebGL 2 is OpenGL ES 3.0.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
set_target_properties(PkgConfig::GLES PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# Caught exceptions need the exception support at compile and link time: wasm's own, which
# the browsers run natively (the JavaScript form sends every call that may throw through a
# JavaScript trampoline: bigger code and a slower start). libc++ 13 keeps coroutines under
# std::experimental and has no <source_location>: shim headers give the standard names.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/include)

# The code is compiled for speed, and the link then shrinks the whole (-Oz). Compiled for the
# smallest size, even one-line accessors stay calls of their own: the start ran thousands of
# tiny functions, each compiled by the browser on its first call, and slowly. At -O2 the
# download is about a tenth larger and the game's main about a third shorter. (Link-time
# optimisation would need system libraries that Debian's emscripten does not ship built.)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options(-Oz)
# The game asks for no WebGL extension: the GL library does not switch them all on (each
# costs a round trip to the browser's GPU process as the context is made).
add_link_options(-sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)
