/*
 * Builds an OpenGL ES 3 context that has no window or surface, and ties its lifetime to an object.
 * Create goes step by step from client extensions to display, API, configuration and context; the
 * first step that fails fills whyNot and yields null. On success the context is already current on
 * the calling thread. MakeCurrent brings it back after another context has been current there.
 */
#include "engine/gl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Matches whole names in the space-separated list, since a bare substring search would also accept
// a longer name that contains the wanted one. A null list, which EGL returns when the query fails,
// counts as empty.
bool HasExtension(const char* extensions, const char* name) {
    if (!extensions) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

// eglGetError also resets the stored error, so this has to run before any other EGL call follows
// the failing one.
std::string Error(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string& whyNot) {
    if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS),
                      "EGL_MESA_platform_surfaceless")) {
        whyNot = "EGL has no surfaceless platform";
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        whyNot = Error("no surfaceless EGL display");
        return nullptr;
    }
    // The display is left initialised: other contexts of this run may share it.
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtension(extensions, "EGL_KHR_surfaceless_context")) {
        whyNot = "EGL cannot draw without a surface";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        whyNot = Error("EGL has no OpenGL ES");
        return nullptr;
    }
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no configuration is not yet a failure: the context can still be made without one
    // where the display has the extension checked next.
    if (!eglChooseConfig(display, configWanted, &config, 1, &configs) || configs < 1) {
        config = nullptr;
    }
    if (!config && !HasExtension(extensions, "EGL_KHR_no_config_context")) {
        whyNot = "EGL offers no OpenGL ES 3 configuration";
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                 EGL_NONE};
    EGLContext context =
        eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        whyNot = Error("no OpenGL ES 3 context");
        return nullptr;
    }
    std::unique_ptr<EglContext> made(new EglContext(display, context));
    // The object already owns the context, so a refusal here destroys it on return, after Error
    // has read the code.
    if (!made->MakeCurrent()) {
        whyNot = Error("the OpenGL ES 3 context cannot be made current");
        return nullptr;
    }
    return made;
}

EglContext::~EglContext() {
    // EGL only marks a context for deletion while it is current, so it is detached first to be
    // freed at once.
    if (eglGetCurrentContext() == context_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display_, context_);
}

bool EglContext::MakeCurrent() {
    if (eglGetCurrentContext() == context_) {
        return true;
    }
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace engine
