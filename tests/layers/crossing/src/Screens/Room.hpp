#pragma once
// A screen may use the core and the interface, never the application that builds it.
#include "Application/App.hpp"
#include "Character/Pet.hpp"
#include "Hud/Bar.hpp"
