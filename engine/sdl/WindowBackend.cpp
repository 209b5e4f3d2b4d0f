/*
 * Opens a window, draws the runtime's world into it and runs the frame loop. Open tries OpenGL
 * first when asked and otherwise, or when that fails, uses an SDL renderer; the constructor then
 * hooks DrawFrame into the runtime and registers the window for screen captures. Run handles
 * events, advances the runtime, presents the picture and waits for the next frame's time.
 * DrawFrame only fills the back buffer, so Capture can use it as well without showing anything.
 * The runtime must outlive the window, because the destructor unhooks from it.
 */
#include "engine/sdl/WindowBackend.h"

#include <string>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/gl/GlRenderer.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/time/FrameTimes.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

// The main thread's own CPU time: what it waits for (the GPU, the next frame) is not in it.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Whole seconds plus nanoseconds: 2 s and 500000000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

// Returns PORTRAIT when it fits, else the largest size of the same shape that fits, less some
// room. The tighter axis decides: a usable area wide enough but half as tall as PORTRAIT gives a
// scale of 0.5 * 0.92 = 0.46.
glm::ivec2 WindowBackend::FitSize(glm::ivec2 usable) {
    if (usable.x >= PORTRAIT.x && usable.y >= PORTRAIT.y) {
        return PORTRAIT;
    }
    // Room for the title bar and the frame, which the usable area does not count.
    constexpr float kRoom = 0.92f;
    const float scale = std::min(static_cast<float>(usable.x) / PORTRAIT.x,
                                 static_cast<float>(usable.y) / PORTRAIT.y) *
                        kRoom;
    // The conversion cuts off fractions, so a tiny area could come out as 0; a window needs at
    // least one pixel each way.
    return {std::max(1, static_cast<int>(PORTRAIT.x * scale)),
            std::max(1, static_cast<int>(PORTRAIT.y * scale))};
}

std::unique_ptr<WindowBackend> WindowBackend::Open(Runtime& runtime, const std::string& title,
                                                   std::string& whyNot, RendererKind wanted) {
    // SDL counts these starts, so each failing return below gives its own back with
    // SDL_QuitSubSystem; on success the destructor does.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drivers that draw nowhere; a window there would run unseen forever.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        whyNot = "no screen to draw on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Rect usable{0, 0, PORTRAIT.x, PORTRAIT.y};
    // When the display does not tell its bounds, it is taken to be exactly PORTRAIT, which FitSize
    // then returns unscaled.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = {0, 0, PORTRAIT.x, PORTRAIT.y};
    }
    const glm::ivec2 size = FitSize({usable.w, usable.h});
    std::string noGl;
    // A failure here does not end Open: the reason goes into noGl and is logged with the software
    // renderer, while whyNot is filled only when no window can be made at all.
    if (wanted == RendererKind::Gl) {
        if (auto window = OpenGl(runtime, title, size, noGl)) {
            runtime.GetLog().Info(LogLine(RendererKind::Gl, window->gl_->Description()));
            return window;
        }
    }
    // The attributes set by OpenGl would otherwise stay in force for whatever SDL creates next.
    SDL_GL_ResetAttributes();
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_RESIZABLE);
    if (!window) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // An accelerated renderer is preferred, SDL's software one is the fallback; the error reported
    // is that of the last attempt.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        whyNot = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    runtime.GetLog().Info(LogLine(RendererKind::Software, noGl.empty() ? "" : "no GL: " + noGl));
    return std::unique_ptr<WindowBackend>(
        new WindowBackend(runtime, window, renderer, nullptr, nullptr));
}

std::unique_ptr<WindowBackend> WindowBackend::OpenGl(Runtime& runtime, const std::string& title,
                                                     glm::ivec2 size, std::string& whyNot) {
    // Attributes must be set before the window is made, since SDL picks the window's pixel format
    // from them. They ask for an OpenGL ES 3.0 context. On failure this method undoes its own
    // window and context but leaves the video subsystem to Open, which still needs it.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!window) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        whyNot = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The frames are paced by Run, not by the display.
    SDL_GL_SetSwapInterval(0);
    // SDL_GL_CreateContext has made the context current, so GL calls work from here on.
    std::unique_ptr<GlRenderer> gl = GlRenderer::Create(whyNot, &runtime.Service<UiWorld>());
    if (!gl) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<WindowBackend>(
        new WindowBackend(runtime, window, nullptr, context, std::move(gl)));
}

// Takes over the window and either a renderer or a context with its GlRenderer. The title is read
// back from the window and kept, so that Run adds the frame rate to the plain title each time
// instead of to the last one.
WindowBackend::WindowBackend(Runtime& runtime, SDL_Window* window, SDL_Renderer* renderer,
                             SDL_GLContext context, std::unique_ptr<GlRenderer> gl)
    : runtime_(runtime),
      window_(window),
      renderer_(renderer),
      context_(context),
      title_(SDL_GetWindowTitle(window)),
      events_(runtime.GetInput()),
      gl_(std::move(gl)) {
    // Exactly one of gl_ and drawer_ is set from here on, and the other methods choose their path
    // by gl_. The test reads the member, as the parameter has been moved from.
    if (!gl_) {
        drawer_ = std::make_unique<SceneDrawer>(renderer, &runtime.Service<UiWorld>());
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    runtime_.GetInput().SetScreenSize({w, h});
    // The hook captures this, so the destructor has to remove it.
    runtime_.SetRenderHook([this] { DrawFrame(runtime_.Service<RenderWorld>()); });
    runtime_.Service<ScreenCapture>().SetBackend(this);
}

WindowBackend::~WindowBackend() {
    // Another backend may have been registered since; only our own registration is taken back.
    if (runtime_.Service<ScreenCapture>().Backend() == this) {
        runtime_.Service<ScreenCapture>().SetBackend(nullptr);
    }
    runtime_.SetRenderHook(nullptr);
    // The drawer goes before the renderer, because destroying an SDL renderer also frees its
    // textures.
    drawer_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (context_) {
        // Deleting GL objects acts on the current context, so ours is made current before gl_
        // goes, and is deleted only after it.
        SDL_GL_MakeCurrent(window_, context_);
        gl_.reset();
        SDL_GL_DeleteContext(context_);
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Runs until a quit is requested or maxFrames frames are done, 0 meaning no limit. With paced
// false, frames follow each other without a wait.
void WindowBackend::Run(std::uint64_t maxFrames, bool paced) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto now = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
    };
    const double step = 1.0 / FRAMES_PER_SECOND;
    double last = now();
    double next = last;
    double secondStart = last;
    std::uint64_t secondFrames = 0;
    FrameTimes& times = runtime_.Service<FrameTimes>();
    for (std::uint64_t frame = 0; maxFrames == 0 || frame < maxFrames; ++frame) {
        const double begin = now();
        // Taken before the events, so that handling them counts as work.
        const double workBegin = ThreadSeconds();
        events_.NewFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            events_.Handle(event);
        }
        if (events_.QuitRequested()) {
            break;
        }
        const double start = now();
        // Measured from one frame's start to the next, so it includes the wait. The upper limit
        // keeps a long stall from reaching the runtime as one huge step.
        const float delta =
            static_cast<float>(std::clamp(start - last, 0.0, double{MAX_FRAME_SECONDS}));
        last = start;
        // The first frame has no earlier one to measure from and gets the nominal step.
        runtime_.Frame(frame == 0 ? static_cast<float>(step) : delta);
        gl_ ? SDL_GL_SwapWindow(window_) : SDL_RenderPresent(renderer_);
        ++frames_;
        ++secondFrames;
        const double work = ThreadSeconds() - workBegin;

        const double end = now();
        if (end - secondStart >= 1.0) {
            // Divided by the time really passed, not by one second: 61 frames in 1.02 s give 59.8,
            // shown as 60.
            framesPerSecond_ = secondFrames / (end - secondStart);
            secondStart = end;
            secondFrames = 0;
            const std::string title =
                title_ + " - " + std::to_string(static_cast<int>(std::lround(framesPerSecond_))) +
                " fps";
            SDL_SetWindowTitle(window_, title.c_str());
        }
        if (paced) {
            // The deadline moves on by a fixed step rather than from the present moment, so small
            // errors of waiting do not add up. A frame late by up to one step keeps the schedule,
            // and the following ones wait less until it is met.
            next += step;
            const double behind = now() - next;
            if (behind > step) {
                next = now();  // fell behind: carry on from here rather than rush
            } else if (behind < 0.0) {
                // SDL_Delay takes whole milliseconds and the fraction is cut: 12.5 ms early waits
                // for 12.
                SDL_Delay(static_cast<Uint32>(-behind * 1000.0));
            }
        }
        // The first figure is the whole frame with its wait, the second only the thread's CPU time
        // up to the present call.
        times.Add(now() - begin, work);
    }
}

// The size in pixels, which on a high-density display can exceed the window's size; zero when the
// renderer cannot tell it.
glm::ivec2 WindowBackend::DrawableSize() const {
    int w = 0;
    int h = 0;
    if (gl_) {
        SDL_GL_GetDrawableSize(window_, &w, &h);
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return {0, 0};
    }
    return {w, h};
}

void WindowBackend::DrawFrame(const RenderWorld& world) {
    const glm::ivec2 size = DrawableSize();
    // A size of zero is not passed on, so the last usable screen size stays in force.
    if (size.x > 0 && size.y > 0) {
        runtime_.GetInput().SetScreenSize(size);
    }
    const glm::ivec2 screen = runtime_.GetInput().ScreenSize();
    const UiDrawList& ui = runtime_.Service<UiWorld>().BuildDrawList();
    if (gl_) {
        // GL calls go to whichever context is current on the thread, so ours is chosen before
        // drawing.
        SDL_GL_MakeCurrent(window_, context_);
        gl_->Draw(world, screen, &ui);
    } else {
        drawer_->Draw(world, &ui, screen);
    }
}

std::size_t WindowBackend::TrianglesDrawn() const {
    return gl_ ? gl_->Scene().TrianglesDrawn() : drawer_->TrianglesDrawn();
}

bool WindowBackend::Capture(const std::filesystem::path& file) {
    // Drawn again into the back buffer and read from there; the frame's own drawing follows.
    DrawFrame(runtime_.Service<RenderWorld>());
    if (gl_) {
        std::vector<std::uint8_t> picture;
        GlRenderer::ReadPixels(DrawableSize(), picture);
        return PngFile::Write(file, DrawableSize(), picture);
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return false;
    }
    // The format matches the one asked of SDL_RenderReadPixels below, so the pixels land in the
    // surface without another conversion.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool written = false;
    if (picture && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        picture->pixels, picture->pitch) == 0) {
        // Some renderers leave the alpha of the back buffer at 0: a screenshot is opaque.
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, in bytes, since a surface may pad them beyond w * 4.
            auto* row = reinterpret_cast<std::uint32_t*>(
                static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < w; ++x) {
                // Alpha is the top byte in ARGB8888: 0x00123456 becomes 0xFF123456.
                row[x] |= 0xFF000000u;
            }
        }
        written = PngFile::Write(picture, file);
    }
    // Reached on failure as well; SDL_FreeSurface accepts a null surface.
    SDL_FreeSurface(picture);
    return written;
}

}  // namespace engine
