#pragma once
#include <SDL2/SDL_ttf.h>

#include "platform/Native.hpp"
#include "vxlibrary/Bad.hpp"
