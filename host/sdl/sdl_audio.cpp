#include "host/sdl/sdl_audio.h"

#include <SDL.h>

namespace {

constexpr int outputRate = 22050;
constexpr int bufferSamples = 512;
constexpr int bufferCount = 6;

SDL_AudioDeviceID device = 0;

} // namespace

bool sdlOpenAudio(std::string& failureReason) {
    if (device != 0) return true;
    // Qt owns the process's signals; SDL is here for the sound alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "VEXMIR");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failureReason = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = outputRate;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = bufferSamples;
    wanted.callback = nullptr; // queue mode
    // No change allowed: SDL converts to whatever the hardware plays, so the queue stays in our format.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        failureReason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void sdlQueueAudio(const uint8_t* samples, int count) {
    if (device == 0 || count <= 0) return;
    SDL_QueueAudio(device, samples, Uint32(count));
}

int sdlFreeAudioBuffers() {
    if (device == 0) return 0;
    const Uint32 queued = SDL_GetQueuedAudioSize(device);
    const int held = int((queued + bufferSamples - 1) / bufferSamples);
    return held >= bufferCount ? 0 : bufferCount - held;
}

void sdlPauseAudio(bool paused) {
    if (device != 0) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void sdlCloseAudio() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
