# The browser build: Debian's emscripten, with SDL2, SDL2_mixer, Bullet and SQLite found in
# the wasm prefix that scripts/web.sh builds (LV_WEB_PREFIX).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT LV_WEB_PREFIX)
  set(LV_WEB_PREFIX "$ENV{LV_WEB_PREFIX}")
endif()
if(NOT LV_WEB_PREFIX OR NOT EXISTS "${LV_WEB_PREFIX}/lib")
  message(FATAL_ERROR "LV_WEB_PREFIX does not name the wasm libraries; scripts/web.sh builds them")
endif()
set(LV_WEB_PREFIX "${LV_WEB_PREFIX}" CACHE PATH "wasm builds of the libraries the game links")
list(PREPEND CMAKE_FIND_ROOT_PATH "${LV_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${LV_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
