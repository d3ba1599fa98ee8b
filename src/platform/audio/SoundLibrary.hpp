#pragma once

// Loads the sound library now, which the first open of a sound device would otherwise do (see
// audio/Audio.cpp): the launcher calls it on a thread of its own while the game starts. Safe on any
// thread; the library is loaded at most once per process.

namespace platform::audio {

void preloadSoundLibrary();

}  // namespace platform::audio
