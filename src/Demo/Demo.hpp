#pragma once

// A small scene that shows what the engine draws: shapes, a picture read from a PNG file, texts,
// and a pet that sways from side to side and hops when tapped (the counter below counts the taps).

namespace platform {
class Runtime;
}

namespace Demo {

// Builds the scene on the runtime's stage; false when it cannot (the picture cannot be written).
bool start(platform::Runtime& runtime);

}  // namespace Demo
