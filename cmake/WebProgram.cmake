# The browser program: still-standing.js and .wasm, with the assets and the interface font packed
# into still-standing.data, and the page around them (app/web/page), all in the build folder.
add_executable(still-standing ${PROJECT_SOURCE_DIR}/app/web/main.cpp)
target_link_libraries(still-standing PRIVATE app_program)
set(ks_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS "${ks_font}")
  message(FATAL_ERROR "${ks_font} is missing (fonts-dejavu-core)")
endif()
set(ks_page "${PROJECT_SOURCE_DIR}/app/web/page")
target_link_options(still-standing PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  --pre-js "${ks_page}/PersistentFolder.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--preload-file=${ks_font}@${ks_font}")
set_property(TARGET still-standing APPEND PROPERTY LINK_DEPENDS "${ks_page}/PersistentFolder.js")
# The page itself is ours; emscripten's own page generator is not used.
add_custom_command(TARGET still-standing POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${ks_page}/index.html" "$<TARGET_FILE_DIR:still-standing>/index.html")
