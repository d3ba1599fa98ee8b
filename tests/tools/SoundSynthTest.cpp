/*
 * Checks the synthesised game sounds from naming to samples. A file name and its music flag go
 * through synthesise to 16-bit samples, which wavBytes wraps as a WAV file, and the tests compare
 * bytes, voices, lengths and loudness. The last test walks the configured sound list, so a new
 * entry there has to meet the same limits.
 */
#include "sounds/Synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "config/VXAudioConfig.hpp"

namespace {

int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    // Summed up in int, where -32768 becomes 32768, a value 16 bits cannot hold; no samples give
    // 0.
    for (auto v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

}  // namespace

TEST(SoundSynth, TheSameNameGivesTheSameBytesAndNamesTellTheirSoundsApart) {
    const auto a = sounds::wavBytes(sounds::synthesise("snd_get_coin_01.mp3", false));
    EXPECT_EQ(a, sounds::wavBytes(sounds::synthesise("snd_get_coin_01.mp3", false)));
    EXPECT_NE(a, sounds::wavBytes(sounds::synthesise("snd_get_coin_02.mp3", false)));
    EXPECT_EQ(a.substr(0, 4), "RIFF");
    EXPECT_EQ(a.substr(8, 8), "WAVEfmt ");
    // A 44-byte header and two bytes a sample: 1000 samples make 2044 bytes.
    EXPECT_EQ(a.size(), 44 + 2 * sounds::synthesise("snd_get_coin_01.mp3", false).size());
    EXPECT_EQ(sounds::storedName("snd_localnotification_sad.caf"), "snd_localnotification_sad.wav");
}

TEST(SoundSynth, EffectsAreShortAndSoftAndMusicLoopsWithoutASeam) {
    using sounds::Voice;
    EXPECT_EQ(sounds::voiceFor("snd_button_wood_click.mp3", false), Voice::Pop);
    EXPECT_EQ(sounds::voiceFor("snd_get_coin_03.mp3", false), Voice::Chime);
    EXPECT_EQ(sounds::voiceFor("snd_pet_sad_02.mp3", false), Voice::Chirp);
    EXPECT_EQ(sounds::voiceFor("snd_bgm_house.mp3", true), Voice::Loop);
    for (const auto& file : config::VXAudioConfig::soundFiles()) {
        SCOPED_TRACE(file.name);
        const auto s = sounds::synthesise(file.name, file.music);
        const double seconds = static_cast<double>(s.size()) / sounds::kSampleRate;
        if (file.music) {
            EXPECT_GE(seconds, 3.0);
            // Integer division gives 9830, and one more allows for rounding.
            EXPECT_LE(peak(s), 32767 * 3 / 10 + 1);
        } else {
            EXPECT_GT(seconds, 0.05);
            EXPECT_LT(seconds, 1.0);
            // Effects may be louder than music: 14745 plus one.
            EXPECT_LE(peak(s), 32767 * 45 / 100 + 1);
        }
        EXPECT_GT(peak(s), 1000);  // something to hear
        // Both ends are (nearly) silent: no click at the start, and a loop meets itself smoothly.
        EXPECT_LT(std::abs(s.front()), 200);
        EXPECT_LT(std::abs(s.back()), 200);
    }
}
