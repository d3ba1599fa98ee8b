#pragma once
#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include "Game/Thing.hpp"
