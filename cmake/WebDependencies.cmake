# The third-party libraries of a WebAssembly build (emscripten), under the same target names the
# native build gets from find_package, so no other CMake file tells the two apart.
#   - Bullet, SDL2, FreeType and SQLite: static libraries built from Debian's source packages by
#     scripts/build-web, whose install prefixes come in KS_WEB_DEPS_PREFIXES;
#   - OpenAL, OpenGL ES 3 and threads: emscripten's own (OpenAL on WebAudio, WebGL 2);
#   - the header-only libraries (GLM, JSON, spdlog with fmt, CLI11, stb): Debian's headers, reached
#     through a folder of links so that no other system header is on the path.

set(KS_WEB_DEPS_PREFIXES "" CACHE STRING "Install prefixes of the libraries scripts/build-web built")

function(ks_web_find out what)
  foreach(prefix ${KS_WEB_DEPS_PREFIXES})
    if(EXISTS "${prefix}/${what}")
      set(${out} "${prefix}/${what}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${what} is in none of KS_WEB_DEPS_PREFIXES (run scripts/build-web)")
endfunction()

set(ks_web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${ks_web_headers}")
foreach(dir glm nlohmann spdlog fmt CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${ks_web_headers}/${dir}" SYMBOLIC)
endforeach()

function(ks_web_interface name)
  cmake_parse_arguments(KS "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(KS_INCLUDES)
    # Third-party headers are the libraries' business: their warnings are not ours.
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${KS_INCLUDES}")
    target_include_directories(${name} INTERFACE ${KS_INCLUDES})
  endif()
  target_link_libraries(${name} INTERFACE ${KS_LIBS})
  target_compile_definitions(${name} INTERFACE ${KS_DEFINES})
  target_link_options(${name} INTERFACE ${KS_OPTIONS})
endfunction()

ks_web_interface(glm::glm INCLUDES "${ks_web_headers}")
ks_web_interface(nlohmann_json::nlohmann_json INCLUDES "${ks_web_headers}")
# spdlog and fmt header-only: Debian ships both libraries' inline sources.
ks_web_interface(spdlog::spdlog INCLUDES "${ks_web_headers}" DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
ks_web_interface(CLI11::CLI11 INCLUDES "${ks_web_headers}")
ks_web_interface(Threads::Threads)
ks_web_interface(OpenAL::OpenAL LIBS openal)
# WebGL 2 through emscripten's OpenGL ES 3 headers; the link options of the program choose it.
ks_web_interface(PkgConfig::EPOXY)

ks_web_find(ks_sqlite_include include/sqlite3.h)
ks_web_find(ks_sqlite_lib lib/libsqlite3.a)
get_filename_component(ks_sqlite_include "${ks_sqlite_include}" DIRECTORY)
ks_web_interface(SQLite::SQLite3 INCLUDES "${ks_sqlite_include}" LIBS "${ks_sqlite_lib}")

ks_web_find(ks_bullet_include include/bullet/btBulletDynamicsCommon.h)
get_filename_component(ks_bullet_include "${ks_bullet_include}" DIRECTORY)
set(ks_bullet_libs "")
foreach(lib BulletDynamics BulletCollision LinearMath)
  ks_web_find(ks_lib lib/lib${lib}.a)
  list(APPEND ks_bullet_libs "${ks_lib}")
endforeach()
ks_web_interface(PkgConfig::BULLET INCLUDES "${ks_bullet_include}" LIBS ${ks_bullet_libs})

ks_web_find(ks_freetype_include include/freetype2/ft2build.h)
get_filename_component(ks_freetype_include "${ks_freetype_include}" DIRECTORY)
ks_web_find(ks_freetype_lib lib/libfreetype.a)
ks_web_interface(PkgConfig::FREETYPE INCLUDES "${ks_freetype_include}" LIBS "${ks_freetype_lib}")

ks_web_find(ks_sdl_include include/SDL2/SDL.h)
get_filename_component(ks_sdl_include "${ks_sdl_include}" DIRECTORY)
get_filename_component(ks_sdl_include "${ks_sdl_include}" DIRECTORY)
ks_web_find(ks_sdl_lib lib/libSDL2.a)
ks_web_interface(SDL2::SDL2 INCLUDES "${ks_sdl_include}" LIBS "${ks_sdl_lib}")
