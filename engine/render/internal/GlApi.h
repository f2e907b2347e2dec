#pragma once

// The OpenGL entry points: epoxy's loader on the desktop (OpenGL 3.3 core), the browser's WebGL 2
// through OpenGL ES 3.0 headers. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Gl
{
// Whether the current context offers what the renderer uses: 3.3 core, or any WebGL 2 context.
inline bool HasRequiredVersion()
{
#ifdef __EMSCRIPTEN__
    return true; // the window only ever makes an ES 3.0 (WebGL 2) context
#else
    return epoxy_gl_version() >= 33;
#endif
}
} // namespace Engine::Gl
