#pragma once
// The pet (the game's core) reaching up into a screen, the interface and the application.
#include "Application/App.hpp"
#include "Game/Thing.hpp"
#include "Hud/Bar.hpp"
#include "Screens/Room.hpp"
