#pragma once
// The composition root sees every game layer.
#include "Character/Pet.hpp"
#include "Hud/Bar.hpp"
#include "Screens/Room.hpp"
