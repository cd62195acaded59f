/*
 * Plays voices on mixer channels from sample buffers kept per clip recipe and pitch step. Start
 * picks a buffer with Convert, Play wraps the part from the start position in a chunk and claims a
 * channel, and Apply sets volume and pause on it. The chunks point into buffers owned by
 * converted_, which keeps them until the backend is destroyed. A channel can be reused once its
 * sound ends, so a voice touches its channel only while the mixer still reports the voice's own
 * chunk there.
 */
#include "engine/desktop/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace Engine {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("sound: no audio output (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("sound: the mixer did not open (") + Mix_GetError() + "); playing silently");
        // Balances the SDL_InitSubSystem above, as no backend will exist to do it in its
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may have settled on another rate or layout than requested; clips are converted to
    // what it reports.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(32);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(rate, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int rate, std::uint16_t format, int channels)
    : rate_(rate), format_(format), channels_(channels) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops and the chunks are freed here, before the members, and with them the sample
    // buffers, are destroyed.
    Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_) Release(v);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const MixerAudioBackend::Converted* MixerAudioBackend::Convert(const AudioClip& clip, float pitch) {
    // Pitch in steps of 1/100: a playing pitch rarely needs more, and it bounds the cache.
    const int pitchKey = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 1, 300);
    const std::vector<std::int16_t>& samples = synth_.Render(clip);
    const AudioClip c = ClipSynthesizer::Sanitized(clip);
    // The multiplier is larger than the highest step, 300, so two steps of one recipe get
    // different keys.
    const std::uint64_t key = ClipSynthesizer::RecipeHash(clip) * 307u + static_cast<std::uint64_t>(pitchKey);
    auto it = converted_.find(key);
    if (it != converted_.end()) return it->second.get();

    // Playing faster is reading the samples as if they were recorded at a higher rate.
    const int sourceRate = std::max(1, c.sampleRate * pitchKey / 100);
    SDL_AudioCVT cvt;
    auto out = std::make_unique<Converted>();
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(c.channels), sourceRate, format_, static_cast<Uint8>(channels_), rate_) < 0) {
        Log::Error(std::string("sound: cannot convert clip '") + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    // SDL converts in place and may need len_mult times the input size on the way.
    std::vector<std::uint8_t> work(std::max<std::size_t>(1, bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult))));
    std::memcpy(work.data(), samples.data(), bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error(std::string("sound: cannot convert clip '") + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    // When no conversion is needed SDL_ConvertAudio is not run, so the size is that of the input.
    work.resize(cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : bytes);
    out->bytes = std::move(work);
    out->pitch = static_cast<float>(pitchKey) / 100.0f;
    return converted_.emplace(key, std::move(out)).first->second.get();
}

void MixerAudioBackend::Release(Voice& v) {
    // A channel that has moved on to another voice's chunk must not be halted.
    if (v.channel >= 0 && Mix_GetChunk(v.channel) == v.chunk) Mix_HaltChannel(v.channel);
    if (v.chunk != nullptr) Mix_FreeChunk(v.chunk);  // a view: frees the header only
    v.chunk = nullptr;
    v.channel = -1;
}

void MixerAudioBackend::Apply(const Voice& v) const {
    if (v.channel < 0 || Mix_GetChunk(v.channel) != v.chunk) return;
    // Only the voice's own volume goes here; the listener's is applied by the mixer's master
    // volume.
    Mix_Volume(v.channel, static_cast<int>(std::lround(std::clamp(v.params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Pitch 0 holds the position, as the source does.
    const bool held = v.paused || v.params.pitch <= 0.0f || (listenerPaused_ && !v.params.ignoreListenerPause);
    if (held) Mix_Pause(v.channel);
    else Mix_Resume(v.channel);
}

void MixerAudioBackend::Play(VoiceId id, Voice& v, float position) {
    Release(v);
    if (v.sound == nullptr || v.sound->bytes.empty()) return;
    const std::size_t frameBytes = static_cast<std::size_t>(channels_) * (SDL_AUDIO_BITSIZE(format_) / 8);
    const float pitch = v.sound->pitch;
    // The position is in seconds at normal pitch, while the buffer is already resampled: 3 s at
    // pitch 1.5 lies 2 s into it.
    const float at = std::isfinite(position) ? std::max(0.0f, position) / pitch : 0.0f;
    // Cut to whole frames before scaling to bytes, so playback cannot start between the channels
    // of a frame. At 44100 Hz, 16-bit stereo, 2 s is byte 352800.
    std::size_t offset = static_cast<std::size_t>(at * static_cast<float>(rate_)) * frameBytes;
    if (offset >= v.sound->bytes.size()) {
        // A one-shot past its end stays silent without a channel; a loop starts over from the
        // beginning.
        if (!v.params.loop) return;
        offset = 0;
    }
    // The mixer does not copy these bytes, so the buffer has to outlive the chunk.
    v.chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(v.sound->bytes.data() + offset), static_cast<Uint32>(v.sound->bytes.size() - offset));
    if (v.chunk == nullptr) return;
    // A loop that starts part way through repeats from that point: the mixer loops whole chunks.
    v.channel = Mix_PlayChannel(-1, v.chunk, v.params.loop ? -1 : 0);
    if (v.channel < 0) {
        Log::Warning(std::string("sound: no free channel: ") + Mix_GetError());
        Mix_FreeChunk(v.chunk);
        v.chunk = nullptr;
        return;
    }
    // A finished voice's channel may have been handed out again; that voice no longer owns it.
    for (auto& [other, ov] : voices_)
        if (other != id && ov.channel == v.channel) ov.channel = -1;
    Apply(v);
}

void MixerAudioBackend::Start(VoiceId voice, const AudioClip& clip, float position, const VoiceParams& params) {
    // An id already in use is restarted: Play releases its old chunk first.
    Voice& v = voices_[voice];
    v.params = params;
    v.paused = false;
    // A failed conversion leaves this null; Play then starts nothing, but the voice stays
    // registered until Stop.
    v.sound = Convert(clip, params.pitch);
    Play(voice, v, position);
}

void MixerAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Release(it->second);
    voices_.erase(it);
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    Apply(it->second);
}

void MixerAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.params = params;
    Apply(it->second);
}

void MixerAudioBackend::Seek(VoiceId voice, float position) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const bool paused = it->second.paused;
    // Moves by starting a new chunk at the new offset, possibly on a different channel.
    Play(voice, it->second, position);
    it->second.paused = paused;
    Apply(it->second);
}

void MixerAudioBackend::SetListener(float volume, bool paused) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    listenerPaused_ = paused;
    Mix_MasterVolume(static_cast<int>(std::lround(listenerVolume_ * MIX_MAX_VOLUME)));
    // Volume needs no further work, but the listener's pause is carried out voice by voice.
    // Lifting it leaves voices with their own pause held.
    for (auto& [id, v] : voices_) Apply(v);
}

}  // namespace Engine
