/*
 * Plays generated tones through Audio and checks channel numbers, completions, volumes, loading
 * and the handover between clock and device. A typical test writes a WAV file to the data
 * directory, loads it, plays it and steps frames until the listener has been called, since a
 * completion is awaited from a frame step or a poll and not from play itself. Most tests use the
 * runtime's own Audio; one makes two separate instances and polls them by hand. The last fixture
 * changes an environment variable around the runtime's life so that no sound device opens.
 */
#include "platform/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::audio::Audio;
using platform::audio::CompletionEvent;
using platform::audio::PlayOptions;
using platform::audio::Sound;

namespace {

// A mono 16-bit PCM WAV file of a sine tone; listBytes of a "LIST" chunk between format and data.
std::string toneWav(double ms, int rate = 44100, std::uint32_t listBytes = 0) {
    // The count is cut to whole samples: 50 ms at 44100 Hz gives 2205 samples, or 4410 bytes of
    // data.
    const auto samples = static_cast<std::uint32_t>(rate * ms / 1000);
    std::string out;
    // Shifting writes the lowest byte first, as WAV requires, whatever the byte order of the
    // machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. A 50 ms tone gives 4446, and a LIST chunk of 1000 bytes
    // raises that to 5454.
    u32(36 + samples * 2 + (listBytes ? 8 + listBytes : 0));
    out += "WAVEfmt ";
    u32(16);
    // Format 1 is PCM, and the next 1 is the channel count. The fields after them must agree with
    // 16-bit mono: at 44100 Hz that is 88200 bytes a second, in blocks of 2 bytes.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    // RIFF pads a chunk of odd length to an even one. No pad byte is written here, so listBytes
    // has to be even.
    if (listBytes) {
        out += "LIST";
        u32(listBytes);
        out.append(listBytes, 'x');
    }
    out += "data";
    u32(samples * 2);
    // A peak of 8000 stays well inside the 16-bit range. The cast through int16_t comes first so
    // that negative samples keep their two's complement bits when written as unsigned.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
    return out;
}

}  // namespace

class AudioTest : public test::RuntimeFixture {
  protected:
    // The file name holds only whole milliseconds, so two tones of the same length in one test
    // share a path. The checks are EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    std::shared_ptr<Sound> tone(double ms, bool stream = false) {
        const auto path = dataDir() / ("tone" + std::to_string(static_cast<int>(ms)) + ".wav");
        EXPECT_TRUE(platform::Files::writeAtomic(path, toneWav(ms)));
        auto s = stream ? audio().loadStream(path) : audio().loadSound(path);
        EXPECT_TRUE(s);
        return s;
    }
    Audio& audio() { return rt().audio(); }
    // Runs frames until the listener has been called, waiting for the device between them.
    void settle(const std::optional<CompletionEvent>& got) {
        // The listener fills got during stepFrame, and the reference lets the loop see it. The
        // limit of 300 turns a completion that never comes into a failure instead of an endless
        // wait.
        for (int i = 0; i < 300 && !got; ++i) {
            audio().waitForChannelEnd(std::chrono::milliseconds(10));
            rt().stepFrame();
        }
        ASSERT_TRUE(got) << "no completion";
    }
};

TEST_F(AudioTest, ASoundPlaysToItsEndAndReportsCompletionOnTheMainLoop) {
    auto sound = tone(50);
    EXPECT_NEAR(sound->durationMs(), 50, 1);
    EXPECT_EQ(sound->typeName(), "sound");
    std::optional<CompletionEvent> got;
    const auto framesBefore = rt().frameCount();
    int channel = audio().play(sound, {.onComplete = [&](const CompletionEvent& e) { got = e; }});
    EXPECT_EQ(channel, 1);
    EXPECT_TRUE(audio().isChannelPlaying(channel));
    // Nothing has been reported yet although the play has started: the listener needs a frame, as
    // the frame count below confirms.
    EXPECT_FALSE(got);
    settle(got);
    EXPECT_GT(rt().frameCount(), framesBefore);
    EXPECT_TRUE(got->completed);
    EXPECT_EQ(got->channel, channel);
    EXPECT_EQ(got->sound, sound);
    EXPECT_FALSE(audio().isChannelActive(channel));
}

TEST_F(AudioTest, StoppingFadingAndDurationsEndPlaysWithTheRightAnswer) {
    auto sound = tone(50);
    std::vector<CompletionEvent> ended;
    auto record = [&](const CompletionEvent& e) { ended.push_back(e); };
    // With loops at -1 none of the three ends by reaching the end of its sound, so each end below
    // comes from the fade, the limit or stop.
    int looping = audio().play(sound, {.loops = -1, .onComplete = record});
    int fading = audio().play(sound, {.loops = -1, .onComplete = record});
    int limited = audio().play(sound, {.loops = -1, .durationMs = 30, .onComplete = record});
    ASSERT_TRUE(looping && fading && limited);
    EXPECT_EQ(audio().fadeOut(fading, 20), 1);
    // The fade and the limit may end in either order, so the check goes by channel and not by
    // position in the list.
    for (int i = 0; i < 300 && ended.size() < 2; ++i) {
        audio().waitForChannelEnd(std::chrono::milliseconds(10));
        rt().stepFrame();
    }
    ASSERT_EQ(ended.size(), 2u);
    for (const auto& e : ended)
        EXPECT_EQ(e.completed, e.channel == limited) << e.channel;  // the time limit completes it
    EXPECT_TRUE(audio().isChannelActive(looping));                  // forever, until stopped
    EXPECT_EQ(audio().stop(looping), 1);
    // The return value counts the channels stopped; the second call finds none.
    EXPECT_EQ(audio().stop(looping), 0);
    rt().stepFrame();
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[2].channel, looping);
    EXPECT_FALSE(ended[2].completed);
}

// On virtual time a play lasts its length on the frame clock, whatever the mixer's thread does: each
// ends on the first frame at or after its end, paused time not counted.
TEST_F(AudioTest, OnVirtualTimeAPlayEndsOnTheFrameItsLengthHasPassed) {
    // The exact times below hold only while plays follow the frame clock.
    ASSERT_TRUE(audio().followsClock());
    auto sound = tone(100);
    // loops counts the repeats after the first pass, so 2 gives three passes of 100 ms, or 300 ms.
    // The paused case adds its 500 ms of waiting to 100 ms of sound.
    struct Case {
        const char* what;
        PlayOptions options;
        double fadeOutMs;  // 0: none
        bool pauseHalfway;
        double lengthMs;
        bool completed;
    } cases[] = {
        {"once", {}, 0, false, 100, true},
        {"three times", {.loops = 2}, 0, false, 300, true},
        {"limited", {.loops = -1, .durationMs = 30}, 0, false, 30, true},
        {"faded", {.loops = -1}, 40, false, 40, false},
        {"paused for 500 ms", {}, 0, true, 600, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<CompletionEvent> got;
        double endedAfter = -1;
        const double start = rt().clock().nowMs();
        // The listener refers to locals of this round, so the play has to end before the round
        // does.
        c.options.onComplete = [&](const CompletionEvent& e) {
            got = e;
            endedAfter = rt().clock().nowMs() - start;
        };
        const int channel = audio().play(sound, c.options);
        ASSERT_GT(channel, 0);
        if (c.fadeOutMs > 0) {
            EXPECT_EQ(audio().fadeOut(channel, c.fadeOutMs), 1);
        }
        if (c.pauseHalfway) {
            rt().advance(50);
            EXPECT_EQ(audio().pause(channel), 1);
            rt().advance(500);
            EXPECT_TRUE(audio().isChannelPaused(channel));
            EXPECT_EQ(audio().resume(channel), 1);
        }
        // A hundred frames of 1000/60 ms are about 1667 ms, well beyond the 300 ms that the
        // longest case still has to run here.
        for (int i = 0; i < 100 && !got; ++i) rt().stepFrame();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->completed, c.completed);
        // The small slack absorbs rounding in the summed frame times. The upper bound allows less
        // than one frame of delay: a 30 ms limit ends on the second frame, at about 33.3 ms.
        EXPECT_GE(endedAfter, c.lengthMs - 1e-6);
        EXPECT_LT(endedAfter, c.lengthMs + rt().frameMs());
        EXPECT_FALSE(audio().isChannelActive(channel));
    }
}

// Until released a held device stays closed and plays go on on the clock; once it has opened what
// still plays goes on on it, paused or not, and ends as any play does.
TEST_F(AudioTest, AHeldDevicePlaysOnTheClockAndHandsWhatStillPlaysToTheDevice) {
    // The hold comes before the first play, so both plays below start on the clock.
    audio().holdDevice();
    auto sound = tone(100);
    std::vector<CompletionEvent> ended;
    auto record = [&](const CompletionEvent& e) { ended.push_back(e); };
    const int looping = audio().play(sound, {.loops = -1, .onComplete = record});
    const int once = audio().play(sound, {.onComplete = record});
    ASSERT_TRUE(looping && once);
    EXPECT_TRUE(audio().isHeld());
    // 150 ms take the single play past its end at 100 ms, while the looping one is in its second
    // pass and remains to be handed over.
    rt().advance(150);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].channel, once);
    EXPECT_TRUE(ended[0].completed);
    // Pausing before the release shows below that the paused state survives the move to the
    // device.
    EXPECT_EQ(audio().pause(looping), 1);

    audio().releaseDevice();
    // Opening may take more than one frame, so the loop steps until the hold is gone, with a limit
    // in case the device never opens.
    for (int i = 0; i < 3000 && audio().isHeld(); ++i) {
        audio().waitForChannelEnd(std::chrono::milliseconds(1));
        rt().stepFrame();
    }
    ASSERT_FALSE(audio().isHeld()) << "the device did not open";
    EXPECT_TRUE(audio().isChannelPaused(looping));
    EXPECT_EQ(audio().resume(looping), 1);
    EXPECT_EQ(audio().stop(looping), 1);
    rt().stepFrame();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_FALSE(ended[1].completed);
}

// In real time the mixer says what plays once the device is open; a device another audio holds
// opens for neither, and what played on the clock ends, not completed.
TEST_F(AudioTest, InRealTimeTheOpenedDeviceTakesOverAndATakenOneEndsWhatPlayed) {
    const auto path = dataDir() / "long.wav";
    ASSERT_TRUE(platform::Files::writeAtomic(path, toneWav(2000)));
    // This Audio is separate from the runtime, so stepping frames is not what drives it; the test
    // calls poll itself.
    Audio first(4);
    first.holdDevice();
    auto sound = first.loadSound(path);
    const int channel = first.play(sound, {.loops = -1});
    ASSERT_EQ(channel, 1);
    first.releaseDevice();
    for (int i = 0; i < 3000 && first.isHeld(); ++i) {
        first.waitForChannelEnd(std::chrono::milliseconds(1));
        first.poll();
    }
    ASSERT_FALSE(first.isHeld()) << "the device did not open";
    EXPECT_TRUE(first.isChannelPlaying(channel));

    platform::log::Capture capture;
    Audio second(4);
    second.holdDevice();
    std::optional<CompletionEvent> got;
    // The play is accepted on channel 1 while the device is held, so there is something to end
    // when the opening is refused.
    ASSERT_EQ(second.play(second.loadSound(path), {.onComplete = [&](const CompletionEvent& e) { got = e; }}),
              1);
    // The first instance still has the device open here. One poll must both end the play and lift
    // the hold, although nothing was opened.
    second.releaseDevice();
    second.poll();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->completed);
    EXPECT_FALSE(second.isHeld());
    EXPECT_TRUE(capture.contains("in use by another engine"));
    EXPECT_EQ(first.stop(channel), 1);
}

TEST_F(AudioTest, ChannelsAreCountedFromOneAndReservedOnesAreLeftToThoseWhoNameThem) {
    auto sound = tone(50);
    EXPECT_EQ(audio().reserveChannels(1), 1);
    // With channel 1 reserved, a play that names no channel starts looking at 2. Naming channel 1,
    // as two lines below, still works.
    EXPECT_EQ(audio().play(sound, {.loops = -1}), 2);
    EXPECT_EQ(audio().play(sound, {.loops = -1}), 3);
    EXPECT_EQ(audio().play(sound, {.channel = 1, .loops = -1}), 1);
    EXPECT_EQ(audio().play(sound, {.channel = 3}), 0);  // busy
    // Channels count from 1, so a result of 0 can mean that nothing was played, here because the
    // channel does not exist.
    EXPECT_EQ(audio().play(sound, {.channel = audio().totalChannels() + 1}), 0);
    EXPECT_EQ(audio().freeChannels(), audio().totalChannels() - 3);
    // The search starts at 2, and 2 and 3 are busy.
    EXPECT_EQ(audio().findFreeChannel(2), 4);

    // Channel 0 addresses all channels at once, and the result is how many changed: the three that
    // were playing.
    EXPECT_EQ(audio().pause(0), 3);
    EXPECT_TRUE(audio().isChannelPaused(2));
    EXPECT_FALSE(audio().isChannelPlaying(2));
    EXPECT_EQ(audio().pause(2), 0);  // already paused
    EXPECT_TRUE(audio().rewind(2));
    EXPECT_TRUE(audio().isChannelPaused(2));  // rewinding keeps it paused
    EXPECT_EQ(audio().resume(2), 1);
    EXPECT_TRUE(audio().isChannelPlaying(2));
    EXPECT_EQ(audio().stop(0), 3);
    // Nothing plays any more, but the reserved channel still does not count as free.
    EXPECT_EQ(audio().freeChannels(), audio().totalChannels() - 1);
}

TEST_F(AudioTest, VolumesPerChannelAndMasterAreKeptWithinTheirBounds) {
    EXPECT_TRUE(audio().setVolume(0.5, 3));  // before the device opens
    // Without a channel the call sets the master volume, and 1.7 is cut to 1 while the call still
    // succeeds. Channel 3 keeps its own 0.5.
    EXPECT_TRUE(audio().setVolume(1.7));
    EXPECT_DOUBLE_EQ(audio().volume(), 1);
    EXPECT_DOUBLE_EQ(audio().volume(3), 0.5);
    EXPECT_TRUE(audio().setMaxVolume(0.25, 3));
    EXPECT_DOUBLE_EQ(audio().maxVolume(3), 0.25);
    // A channel that does not exist is refused with false, unlike a volume out of range.
    EXPECT_FALSE(audio().setVolume(0.5, 99));
    EXPECT_FALSE(audio().setMaxVolume(0.5, 0));
    auto sound = tone(50);
    EXPECT_EQ(audio().play(sound, {.channel = 3}), 3);
    EXPECT_DOUBLE_EQ(audio().volume(3), 0.5);  // a channel keeps its volume across plays
}

TEST_F(AudioTest, AStreamPlaysOnOneChannelAtATimeAndADisposedSoundNoLonger) {
    auto stream = tone(50, true);
    EXPECT_TRUE(stream->isStream());
    int first = audio().play(stream, {.loops = -1});
    EXPECT_GT(first, 0);
    // A stream already playing is refused a second channel, whereas a sound loaded whole can play
    // on several at once.
    EXPECT_EQ(audio().play(stream), 0);
    EXPECT_TRUE(audio().rewind(stream));
    EXPECT_TRUE(audio().isChannelPlaying(first));

    std::optional<CompletionEvent> got;
    auto sound = tone(60);
    int channel =
        audio().play(sound, {.loops = -1, .onComplete = [&](const CompletionEvent& e) { got = e; }});
    // Disposal frees the channel and empties the sound at once, but the listener is only awaited
    // after the next frame, with completed false.
    audio().dispose(sound);
    EXPECT_TRUE(sound->isDisposed());
    EXPECT_FALSE(audio().isChannelActive(channel));
    EXPECT_EQ(audio().play(sound), 0);
    EXPECT_EQ(sound->durationMs(), 0);
    rt().stepFrame();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->completed);
}

TEST_F(AudioTest, APlainWavFileWaitsForItsFirstPlayWhereverItsDataChunkLies) {
    // Its length comes from the header; the file is read again only by the first play.
    for (std::uint32_t listBytes : {0u, 1000u}) {
        const auto path = dataDir() / ("listed" + std::to_string(listBytes) + ".wav");
        // The data chunk starts at byte 36 without the LIST chunk and at 1044 with it, so finding
        // the length takes walking the chunks, not a fixed offset.
        ASSERT_TRUE(platform::Files::writeAtomic(path, toneWav(50, 44100, listBytes)));
        auto sound = audio().loadSound(path);
        ASSERT_TRUE(sound) << listBytes;
        EXPECT_NEAR(sound->durationMs(), 50, 1) << listBytes;
        // Removing the file between load and play shows when it is read: the length is already
        // known, yet the play fails.
        std::filesystem::remove(path);
        EXPECT_EQ(audio().play(sound), 0) << listBytes;
    }
}

TEST_F(AudioTest, SoundsLoadedTogetherAreEachWhatLoadingItAloneGives) {
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "a.wav", toneWav(40)));
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "b.wav", toneWav(70)));
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "noise.wav", "not a sound"));
    platform::log::Capture capture;
    auto sounds = audio().loadSounds({{dataDir() / "a.wav", false},
                                      {dataDir() / "absent.wav", false},
                                      {dataDir() / "b.wav", true},
                                      {dataDir() / "noise.wav", false}});
    // There is one result for each request, in the order asked, and a failed load leaves a null in
    // its place, so indexes still match.
    ASSERT_EQ(sounds.size(), 4u);
    ASSERT_TRUE(sounds[0] && sounds[2]);
    EXPECT_FALSE(sounds[1]);
    EXPECT_FALSE(sounds[3]);
    EXPECT_NEAR(sounds[0]->durationMs(), 40, 1);
    EXPECT_FALSE(sounds[0]->isStream());
    EXPECT_NEAR(sounds[2]->durationMs(), 70, 1);
    EXPECT_TRUE(sounds[2]->isStream());
    EXPECT_EQ(capture.count("WARNING : Audio : load - cannot load the sound '"), 2u);
}

TEST_F(AudioTest, AFileThatCannotBeLoadedIsAWarningAndNothing) {
    platform::log::Capture capture;
    EXPECT_FALSE(audio().loadSound(dataDir() / "absent.wav"));
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "noise.wav", "not a sound"));
    EXPECT_FALSE(audio().loadSound(dataDir() / "noise.wav"));
    EXPECT_EQ(capture.count("WARNING : Audio : load - cannot load the sound '"), 2u);
    // A failed load gives null, and playing null just returns 0, so a caller may pass the result
    // straight on.
    EXPECT_EQ(audio().play(nullptr), 0);
}

// A machine whose sound device cannot be opened plays silently on a device of its own: one note, and
// the game sees channels and completions as usual.
class SilentAudioTest : public AudioTest {
  protected:
    void SetUp() override {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // from getenv. The new one has to be in place before the base SetUp creates the runtime.
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) old_ = d;
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        AudioTest::SetUp();
    }
    void TearDown() override {
        // The runtime is taken down first, while the variable still has the test's value; then the
        // old state returns for later tests in the process.
        AudioTest::TearDown();
        if (old_)
            ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }
    // Empty when the variable was not set at all, in which case it is unset again and not left as
    // empty text.
    std::optional<std::string> old_;
};

TEST_F(SilentAudioTest, NoDeviceMeansSilentAudioWithOneNote) {
    platform::log::Capture capture;
    auto sound = tone(40);
    ASSERT_TRUE(sound);
    std::optional<CompletionEvent> got;
    EXPECT_EQ(audio().play(sound, {.onComplete = [&](const CompletionEvent& e) { got = e; }}), 1);
    EXPECT_TRUE(audio().isSilent());
    settle(got);
    EXPECT_TRUE(got->completed);
    // A second play must not repeat the note, so the count below stays at 1.
    audio().play(sound);
    EXPECT_EQ(capture.count("Audio: no sound device ("), 1u);
    EXPECT_TRUE(capture.contains("playing silently"));
}
