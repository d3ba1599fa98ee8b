#pragma once

// Sounds on numbered channels (1 to totalChannels()). The device opens at the first use, so a runtime
// that never plays needs no sound card. Without a usable device the audio plays silently on a device
// of its own (one note is printed) and behaves the same otherwise: channels, durations, completions.
// Completion listeners are called by poll(), which the runtime calls on the main loop every frame.
// On a virtual clock (followClock) a play lasts its length on that clock: what is active, paused or
// ended is worked out from the clock alone, and the mixer's own thread and timing reach nothing.
//
// A held device (holdDevice) stays closed until releaseDevice, so that a window's first frame waits
// neither for the sound library nor for the device: plays go on meanwhile as on a followed clock
// (the audio's own, in real time), the library loads and the device opens on a thread of their own
// once released, and poll() hands the plays still going to the device when it is open.
//
// A plain PCM WAV file is decoded by its first play (its header, read at load, gives its length);
// other files are decoded when loaded. Streams are decoded like whole sounds; what sets them apart
// is that a stream plays on one channel at a time and rewinding it restarts it where it plays.
// Pitch is not supported.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.hpp"

namespace platform::audio {

class Sound;

struct CompletionEvent {
    int channel = 0;
    std::shared_ptr<Sound> sound;
    bool completed = false;  // false when it was stopped, faded out or disposed
};

struct PlayOptions {
    int channel = 0;         // 0: the first free channel that is not reserved
    int loops = 0;           // further repetitions; -1 forever
    double durationMs = -1;  // stops after this long; negative: no limit
    double fadeInMs = 0;
    std::function<void(const CompletionEvent&)> onComplete = nullptr;
};

// A loaded sound or stream; it can travel inside a Value. Its data goes with the last reference.
class Sound : public Object {
  public:
    ~Sound() override;
    std::string typeName() const override { return "sound"; }
    bool isStream() const;
    bool isDisposed() const;
    // Length of one pass in milliseconds; 0 once disposed.
    double durationMs() const;

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    friend class Audio;
    Sound();
    std::unique_ptr<Impl> impl_;
};

class Audio {
  public:
    explicit Audio(int channels = 32);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Until releaseDevice the device does not open (see above); a sound that must be decoded at its
    // load (not a plain PCM WAV file) opens it at once all the same.
    void holdDevice();
    // Opens the held device on a thread of its own; nothing when it is not held.
    void releaseDevice();
    // Held, or released and not open yet.
    bool isHeld() const;

    // From now on plays end by this clock (milliseconds), not by the mixer's real time.
    void followClock(std::function<double()> nowMs);
    bool followsClock() const { return static_cast<bool>(nowMs_); }

    // Nothing when the file cannot be read or decoded (a warning says which); a WAV file whose
    // samples cannot be decoded after all says so at its first play, which then plays nothing.
    std::shared_ptr<Sound> loadSound(const std::filesystem::path& path);
    std::shared_ptr<Sound> loadStream(const std::filesystem::path& path);
    // loadSound or loadStream of each, in order; the headers of the plain WAV files among them are
    // read side by side on the workers.
    struct SoundFile {
        std::filesystem::path path;
        bool stream = false;
        // pcmWavLength of the file when its header was read already (ahead, on a worker).
        std::optional<std::optional<double>> header = std::nullopt;
    };
    std::vector<std::shared_ptr<Sound>> loadSounds(const std::vector<SoundFile>& files);
    // The length in ms of a plain PCM WAV file whose data is all there, from its header; nothing for
    // any other file (the mixer then decodes it at once and says what is wrong). Touches no runtime:
    // a worker may read it.
    static std::optional<double> pcmWavLength(const std::filesystem::path& path);
    // Stops the channels playing it and frees its data; later plays of it fail.
    void dispose(const std::shared_ptr<Sound>& sound);

    // The channel it plays on, or 0 when it cannot play: the asked channel is busy or out of range, no
    // channel is free, the sound is disposed or a stream that is already playing.
    int play(const std::shared_ptr<Sound>& sound, PlayOptions options = {});

    // Channel 0 means every channel. Each returns how many channels it acted on.
    int stop(int channel = 0);
    int pause(int channel = 0);
    int resume(int channel = 0);
    int fadeOut(int channel, double ms);
    // Restarts what plays on the channel from its beginning (paused stays paused).
    bool rewind(int channel);
    // A stream restarts where it plays; a stream that is not playing starts from its beginning anyway.
    bool rewind(const std::shared_ptr<Sound>& sound);

    // Volumes are 0 to 1; channel 0 is the master volume. A channel never plays above its maximum.
    bool setVolume(double volume, int channel = 0);
    double volume(int channel = 0) const;
    bool setMaxVolume(double volume, int channel);
    double maxVolume(int channel) const;

    // Channels 1 to n are left out when a play names no channel.
    int reserveChannels(int n);
    int reservedChannels() const { return reserved_; }
    int totalChannels() const { return static_cast<int>(channels_.size()); }
    int freeChannels() const;
    // The first free channel from start on, or 0.
    int findFreeChannel(int start = 1) const;
    // Active: playing or paused.
    bool isChannelActive(int channel) const;
    bool isChannelPlaying(int channel) const;
    bool isChannelPaused(int channel) const;

    // True once an open found no usable device (sounds then play on a silent one, or not at all).
    bool isSilent() const;
    // Calls the completion listeners of plays that have ended; returns how many.
    std::size_t poll();
    // Blocks until a channel ends or the time is up (real time). For tests; the game never waits.
    void waitForChannelEnd(std::chrono::milliseconds timeout);

    struct Device;

  private:
    struct Channel {
        double volume = 1;
        double maxVolume = 1;
        std::shared_ptr<Sound> sound;  // while something plays on it
        std::function<void(const CompletionEvent&)> onComplete;
        PlayOptions options;
        bool stopping = false;
        // On a followed clock: when the play ends, and since when it is paused (negative: not).
        double endsAtMs = 0;
        double pausedAtMs = -1;
    };
    // The play's whole length on the followed clock, from its start.
    static double playLengthMs(const Channel& c);
    // Whether plays are worked out on a clock (a followed one, or the audio's own while the device
    // is held or opening) rather than by the mixer, and that clock's reading.
    bool onClock() const;
    double clockMs() const;
    void startOnClock(Channel& c);
    // The mixer is open (a held device opens now); accepting() is also true while it is held.
    bool open();
    bool accepting() const;
    void configureMixer();
    // Once the thread has opened a released device: the device is the audio's, and what still
    // plays goes on there.
    void adoptOpenedDevice();
    bool valid(int channel) const { return channel >= 1 && channel <= totalChannels(); }
    void applyVolume(int channel);
    bool start(int channel, Channel& c);
    bool isPausedNow(int channel) const;
    void end(int channel, bool completed);
    template <typename F>
    int forChannels(int channel, F f);

    std::shared_ptr<Device> device_;
    std::vector<Channel> channels_;
    // Ended plays waiting for poll(), with their listeners.
    std::vector<std::pair<CompletionEvent, std::function<void(const CompletionEvent&)>>> ended_;
    double master_ = 1;
    int reserved_ = 0;
    std::function<double()> nowMs_;
};

}  // namespace platform::audio
