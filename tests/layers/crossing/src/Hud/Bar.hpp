#pragma once
#include "Character/Pet.hpp"
#include "Screens/Room.hpp"
