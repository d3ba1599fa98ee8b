#pragma once
#include "platform/Native.hpp"
#include "vxlibrary/Bad.hpp"
