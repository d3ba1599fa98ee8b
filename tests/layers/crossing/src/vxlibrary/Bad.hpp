#pragma once
// A library header that crosses every line it can.
#include <SDL2/SDL.h>

#include "../Game/Thing.hpp"
#include "Game/Thing.hpp"
#include "platform/Core.hpp"
