# The browser build (emcmake cmake, from scripts/web-build): the same engine, game and app as the
# desktop build, linked to WebAssembly against the C libraries scripts/web-setup built from
# Debian's sources (QUORBEL_WEB_PREFIX).
#
# Where the browser needs another implementation of an engine part, it sits beside the desktop
# one as <name>.web.cpp, behind the same header: this build takes it in place of <name>.cpp,
# the desktop build leaves it out. Nothing else differs, and the game's code has no part of its own.
set(QUORBEL_WEB_PREFIX "" CACHE PATH "Prefix holding the C libraries built for the browser")
if(NOT EXISTS "${QUORBEL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QUORBEL_WEB_PREFIX='${QUORBEL_WEB_PREFIX}' holds no libSDL2.a: run scripts/web-setup")
endif()

# Header-only libraries come from the host's /usr/include, one folder each, so that none of the
# host's C library headers can shadow emscripten's own.
set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir nlohmann glm spdlog fmt CLI stb tweeny)
  if(NOT EXISTS ${WEB_HOST_HEADERS}/${dir})
    file(MAKE_DIRECTORY ${WEB_HOST_HEADERS})
    file(CREATE_LINK /usr/include/${dir} ${WEB_HOST_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

function(quorbel_web_sources out root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(chosen "")
  foreach(src ${all})
    if(src MATCHES "\\.web\\.cpp$")
      list(APPEND chosen ${src})
    else()
      string(REGEX REPLACE "\\.cpp$" ".web.cpp" twin ${src})
      if(NOT EXISTS ${twin})
        list(APPEND chosen ${src})
      endif()
    endif()
  endforeach()
  set(${out} ${chosen} PARENT_SCOPE)
endfunction()

# Exceptions carry every load and save error to where it is reported, as on the desktop.
set(WEB_FLAGS -fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
# The <coroutine> bridge (web/compat) names the experimental header's types, which clang 14
# warns of on every coroutine.
add_compile_options(${WEB_FLAGS} -DFMT_HEADER_ONLY -DSPDLOG_FMT_EXTERNAL -Wno-deprecated-experimental-coroutine)

quorbel_web_sources(ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/engine)
# librsvg's drawing serves only the desktop's tools/uiraster, which draws the pictures both builds read.
list(REMOVE_ITEM ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/engine/render/SvgDraw.cpp)
# libcurl and the name lookups made before loading it serve only the desktop's HttpPoster.cpp;
# the browser fetches with its own (HttpPoster.web.cpp).
list(REMOVE_ITEM ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/engine/services/CurlLibrary.cpp
  ${PROJECT_SOURCE_DIR}/engine/services/HostNameCheck.cpp)
add_library(quorbel_engine STATIC ${ENGINE_SOURCES} ${PROJECT_SOURCE_DIR}/web/StbLibrary.cpp)
# web/compat: what emscripten 3.1.6's libc++ lacks (<coroutine>).
target_include_directories(quorbel_engine PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/web/compat
  ${QUORBEL_WEB_PREFIX}/include ${QUORBEL_WEB_PREFIX}/include/SDL2 ${WEB_HOST_HEADERS} ${WEB_HOST_HEADERS}/stb)
target_compile_definitions(quorbel_engine PUBLIC QUORBEL_VERSION="${PROJECT_VERSION}")
target_link_libraries(quorbel_engine PUBLIC
  ${QUORBEL_WEB_PREFIX}/lib/libSDL2.a
  ${QUORBEL_WEB_PREFIX}/lib/libzip.a ${QUORBEL_WEB_PREFIX}/lib/libz.a ${QUORBEL_WEB_PREFIX}/lib/libcrypto.a)

quorbel_web_sources(GAME_SOURCES ${PROJECT_SOURCE_DIR}/game)
add_library(quorbel_game STATIC ${GAME_SOURCES})
target_link_libraries(quorbel_game PUBLIC quorbel_engine)

# The page's files: quorbel.js and quorbel.wasm from this link, with web/page.js (the page's own
# part) inside; scripts/web-build adds index.html and the packed assets.
add_executable(quorbel app/main.cpp)
target_link_libraries(quorbel PRIVATE quorbel_game)
target_link_options(quorbel PRIVATE ${WEB_FLAGS}
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  # web/page.js and the packed files' loader (quorbel-data.js) use these.
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','FS_createPath','FS_createDataFile','FS_createPreloadedFile']"
  --pre-js ${PROJECT_SOURCE_DIR}/web/page.js
  # SDL's audio and timers call these from JavaScript; its own link line does not bring them.
  # (A file, as their names start with "$", which the build tools would each escape.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
  -sENVIRONMENT=web)
set_target_properties(quorbel PROPERTIES SUFFIX ".js" LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/page.js)
