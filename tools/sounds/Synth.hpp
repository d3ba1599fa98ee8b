#pragma once

// The build's sound synthesiser: a short, soft sound for every file the sound catalogue names, made
// from the file's name alone, so the same name always gives the same bytes. Effects are a pop (button
// sounds), a chime (rewards and alerts) or a chirp (everything else: up for glad names, down for sad
// ones); music is a quiet chord loop that repeats without a seam. Mono 16-bit PCM WAV.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 22050;

enum class Voice { Pop, Chirp, Chime, Loop };

Voice voiceFor(std::string_view fileName, bool music);
// The samples of the file's sound.
std::vector<std::int16_t> synthesise(std::string_view fileName, bool music);
// A whole WAV file of the samples.
std::string wavBytes(const std::vector<std::int16_t>& samples, int sampleRate = kSampleRate);
// The name the sound is stored under: the catalogue's name with the extension .wav.
std::string storedName(std::string_view catalogueName);

}  // namespace sounds
