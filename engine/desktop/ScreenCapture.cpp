/*
 * Renders a world into a memory surface through SDL's software renderer, and can encode the result
 * as a PNG. Render builds a renderer and a painter for a single frame, borrowing the resources and
 * frame renderer given to the constructor or making temporary ones. CaptureToPng encodes into a
 * string first and hands the finished bytes to AtomicFile.
 */
#include "engine/desktop/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/FrameRenderer.h"
#include "engine/desktop/Painter.h"
#include "engine/platform/Screen.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace Engine {
namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Ignores the requested move and reports the end, since writes can only append. The size above
    // is reported as unknown.
    rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        // SDL expects the number of objects written here, not the number of bytes.
        return n;
    };
    // Frees the stream alone; the string keeps its bytes for the caller.
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

SDL_Surface* ScreenCapture::Render(World& world, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("screen capture: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // Declared at function level so that temporary resources outlive the painter that refers to
    // them.
    std::optional<DrawResources> own;
    DrawResources* res = resources_;
    if (res == nullptr) {
        try {
            res = &own.emplace(world.GetPaths().resources);
        } catch (const std::exception& e) {
            Log::Exception(e, "screen capture");
            return nullptr;
        }
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) {
        Log::Error(std::string("screen capture: no surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (renderer == nullptr) {
        Log::Error(std::string("screen capture: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    {
        // The enclosing scope destroys the painter before the renderer goes, because its textures
        // belong to that renderer.
        Painter painter(renderer, res->Sprites(), res->Texts());
        std::optional<FrameRenderer> ownFrame;
        FrameRenderer& frame = frame_ != nullptr ? *frame_ : ownFrame.emplace();
        frame.Draw(world, painter);
        // Carries out drawing commands still queued, so the surface holds the whole frame before
        // the renderer is destroyed.
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return target;
}

bool ScreenCapture::CaptureToPng(World& world, const std::filesystem::path& file, int width, int height) {
    SDL_Surface* frame = Render(world, width, height);
    if (frame == nullptr) return false;
    std::string png;
    SDL_RWops* out = StringWriter(png);
    // The final 1 makes SDL_image close the stream, so `out` must not be used or freed afterwards.
    const bool encoded = out != nullptr && IMG_SavePNG_RW(frame, out, 1) == 0;
    SDL_FreeSurface(frame);
    if (!encoded) {
        Log::Error("screen capture: PNG encoding failed: " + std::string(IMG_GetError()));
        return false;
    }
    if (!AtomicFile::Write(file, png)) return false;
    Log::Info("screen capture: wrote " + file.string() + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return true;
}

bool ScreenCapture::CaptureToPng(World& world, const std::filesystem::path& file, int sizeFactor) {
    if (sizeFactor < 1 || sizeFactor > 8) {
        Log::Error("screen capture: size factor " + std::to_string(sizeFactor) + " is outside 1..8");
        return false;
    }
    // The other overload still applies the side limit: a 1280-wide screen at factor 8 asks for
    // 10240, above 8192, and is refused.
    return CaptureToPng(world, file, world.GetScreen().Width() * sizeFactor, world.GetScreen().Height() * sizeFactor);
}

}  // namespace Engine
