/*
 * Turns a sound name into samples in three stages: the name picks a voice, the voice's generator
 * fills a buffer of doubles, and toPcm scales that buffer to 16-bit samples. wavBytes then wraps
 * such samples in a WAV header as a separate step. Variation comes from one Dice seeded with the
 * name and passed by reference through the generator, so the order and number of draws are part of
 * the result: adding, removing or moving a draw changes the values of those after it. Generators
 * need not care about absolute loudness, since toPcm normalises the peak.
 */
#include "sounds/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Deterministic choices from the name: FNV-1a seeds a splitmix64 sequence.
class Dice {
  public:
    explicit Dice(std::string_view name) {
        std::uint64_t h = 1469598103934665603ull;
        // The unsigned char keeps bytes above 127 from being sign-extended, so the seed does not
        // depend on whether char is signed.
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        state_ = h;
    }
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be positive, as zero would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // is at least 0 and below 1.
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

  private:
    std::uint64_t state_;
};

// Matches a word anywhere in the name and is case-sensitive, so "light" is also found in "flight".
bool has(std::string_view name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return name.find(w) != name.npos; });
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
double midiFrequency(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// Major pentatonic steps above a root.
constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};

// Degrees past 4 run on into the next octave: degree 7 is octave 1, step 2, hence root + 12 + 4.
// The degree must not be negative, because the step indexes the table.
double pentatonicNote(int root, int degree) {
    const int octave = degree / 5, step = degree % 5;
    return root + 12 * octave + kPentatonic[static_cast<std::size_t>(step)];
}

std::vector<double> silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
}

void pop(std::vector<double>& out, Dice& dice) {
    out = silence(0.09 + 0.05 * dice.unit());
    const double f0 = midiFrequency(pentatonicNote(72, dice.below(5)));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch starts at 1.8 times f0 and drops to it within a few hundredths of a second.
        // Phase is summed sample by sample because the frequency changes; computing sin(f * t)
        // directly would bend the pitch wrongly.
        phase += kTwoPi * f0 * (1 + 0.8 * std::exp(-t / 0.012)) / kSampleRate;
        const double env = (1 - std::exp(-t / 0.002)) * std::exp(-t / 0.035);
        out[i] = env * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
}

void chirp(std::vector<double>& out, Dice& dice, bool down) {
    const double length = 0.18 + 0.14 * dice.unit();
    out = silence(length);
    const double f0 = midiFrequency(pentatonicNote(down ? 74 : 67, dice.below(5)));
    const double f1 = f0 * (down ? 0.7 : 1.5);
    const double vibrato = 5 + 3 * dice.unit();
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate, x = t / length;
        // A smoothstep glide from f0 to f1, level at both ends and halfway at x = 0.5, with a 2%
        // vibrato on top.
        const double f = (f0 + (f1 - f0) * x * x * (3 - 2 * x)) * (1 + 0.02 * std::sin(kTwoPi * vibrato * t));
        phase += kTwoPi * f / kSampleRate;
        // x stays below 1 because the buffer length is rounded down, so the sine is never negative
        // here; a negative base with power 0.7 would give NaN.
        const double env = std::pow(std::sin(std::numbers::pi * x), 0.7);
        out[i] = env * (std::sin(phase) + 0.2 * std::sin(2 * phase));
    }
}

// A small bell at a frequency, added from a start time on.
void bell(std::vector<double>& out, double start, double frequency, double level) {
    constexpr std::array<std::pair<double, double>, 4> partials = {
        {{1, 1}, {2, 0.4}, {3, 0.15}, {4.2, 0.05}}};
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    // Rings to the end of the buffer and adds to what is there, so bells overlap. Higher partials
    // fade sooner: ratio 2 decays with 0.175 s instead of 0.35 s.
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        double v = 0;
        for (const auto& [ratio, gain] : partials)
            v += gain * std::exp(-t * ratio / 0.35) * std::sin(kTwoPi * frequency * ratio * t);
        out[i] += level * (1 - std::exp(-t / 0.003)) * v;
    }
}

void chime(std::vector<double>& out, Dice& dice) {
    out = silence(0.7);
    const int degree = dice.below(5);
    bell(out, 0, midiFrequency(pentatonicNote(76, degree)), 1);
    // The second bell lies two or three scale steps above the first, so the degree reaches at most
    // 7.
    bell(out, 0.09, midiFrequency(pentatonicNote(76, degree + 2 + dice.below(2))), 0.8);
}

// Four chords of two beats each. Every voice starts and ends each of its notes at zero, so the
// end of the loop meets its beginning without a click.
void loop(std::vector<double>& out, Dice& dice, bool lively) {
    constexpr std::array<std::array<int, 4>, 4> progressions = {
        {{0, 7, 9, 5}, {0, 9, 5, 7}, {9, 5, 0, 7}, {0, 5, 9, 7}}};
    const auto& chords = progressions[static_cast<std::size_t>(dice.below(4))];
    const int key = 48 + std::array<int, 4>{0, 2, 5, 7}[static_cast<std::size_t>(dice.below(4))];
    const double beat = 60.0 / (lively ? 120 : 96);
    // Eight beats last 4 s at 120 beats a minute and 5 s at 96.
    out = silence(8 * beat);
    auto add = [&](double start, double length, double frequency, double level, bool pluck) {
        const auto first = static_cast<std::size_t>(start * kSampleRate);
        const auto n = static_cast<std::size_t>(length * kSampleRate);
        // The second bound stops a note that rounding would carry past the buffer.
        for (std::size_t k = 0; k < n && first + k < out.size(); ++k) {
            const double t = static_cast<double>(k) / kSampleRate, x = t / length;
            // A pluck decays exponentially, and the factor (1 - x) pulls it down to zero at its
            // end; the held voice swells and fades as a squared sine.
            const double env = pluck ? std::exp(-t / 0.18) * (1 - x) * (1 - std::exp(-t / 0.004))
                                     : std::pow(std::sin(std::numbers::pi * x), 2);
            out[first + k] +=
                level * env *
                (std::sin(kTwoPi * frequency * t) + 0.15 * std::sin(2 * kTwoPi * frequency * t));
        }
    };
    for (int c = 0; c < 4; ++c) {
        const int root = key + chords[static_cast<std::size_t>(c)];
        // A major chord on 0, 5 and 7, a minor one on 9 (the relative minor).
        const int third = chords[static_cast<std::size_t>(c)] == 9 ? 3 : 4;
        const double start = 2 * c * beat;
        for (int interval : {0, third, 7})
            add(start, 2 * beat, midiFrequency(root + 12 + interval), 0.22, false);
        add(start, beat, midiFrequency(root), 0.35, true);
        add(start + beat, beat, midiFrequency(root - 5), 0.25, true);  // the fifth, below
        for (int b = 0; b < 2; ++b) {
            // A rest also skips the note draw below, which shifts the later draws.
            if (dice.below(4) == 0) continue;  // a rest now and then
            const double note = pentatonicNote(key + 24, dice.below(6));
            add(start + b * beat, beat, midiFrequency(note), 0.3, true);
        }
    }
}

std::vector<std::int16_t> toPcm(std::vector<double> v, double peak, bool fadeEdges) {
    double max = 0;
    for (double x : v) max = std::max(max, std::abs(x));
    // Silent or empty input gets gain 0, avoiding a division by zero.
    const double gain = max > 0 ? peak / max : 0;
    if (fadeEdges) {
        // Half the length caps the ramp, so the fade-in and fade-out never overlap, and an empty
        // buffer skips the loop.
        const std::size_t ramp = std::min<std::size_t>(64, v.size() / 2);
        for (std::size_t i = 0; i < ramp; ++i) {
            const double g = static_cast<double>(i) / static_cast<double>(ramp);
            v[i] *= g;
            v[v.size() - 1 - i] *= g;
        }
    }
    std::vector<std::int16_t> pcm(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v[i] * gain, -1.0, 1.0) * 32767));
    return pcm;
}

}  // namespace

// The first match wins, so the order of the tests matters: a name with both "button" and "coin" is
// a Pop.
Voice voiceFor(std::string_view name, bool music) {
    if (music) return Voice::Loop;
    if (has(name, {"button", "checkbox", "click", "light", "swipe", "slide", "camera", "equip"}))
        return Voice::Pop;
    if (has(name, {"coin", "unlock", "level", "warning", "gain", "highscore", "grow", "buy", "new_"}))
        return Voice::Chime;
    return Voice::Chirp;
}

std::vector<std::int16_t> synthesise(std::string_view name, bool music) {
    Dice dice(name);
    std::vector<double> v;
    switch (voiceFor(name, music)) {
        case Voice::Pop:
            pop(v, dice);
            break;
        case Voice::Chime:
            chime(v, dice);
            break;
        case Voice::Chirp:
            chirp(v, dice, has(name, {"sad", "tired", "sick", "refuse", "fall", "hungry", "sleep", "poo"}));
            break;
        case Voice::Loop:
            loop(v, dice, has(name, {"minigame"}));
            break;
    }
    // Music skips the edge fade, which would cause a dip in volume at every repeat.
    return toPcm(std::move(v), music ? 0.3 : 0.45, !music);
}

std::string wavBytes(const std::vector<std::int16_t>& samples, int rate) {
    std::string out;
    // Shifting out the low byte first gives WAV's little-endian order on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. Three samples give 6 data bytes and a size of 42.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three assume
    // mono 16-bit.
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

std::string storedName(std::string_view name) {
    const auto dot = name.rfind('.');
    // Only the last extension is replaced: "a.b.ogg" becomes "a.b.wav". Without a dot, rfind gives
    // npos and substr keeps the whole name.
    return std::string(name.substr(0, dot)) + ".wav";
}

}  // namespace sounds
