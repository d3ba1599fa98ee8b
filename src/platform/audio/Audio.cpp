#include "platform/audio/Audio.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_set>

#include "platform/BackgroundWork.hpp"
#include "platform/Log.hpp"
#include "platform/RuntimeLibrary.hpp"

namespace platform::audio {

namespace {

// SDL_mixer is opened (dlopen) when the device first opens, not linked: it brings two dozen
// libraries of codecs the game's WAV sounds never use (MIDI, tracker, MP3, Ogg, FLAC and theirs),
// which every start loaded before main. A held device loads it when it is released.
struct MixerApi {
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_ChannelFinished) channelFinished = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_FadeInChannelTimed) fadeInChannelTimed = nullptr;
    decltype(&::Mix_FadeOutChannel) fadeOutChannel = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_Init) init = nullptr;
    decltype(&::Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&::Mix_MasterVolume) masterVolume = nullptr;
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_Pause) pause = nullptr;
    decltype(&::Mix_Paused) paused = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
    decltype(&::Mix_QuerySpec) querySpec = nullptr;
    decltype(&::Mix_Quit) quit = nullptr;
    decltype(&::Mix_Resume) resume = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    std::string missing;  // why it cannot be used; empty when it can

    static MixerApi open() {
        MixerApi api;
        RuntimeLibrary lib({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "the sound library");
        lib.bind(api.allocateChannels, "Mix_AllocateChannels");
        lib.bind(api.channelFinished, "Mix_ChannelFinished");
        lib.bind(api.closeAudio, "Mix_CloseAudio");
        lib.bind(api.fadeInChannelTimed, "Mix_FadeInChannelTimed");
        lib.bind(api.fadeOutChannel, "Mix_FadeOutChannel");
        lib.bind(api.freeChunk, "Mix_FreeChunk");
        lib.bind(api.haltChannel, "Mix_HaltChannel");
        lib.bind(api.init, "Mix_Init");
        lib.bind(api.loadWavRw, "Mix_LoadWAV_RW");
        lib.bind(api.masterVolume, "Mix_MasterVolume");
        lib.bind(api.openAudio, "Mix_OpenAudio");
        lib.bind(api.pause, "Mix_Pause");
        lib.bind(api.paused, "Mix_Paused");
        lib.bind(api.playChannelTimed, "Mix_PlayChannelTimed");
        lib.bind(api.playing, "Mix_Playing");
        lib.bind(api.querySpec, "Mix_QuerySpec");
        lib.bind(api.quit, "Mix_Quit");
        lib.bind(api.resume, "Mix_Resume");
        lib.bind(api.volume, "Mix_Volume");
        api.missing = lib.missing();
        return api;
    }
};

// Loaded once, by the first caller (thread-safe); the calls below are made only on an open device.
const MixerApi& mixer() {
    static const MixerApi api = MixerApi::open();
    return api;
}

// The mixer reports ended channels on its own thread (or inside a halt); it only wakes waiters here.
// Which play ended is worked out on the main loop by poll().
std::mutex gEndMutex;
std::condition_variable gEnd;
std::uint64_t gEndCount = 0;

void onChannelEnd(int) {
    {
        std::lock_guard lock(gEndMutex);
        ++gEndCount;
    }
    gEnd.notify_all();
}

// The mixer is one per process: the first open device owns it until it closes.
const void* gOwner = nullptr;

int mixerVolume(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// SDL's dummy driver plays to no one. It mixes at the rate the game's sounds are made at, so that
// none is converted at its first play (converting 22050 Hz to 44100 Hz was most of that play), in
// short buffers, because closing a device waits for about three of them (70 ms with 1024 frames at
// 44100 Hz, 15 ms here). SDL waits whole milliseconds per buffer (5 for 5.8), so on this device a
// play ends about a tenth early in real time; nothing is heard, and headless time is virtual.
constexpr int kSilentFrequency = 22050;
constexpr int kSilentBufferFrames = 128;

bool isDummyDriver() {
    const char* current = SDL_GetCurrentAudioDriver();
    return current && std::strcmp(current, "dummy") == 0;
}

// When SDL looks for a sound card on a machine without one, the ALSA library prints lines of its own
// on stderr; the game says once, in its own words, that it plays silently. The handler is
// process-wide and SDL opens the same library, so setting it before the first open is enough.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void quietSoundSystemMessages() {
    static const bool quiet = [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        int (*setHandler)(Handler) = nullptr;
        RuntimeLibrary alsa({"libasound.so.2"}, "the ALSA library");
        alsa.bind(setHandler, "snd_lib_error_set_handler");
        return setHandler && setHandler(ignoreAlsaMessage) == 0;
    }();
    (void)quiet;
}

bool openMixer(const char* driver, std::string& why) {
    if (!driver) quietSoundSystemMessages();
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const bool dummy = ok && isDummyDriver();
    if (ok && mixer().openAudio(dummy ? kSilentFrequency : MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2,
                                dummy ? kSilentBufferFrames : 1024) != 0) {
        ok = false;
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (!ok) {
        why = SDL_GetError();
    }
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

}  // namespace

struct Audio::Device {
    enum class State { Closed, Held, Opening, Open, Silent, Failed };
    State state = State::Closed;
    // Loaded data goes before the mixer closes; each sound leaves this set when it goes first.
    std::unordered_set<Sound::Impl*> sounds;
    // While Opening: the thread that opens the sound card. What it found is read once it is done
    // (the flag's release and acquire order the rest).
    std::jthread opener;
    std::atomic<bool> openerDone{false};
    bool openerOpened = false;
    std::string openerWhy;

    bool usable() const { return state == State::Open || state == State::Silent; }
    bool waiting() const { return state == State::Held || state == State::Opening; }

    // The opening thread's result, once it has ended; false while it runs.
    bool openerFinished() {
        if (state != State::Opening || !openerDone.load(std::memory_order_acquire)) return false;
        opener.join();
        return true;
    }
};

struct Sound::Impl {
    Mix_Chunk* chunk = nullptr;
    // A PCM WAV file whose header was read at load: decoded by its first play.
    std::filesystem::path pending;
    bool stream = false;
    bool disposed = false;
    double durationMs = 0;
    int playingOn = 0;  // streams: the channel they play on
    std::weak_ptr<Audio::Device> device;

    void release() {
        if (!chunk) return;
        if (auto d = device.lock(); d && d->usable()) {
            d->sounds.erase(this);
            mixer().freeChunk(chunk);
        }
        chunk = nullptr;
    }
    ~Impl() { release(); }
};

Sound::Sound() : impl_(std::make_unique<Impl>()) {}
Sound::~Sound() = default;
bool Sound::isStream() const {
    return impl_->stream;
}
bool Sound::isDisposed() const {
    return impl_->disposed;
}
double Sound::durationMs() const {
    return impl_->chunk || !impl_->pending.empty() ? impl_->durationMs : 0;
}

Audio::Audio(int channels)
    : device_(std::make_shared<Device>()), channels_(static_cast<std::size_t>(std::max(1, channels))) {}

Audio::~Audio() {
    auto& d = *device_;
    if (d.state == Device::State::Opening) {
        d.opener.join();
        // Opened after all, and nothing played on it.
        if (d.openerOpened) {
            mixer().closeAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (gOwner == device_.get()) gOwner = nullptr;
        d.state = Device::State::Closed;
    }
    if (!d.usable()) return;
    mixer().haltChannel(-1);
    channels_.clear();
    ended_.clear();
    for (auto* s : d.sounds) {
        mixer().freeChunk(s->chunk);
        s->chunk = nullptr;
    }
    d.sounds.clear();
    mixer().channelFinished(nullptr);
    mixer().closeAudio();
    mixer().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.state = Device::State::Closed;
    gOwner = nullptr;
}

void Audio::followClock(std::function<double()> nowMs) {
    nowMs_ = std::move(nowMs);
}

double Audio::playLengthMs(const Channel& c) {
    const PlayOptions& o = c.options;
    const double pass = c.sound ? c.sound->durationMs() : 0;
    double length = o.loops < 0 ? std::numeric_limits<double>::infinity() : pass * (o.loops + 1);
    if (o.durationMs >= 0) length = std::min(length, o.durationMs);
    return length;
}

bool Audio::onClock() const {
    return nowMs_ || device_->waiting();
}

double Audio::clockMs() const {
    if (nowMs_) return nowMs_();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Audio::startOnClock(Channel& c) {
    const double now = clockMs();
    c.endsAtMs = now + playLengthMs(c);
    if (c.pausedAtMs >= 0) c.pausedAtMs = now;
}

void Audio::holdDevice() {
    if (device_->state == Device::State::Closed) device_->state = Device::State::Held;
}

void Audio::releaseDevice() {
    auto& d = *device_;
    if (d.state != Device::State::Held) return;
    if (gOwner) {
        adoptOpenedDevice();  // says the device is taken, and ends what played
        return;
    }
    gOwner = device_.get();
    d.state = Device::State::Opening;
    // The library loads here: libraries with thread-local data loaded on another thread while this
    // one runs made LeakSanitizer misread this thread's at the exit check.
    const bool loaded = mixer().missing.empty();
    d.opener = std::jthread([&d, loaded] {
        if (loaded) d.openerOpened = openMixer(nullptr, d.openerWhy);
        SDL_TLSCleanup();  // what SDL keeps for this thread (its error text) goes with it
        d.openerDone.store(true, std::memory_order_release);
    });
}

bool Audio::isHeld() const {
    return device_->waiting();
}

bool Audio::accepting() const {
    return device_->usable() || device_->waiting();
}

bool Audio::open() {
    auto& d = *device_;
    if (d.usable()) return true;
    if (d.state == Device::State::Failed) return false;
    if (d.waiting()) {
        if (d.state == Device::State::Opening) {
            d.opener.join();
        } else if (!gOwner) {
            gOwner = device_.get();
            if (mixer().missing.empty()) d.openerOpened = openMixer(nullptr, d.openerWhy);
        }
        adoptOpenedDevice();
        return d.usable();
    }
    if (gOwner) {
        log::print("Audio: the sound device is in use by another engine; this one plays nothing");
        d.state = Device::State::Failed;
        return false;
    }
    if (const std::string& missing = mixer().missing; !missing.empty()) {
        log::print("Audio: " + missing + "; sounds are not played");
        d.state = Device::State::Failed;
        return false;
    }
    std::string why;
    if (openMixer(nullptr, why)) {
        d.state = Device::State::Open;
    } else {
        std::string silentWhy;
        if (openMixer("dummy", silentWhy)) {
            d.state = Device::State::Silent;
            log::print("Audio: no sound device (" + why + "); playing silently");
        } else {
            d.state = Device::State::Failed;
            log::print("Audio: no sound device (" + why + "); sounds are not played");
            return false;
        }
    }
    gOwner = device_.get();
    configureMixer();
    return true;
}

void Audio::configureMixer() {
    // The mixer marks a pause with the tick count: one in the very first millisecond would not hold.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    mixer().init(MIX_INIT_MP3 | MIX_INIT_OGG);
    mixer().allocateChannels(totalChannels());
    mixer().channelFinished(onChannelEnd);
    mixer().masterVolume(mixerVolume(master_));
    for (int ch = 1; ch <= totalChannels(); ++ch) applyVolume(ch);
}

bool Audio::isSilent() const {
    return device_->state == Device::State::Silent || device_->state == Device::State::Failed;
}

namespace {

// The length in milliseconds of a PCM WAV file from its header (see Audio::pcmWavLength).
std::optional<double> readPcmWavLength(const std::filesystem::path& path) {
    // Plain reads, not a stream: a start reads the headers of every sound of its groups.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    unsigned char head[512];
    ssize_t got = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::pread(fd, head, sizeof head, 0) : -1;
    const auto fileSize = static_cast<std::uint64_t>(std::max<off_t>(0, st.st_size));
    // Bytes at offset at: from the first read when it holds them, else read apart.
    auto bytesAt = [&](std::uint64_t at, unsigned char* out, std::size_t n) {
        if (got >= 0 && at + n <= static_cast<std::uint64_t>(got)) {
            std::memcpy(out, head + at, n);
            return true;
        }
        return ::pread(fd, out, n, static_cast<off_t>(at)) == static_cast<ssize_t>(n);
    };
    auto u32 = [](const unsigned char* p) {
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    };
    auto u16 = [](const unsigned char* p) { return static_cast<unsigned>(p[0] | p[1] << 8); };
    auto length = [&]() -> std::optional<double> {
        unsigned char riff[12];
        if (got < 0 || !bytesAt(0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
            std::memcmp(riff + 8, "WAVE", 4) != 0)
            return std::nullopt;
        unsigned channels = 0, bits = 0;
        std::uint32_t rate = 0;
        std::uint64_t at = 12;
        for (int chunks = 0; chunks < 64 && at + 8 <= fileSize; ++chunks) {
            unsigned char chunk[8];
            if (!bytesAt(at, chunk, 8)) return std::nullopt;
            const std::uint32_t size = u32(chunk + 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                unsigned char fmt[16];
                if (size < 16 || !bytesAt(at + 8, fmt, 16) || u16(fmt) != 1) return std::nullopt;
                channels = u16(fmt + 2);
                rate = u32(fmt + 4);
                bits = u16(fmt + 14);
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                const unsigned frameBytes = channels * (bits / 8);
                if (!rate || !frameBytes || (bits != 8 && bits != 16) || at + 8 + size > fileSize)
                    return std::nullopt;
                return static_cast<double>(size / frameBytes) / rate * 1000.0;
            }
            at += 8 + size + (size & 1);
        }
        return std::nullopt;
    }();
    ::close(fd);
    return length;
}

// Decodes the file into the device's format now.
bool decode(Sound::Impl& impl, const std::filesystem::path& path,
            const std::shared_ptr<Audio::Device>& device) {
    // The mixer leaks a source it was asked to free when decoding fails, so close it here.
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    if (source) {
        impl.chunk = mixer().loadWavRw(source, 0);
        SDL_RWclose(source);
    }
    if (!impl.chunk) {
        log::warning("WARNING : Audio : load - cannot load the sound '" + path.string() + "' (" +
                     SDL_GetError() + ")");
        return false;
    }
    impl.device = device;
    device->sounds.insert(&impl);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (mixer().querySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        const double bytesPerSecond =
            static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        impl.durationMs = impl.chunk->alen / bytesPerSecond * 1000.0;
    }
    return true;
}

// A sound that waits for its first play is decoded there, keeping the length its header gave.
void decodeAtPlay(Sound::Impl& si, const std::shared_ptr<Audio::Device>& device) {
    if (si.chunk || si.pending.empty()) return;
    const auto path = std::move(si.pending);
    si.pending.clear();
    const double length = si.durationMs;
    si.durationMs = decode(si, path, device) ? length : 0;
}

// A plain PCM WAV file waits for its first play, and so does the device: a start loads every sound
// of its groups, most of which it never plays, and converting them all to the device's rate was
// most of a start's work. True when the sound waits.
bool waitsForPlay(Sound::Impl& impl, const std::filesystem::path& path, bool stream,
                  const std::shared_ptr<Audio::Device>& device, std::optional<double> length) {
    impl.stream = stream;
    if (!length) return false;
    impl.pending = path;
    impl.durationMs = *length;
    impl.device = device;
    return true;
}

}  // namespace

void Audio::adoptOpenedDevice() {
    auto& d = *device_;
    const double now = clockMs();  // read while the plays are still on the audio's clock
    if (d.openerOpened) {
        d.state = Device::State::Open;
    } else if (gOwner != device_.get()) {
        log::print("Audio: the sound device is in use by another engine; this one plays nothing");
        d.state = Device::State::Failed;
    } else if (const std::string& missing = mixer().missing; !missing.empty()) {
        log::print("Audio: " + missing + "; sounds are not played");
        d.state = Device::State::Failed;
    } else if (std::string silentWhy; openMixer("dummy", silentWhy)) {
        d.state = Device::State::Silent;
        log::print("Audio: no sound device (" + d.openerWhy + "); playing silently");
    } else {
        d.state = Device::State::Failed;
        log::print("Audio: no sound device (" + d.openerWhy + "); sounds are not played");
    }
    if (!d.usable()) {
        if (gOwner == device_.get()) gOwner = nullptr;
        for (int ch = 1; ch <= totalChannels(); ++ch) end(ch, false);
        return;
    }
    configureMixer();
    // What still plays by the clock goes on on the device for the time it has left.
    for (int ch = 1; ch <= totalChannels(); ++ch) {
        auto& c = channels_[static_cast<std::size_t>(ch - 1)];
        if (!c.sound) continue;
        const bool paused = c.pausedAtMs >= 0;
        const double left = c.endsAtMs - (paused ? c.pausedAtMs : now);
        if (!(left > 0)) continue;  // ended: the next poll reports it
        auto& si = c.sound->impl();
        decodeAtPlay(si, device_);
        if (!si.chunk) {
            end(ch, false);
            continue;
        }
        applyVolume(ch);
        const int ticks = std::isfinite(left) ? static_cast<int>(std::ceil(left)) : -1;
        mixer().playChannelTimed(ch - 1, si.chunk, -1, ticks);
        if (paused) mixer().pause(ch - 1);
    }
}

std::shared_ptr<Sound> Audio::loadSound(const std::filesystem::path& path) {
    return loadSounds({{path, false}}).front();
}

std::shared_ptr<Sound> Audio::loadStream(const std::filesystem::path& path) {
    return loadSounds({{path, true}}).front();
}

std::optional<double> Audio::pcmWavLength(const std::filesystem::path& path) {
    return readPcmWavLength(path);
}

std::vector<std::shared_ptr<Sound>> Audio::loadSounds(const std::vector<SoundFile>& files) {
    std::vector<std::optional<double>> lengths(files.size());
    std::vector<std::size_t> unread;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].header)
            lengths[i] = *files[i].header;
        else
            unread.push_back(i);
    }
    const auto read = [&](int k) {
        const std::size_t i = unread[static_cast<std::size_t>(k)];
        lengths[i] = readPcmWavLength(files[i].path);
    };
    if (unread.size() > 1)
        runInParallel(static_cast<int>(unread.size()), read);
    else if (!unread.empty())
        read(0);
    std::vector<std::shared_ptr<Sound>> sounds;
    sounds.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto sound = std::shared_ptr<Sound>(new Sound());
        const auto& path = files[i].path;
        const bool stream = files[i].stream;
        if (!waitsForPlay(sound->impl(), path, stream, device_, lengths[i]) &&
            (!open() || !decode(sound->impl(), path, device_)))
            sound = nullptr;
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

void Audio::dispose(const std::shared_ptr<Sound>& sound) {
    if (!sound || sound->impl().disposed) return;
    for (int ch = 1; ch <= totalChannels(); ++ch)
        if (channels_[ch - 1].sound == sound) stop(ch);
    sound->impl().release();
    sound->impl().pending.clear();
    sound->impl().disposed = true;
}

void Audio::applyVolume(int channel) {
    if (!device_->usable() || !valid(channel)) return;
    const auto& c = channels_[static_cast<std::size_t>(channel - 1)];
    mixer().volume(channel - 1, mixerVolume(std::min(c.volume, c.maxVolume)));
}

bool Audio::start(int channel, Channel& c) {
    if (!device_->usable()) {
        startOnClock(c);  // held: the play goes on on the clock alone
        return true;
    }
    applyVolume(channel);
    const PlayOptions& o = c.options;
    const int loops = o.loops < 0 ? -1 : o.loops;
    const int ticks = o.durationMs < 0 ? -1 : static_cast<int>(std::ceil(o.durationMs));
    Mix_Chunk* chunk = c.sound->impl().chunk;
    const int rc = o.fadeInMs > 0 ? mixer().fadeInChannelTimed(channel - 1, chunk, loops,
                                                               static_cast<int>(std::ceil(o.fadeInMs)), ticks)
                                  : mixer().playChannelTimed(channel - 1, chunk, loops, ticks);
    if (onClock()) startOnClock(c);
    return rc >= 0;
}

void Audio::end(int channel, bool completed) {
    auto& c = channels_[static_cast<std::size_t>(channel - 1)];
    if (!c.sound) return;
    if (c.sound->impl().playingOn == channel) c.sound->impl().playingOn = 0;
    ended_.push_back({CompletionEvent{channel, c.sound, completed}, std::move(c.onComplete)});
    c.sound.reset();
    c.onComplete = nullptr;
    c.stopping = false;
}

int Audio::play(const std::shared_ptr<Sound>& sound, PlayOptions options) {
    if (!sound || sound->impl().disposed || !(device_->waiting() || open())) return 0;
    auto& si = sound->impl();
    // A held device decodes at its opening what still plays then.
    if (device_->usable()) decodeAtPlay(si, device_);
    if (!si.chunk && (si.pending.empty() || !device_->waiting())) return 0;
    if (si.stream && si.playingOn && isChannelActive(si.playingOn)) return 0;
    int channel = options.channel;
    if (channel == 0) {
        channel = findFreeChannel(reserved_ + 1);
        if (channel == 0) return 0;
    } else if (!valid(channel) || isChannelActive(channel)) {
        return 0;
    }
    end(channel, true);  // a play that ended before poll() saw it reports first
    auto& c = channels_[static_cast<std::size_t>(channel - 1)];
    c.sound = sound;
    c.onComplete = std::move(options.onComplete);
    options.onComplete = nullptr;
    c.options = options;
    c.stopping = false;
    c.pausedAtMs = -1;
    if (!start(channel, c)) {
        c.sound.reset();
        c.onComplete = nullptr;
        return 0;
    }
    if (si.stream) si.playingOn = channel;
    return channel;
}

template <typename F>
int Audio::forChannels(int channel, F f) {
    if (!accepting()) return 0;
    if (channel == 0) {
        int n = 0;
        for (int ch = 1; ch <= totalChannels(); ++ch) n += f(ch);
        return n;
    }
    return valid(channel) ? f(channel) : 0;
}

int Audio::stop(int channel) {
    return forChannels(channel, [this](int ch) {
        if (!isChannelActive(ch)) return 0;
        if (device_->usable()) mixer().haltChannel(ch - 1);
        end(ch, false);
        return 1;
    });
}

int Audio::pause(int channel) {
    return forChannels(channel, [this](int ch) {
        if (!isChannelPlaying(ch)) return 0;
        if (device_->usable()) mixer().pause(ch - 1);
        if (onClock()) channels_[static_cast<std::size_t>(ch - 1)].pausedAtMs = clockMs();
        return 1;
    });
}

int Audio::resume(int channel) {
    return forChannels(channel, [this](int ch) {
        if (!isChannelPaused(ch)) return 0;
        if (device_->usable()) mixer().resume(ch - 1);
        if (onClock()) {
            auto& c = channels_[static_cast<std::size_t>(ch - 1)];
            c.endsAtMs += clockMs() - c.pausedAtMs;
            c.pausedAtMs = -1;
        }
        return 1;
    });
}

int Audio::fadeOut(int channel, double ms) {
    if (!(ms > 0)) return stop(channel);
    return forChannels(channel, [this, ms](int ch) {
        if (!isChannelActive(ch)) return 0;
        auto& c = channels_[static_cast<std::size_t>(ch - 1)];
        c.stopping = true;
        if (device_->usable()) mixer().fadeOutChannel(ch - 1, static_cast<int>(std::ceil(ms)));
        // A paused fade waits with the play; its end moves on at the resume.
        if (onClock()) c.endsAtMs = std::min(c.endsAtMs, (c.pausedAtMs >= 0 ? c.pausedAtMs : clockMs()) + ms);
        return 1;
    });
}

bool Audio::rewind(int channel) {
    if (!valid(channel) || !isChannelActive(channel)) return false;
    auto& c = channels_[static_cast<std::size_t>(channel - 1)];
    if (!c.sound) return false;
    const bool paused = isChannelPaused(channel);
    c.options.fadeInMs = 0;
    if (!start(channel, c)) return false;
    if (paused && device_->usable()) mixer().pause(channel - 1);
    return true;
}

bool Audio::rewind(const std::shared_ptr<Sound>& sound) {
    if (!sound || sound->impl().disposed) return false;
    for (int ch = 1; ch <= totalChannels(); ++ch)
        if (channels_[static_cast<std::size_t>(ch - 1)].sound == sound) rewind(ch);
    return true;
}

bool Audio::setVolume(double volume, int channel) {
    if (std::isnan(volume)) return false;
    volume = std::clamp(volume, 0.0, 1.0);
    if (channel == 0) {
        master_ = volume;
        if (device_->usable()) mixer().masterVolume(mixerVolume(volume));
        return true;
    }
    if (!valid(channel)) return false;
    channels_[static_cast<std::size_t>(channel - 1)].volume = volume;
    applyVolume(channel);
    return true;
}

double Audio::volume(int channel) const {
    if (channel == 0) return master_;
    return valid(channel) ? channels_[static_cast<std::size_t>(channel - 1)].volume : 0;
}

bool Audio::setMaxVolume(double volume, int channel) {
    if (!valid(channel) || std::isnan(volume)) return false;
    channels_[static_cast<std::size_t>(channel - 1)].maxVolume = std::clamp(volume, 0.0, 1.0);
    applyVolume(channel);
    return true;
}

double Audio::maxVolume(int channel) const {
    return valid(channel) ? channels_[static_cast<std::size_t>(channel - 1)].maxVolume : 0;
}

int Audio::reserveChannels(int n) {
    reserved_ = std::clamp(n, 0, totalChannels());
    return reserved_;
}

int Audio::freeChannels() const {
    int n = 0;
    for (int ch = reserved_ + 1; ch <= totalChannels(); ++ch)
        if (!isChannelActive(ch)) ++n;
    return n;
}

int Audio::findFreeChannel(int start) const {
    for (int ch = std::max(1, start); ch <= totalChannels(); ++ch)
        if (!isChannelActive(ch)) return ch;
    return 0;
}

bool Audio::isChannelActive(int channel) const {
    if (!accepting() || !valid(channel)) return false;
    if (onClock()) {
        const auto& c = channels_[static_cast<std::size_t>(channel - 1)];
        return c.sound && (c.pausedAtMs >= 0 || clockMs() < c.endsAtMs);
    }
    return mixer().playing(channel - 1) != 0;
}

bool Audio::isChannelPlaying(int channel) const {
    return isChannelActive(channel) && !isPausedNow(channel);
}

bool Audio::isChannelPaused(int channel) const {
    return isChannelActive(channel) && isPausedNow(channel);
}

bool Audio::isPausedNow(int channel) const {
    if (onClock()) return channels_[static_cast<std::size_t>(channel - 1)].pausedAtMs >= 0;
    return mixer().paused(channel - 1) != 0;
}

std::size_t Audio::poll() {
    if (device_->openerFinished()) adoptOpenedDevice();
    if (accepting())
        for (int ch = 1; ch <= totalChannels(); ++ch) {
            const auto& c = channels_[static_cast<std::size_t>(ch - 1)];
            if (c.sound && !isChannelActive(ch)) end(ch, !c.stopping);
        }
    auto ready = std::move(ended_);
    ended_.clear();
    for (auto& [event, listener] : ready)
        if (listener) listener(event);
    return ready.size();
}

void Audio::waitForChannelEnd(std::chrono::milliseconds timeout) {
    std::unique_lock lock(gEndMutex);
    const auto seen = gEndCount;
    gEnd.wait_for(lock, timeout, [seen] { return gEndCount != seen; });
}

}  // namespace platform::audio
