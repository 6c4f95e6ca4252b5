/*
 * Finds libpulse's functions at run time and uses them for a short-lived connection that shows
 * whether the sound server responds. The function table is filled once and shared by later probes.
 * Each probe makes its own main loop and context, steps them by hand on the calling thread until
 * the context is ready, fails or runs out of time, and frees both before returning.
 */
#include "sound/soundserverprobe.h"

#include <dlfcn.h>

#include <chrono>
#include <type_traits>

// libpulse is used through the copy Qt Multimedia has already loaded, so the build needs no
// PulseAudio headers and a Qt built without PulseAudio makes this a no-op. The few calls and
// values below are libpulse's stable C interface (pulse/mainloop.h, pulse/context.h).
extern "C" {
struct pa_mainloop;
struct pa_mainloop_api;
struct pa_context;
}

namespace lumera {

namespace {

constexpr int kNoAutospawn = 0x0001;  // PA_CONTEXT_NOAUTOSPAWN
enum PaContextState {                 // pa_context_state_t
    kUnconnected = 0,
    kConnecting = 1,
    kAuthorizing = 2,
    kSettingName = 3,
    kReady = 4,
    kFailed = 5,
    kTerminated = 6,
};

// The members may be called only when `loaded` is true; otherwise some or all of them are null.
struct Libpulse {
    pa_mainloop* (*mainloopNew)() = nullptr;
    void (*mainloopFree)(pa_mainloop*) = nullptr;
    pa_mainloop_api* (*mainloopGetApi)(pa_mainloop*) = nullptr;
    int (*mainloopPrepare)(pa_mainloop*, int timeoutUs) = nullptr;
    int (*mainloopPoll)(pa_mainloop*) = nullptr;
    int (*mainloopDispatch)(pa_mainloop*) = nullptr;
    pa_context* (*contextNew)(pa_mainloop_api*, const char* name) = nullptr;
    int (*contextConnect)(pa_context*, const char* server, int flags,
                          const void* spawnApi) = nullptr;
    int (*contextGetState)(const pa_context*) = nullptr;
    void (*contextDisconnect)(pa_context*) = nullptr;
    void (*contextUnref)(pa_context*) = nullptr;
    bool loaded = false;

    Libpulse() {
        // Only a copy already in the process: the one Qt Multimedia's PulseAudio backend uses.
        void* lib = dlopen("libpulse.so.0", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
        if (!lib) return;
        bool all = true;
        // The cast takes its type from the member being filled, so that declaration must match the
        // C function. One missing symbol leaves `loaded` false.
        const auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            all = all && fn != nullptr;
        };
        get(mainloopNew, "pa_mainloop_new");
        get(mainloopFree, "pa_mainloop_free");
        get(mainloopGetApi, "pa_mainloop_get_api");
        get(mainloopPrepare, "pa_mainloop_prepare");
        get(mainloopPoll, "pa_mainloop_poll");
        get(mainloopDispatch, "pa_mainloop_dispatch");
        get(contextNew, "pa_context_new");
        get(contextConnect, "pa_context_connect");
        get(contextGetState, "pa_context_get_state");
        get(contextDisconnect, "pa_context_disconnect");
        get(contextUnref, "pa_context_unref");
        loaded = all;  // the handle stays open: libpulse stays loaded with Qt Multimedia anyway
    }
};

const Libpulse& libpulse() {
    // Built once, on the first call, even with several threads; the outcome, library found or not,
    // then holds for the rest of the process.
    static const Libpulse lib;
    return lib;
}

}  // namespace

SoundServer probeSoundServer(int timeoutMs) {
    const Libpulse& pa = libpulse();
    if (!pa.loaded) return SoundServer::NotUsed;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

    pa_mainloop* loop = pa.mainloopNew();
    if (!loop) return SoundServer::Absent;
    pa_context* context = pa.contextNew(pa.mainloopGetApi(loop), "Lumera probe");
    SoundServer result = SoundServer::Absent;
    if (context && pa.contextConnect(context, nullptr, kNoAutospawn, nullptr) >= 0) {
        for (;;) {
            // The state is read before the clock, so a server that became ready in the last
            // dispatch counts as Answered even if time has just run out.
            const int state = pa.contextGetState(context);
            if (state == kReady) {
                result = SoundServer::Answered;
                break;
            }
            if (state == kFailed || state == kTerminated) break;
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                result = SoundServer::Hangs;
                break;
            }
            // The poll waits at most the time left, in microseconds: with 100 ms allowed and 30 ms
            // gone, prepare gets 70000. An error in any of the three steps leaves the result
            // Absent.
            if (pa.mainloopPrepare(loop, int(left.count())) < 0 || pa.mainloopPoll(loop) < 0 ||
                pa.mainloopDispatch(loop) < 0)
                break;
        }
        pa.contextDisconnect(context);
    }
    // The context works through the loop's API, so it is released before the loop is freed.
    if (context) pa.contextUnref(context);
    pa.mainloopFree(loop);
    return result;
}

}  // namespace lumera
