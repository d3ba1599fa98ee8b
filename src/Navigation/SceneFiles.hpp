#pragma once

// The names that scene changes go by: the notification a screen posts to ask for one, the one every
// scene event is reported under, and the scene file a screen's name stands for. The header bar and
// the screens use these; the composition root's navigation answers them.

#include <string>

namespace Navigation {

inline constexpr const char* kNavigationNotification = "kNavigationNotification";
inline constexpr const char* kScreenNotification = "kScreenNotification";

// The scene file of a screen: the global NAME "LuaFile", else NAME "File" ("" when neither is set).
std::string sceneFile(const std::string& name);

}  // namespace Navigation
