#pragma once

// What the identity-card, picture and gift overlays share: the screen's measures, frames of the
// game's sheets, sounds and analytics that are quiet when their module is absent, a layer that takes
// every touch, rendering a group to a file in the temporary folder and the photo upload to the
// player's album on the social network.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "Game/Context.hpp"
#include "platform/Files.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

inline constexpr const char* kTeardownNotification = "kTeardownNotification";
inline constexpr const char* kScreenNotification = "kScreenNotification";

// What answers the gift overlay's background ping must speak: the equip protocol's equipItem
// (the room's decorable background does).
class EquipsItems {
  public:
    virtual ~EquipsItems() = default;
    virtual bool equipItem(const platform::TableRef& item, bool save = false) = 0;
};

// A number global of the screen ("screenWidth", "centerX" ...), fallback when it is not set.
double screen(const Game::Context& context, const char* name, double fallback);

// {name, imageSheet, sheetInfo} of a frame of SHEET in the folder named by the two globals (a file
// folder such as "assets/Gift/" and a module prefix such as "assets.Gift.").
vxlibrary::ImageParams sheetFrame(const Game::Context& context, const char* folderGlobal,
                                  const char* pathGlobal, const std::string& sheet, const std::string& frame);
vxlibrary::ImageParams generalFrame(const Game::Context& context, const std::string& frame);
vxlibrary::ImageParams tilesFrame(const Game::Context& context, const std::string& frame);

void playSounds(const Game::Context& context, std::initializer_list<const char*> keys);
void logEvent(const Game::Context& context, const std::string& name,
              const platform::TableRef& params = nullptr);

// Makes the object take every touch and tap that reach it (the listeners live with the object).
void swallowTouches(const platform::display::DisplayObjectRef& object);
// A transparent rectangle over the whole visible screen that takes every touch.
platform::display::DisplayObjectRef newTouchSwallower(const Game::Context& context);
// "bg_menus" of the tiles sheet stretched over the visible screen, taking every touch.
platform::display::DisplayObjectRef newMenusBackdrop(const Game::Context& context);

// The temporary folder's file of that base name.
std::filesystem::path temporaryFile(const Game::Context& context, const std::string& name);
// Renders the object as it stands on the screen to FILE (a JPEG for ".jpg") in the temporary
// folder, replacing an older one. False, with a warning, when there is no renderer or no file.
// With a crop (local coordinates), only that rectangle of it is written, what lies outside it left
// out and what it does not cover transparent.
bool renderToTemporaryFile(const Game::Context& context, const platform::display::DisplayObject& object,
                           const std::string& fileName, const char* module,
                           std::optional<platform::display::Bounds> localCrop = std::nullopt);

// Uploads the image file of the folder to the player's photo album on the social network through
// VXFB, with the message. The callback runs once: with the answer, or with {isError = true,
// response} when the login or the request fails.
void postPhotoToUserAlbum(const Game::Context& context, const std::string& message, platform::Folder folder,
                          const std::string& fileName,
                          std::function<void(const platform::TableRef& answer)> callback);
// An answer that holds isError or error.
bool isErrorAnswer(const platform::TableRef& answer);

// The deployment links of the share texts ("" when not set).
struct ShareLinks {
    std::string iosStore, androidStore, facebookPage;
};
ShareLinks shareLinks(const Game::Context& context);

// The same for callers that are not handed the context yet: each asks the runtime for it.
double screen(const char* name, double fallback);
vxlibrary::ImageParams sheetFrame(const char* folderGlobal, const char* pathGlobal, const std::string& sheet,
                                  const std::string& frame);
vxlibrary::ImageParams generalFrame(const std::string& frame);
void playSounds(std::initializer_list<const char*> keys);
void logEvent(const std::string& name, const platform::TableRef& params = nullptr);
platform::display::DisplayObjectRef newTouchSwallower();
platform::display::DisplayObjectRef newMenusBackdrop();
std::filesystem::path temporaryFile(const std::string& name);
bool renderToTemporaryFile(const platform::display::DisplayObject& object, const std::string& fileName,
                           const char* module,
                           std::optional<platform::display::Bounds> localCrop = std::nullopt);
void postPhotoToUserAlbum(const std::string& message, platform::Folder folder, const std::string& fileName,
                          std::function<void(const platform::TableRef& answer)> callback);
ShareLinks shareLinks();

}  // namespace Screens
