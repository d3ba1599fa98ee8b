#pragma once
#include <SDL.h>
#include <sqlite3.h>

#include "platform/Core.hpp"
