#pragma once
#include <box2d/box2d.h>

#include "platform/Core.hpp"
#include "vxlibrary/Bad.hpp"
