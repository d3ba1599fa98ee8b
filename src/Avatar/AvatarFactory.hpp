#pragma once

// Avatars: display trees assembled from a description (JSON data or a table made in code). A level is a
// display group with a lookup from name to the elements it holds itself; leaves are rectangles, styled
// images, tiled images and sprites, and a nested avatar is a further level. Code reaches an element by
// a path of names read from the root level down.
//
// Descriptions stay the caller's: building completes them in place with their defaults and keeps none
// of them (a sprite's sequences are copied before frame names are resolved).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace Avatar {

// The five element kinds; the descriptions store these texts in `id`.
inline constexpr const char* kAvatarElementRect = "kAvatarElementRect";
inline constexpr const char* kAvatarElementImage = "kAvatarElementImage";
inline constexpr const char* kAvatarElementSprite = "kAvatarElementSprite";
inline constexpr const char* kAvatarElementTiledImage = "kAvatarElementTiledImage";
inline constexpr const char* kAvatarElementAvatar = "kAvatarElementAvatar";

using OnRemove = std::function<void(const platform::display::DisplayObjectRef& element)>;

// One level of an avatar: the root or a nested avatar.
class AvatarLevel : public platform::display::Group {
  public:
    static std::shared_ptr<AvatarLevel> create();

    // The element registered under name in this level, or nothing. The lookup never keeps an element
    // alive, and an element no longer held by this level is not found.
    platform::display::DisplayObjectRef getElementByName(std::string_view name) const;
    // Walks a list of names from this level down; the empty list gives this level. Nothing as soon as
    // a name is not found (or names go on below a leaf).
    platform::display::DisplayObjectRef getElementByPath(const platform::TableRef& path);
    platform::display::DisplayObjectRef getElementByPath(const std::vector<std::string>& path);

    // Builds the element of the description's kind, inserts it at index (from 1, the backmost) or on
    // top, registers it under its name and returns it. Raises for a description without a known id;
    // nothing is inserted then.
    platform::display::DisplayObjectRef addElement(const platform::TableRef& elementDescription,
                                                   std::optional<std::size_t> index = std::nullopt);
    // Takes a display object out of the display, then calls onRemove with it; anything else is ignored.
    void removeElement(const platform::Value& element, const OnRemove& onRemove = {});
    // As removeElement for the element registered under name, and forgets the name.
    void removeElementByName(std::string_view name, const OnRemove& onRemove = {});
    // Every child, each once, calling onRemove after each removal.
    void removeAllElements(const OnRemove& onRemove = {});

    // The names registered in this level whose elements it still holds.
    std::vector<std::string> elementNames() const;

  protected:
    AvatarLevel() = default;

  private:
    std::unordered_map<std::string, std::weak_ptr<platform::display::DisplayObject>> elementsLookup_;
};
using AvatarLevelRef = std::shared_ptr<AvatarLevel>;

namespace AvatarFactory {

// The root level of an avatar built from the description (null: an empty one).
AvatarLevelRef newAvatar(const platform::TableRef& description = nullptr);
// Builds the description into a level made elsewhere (the pet is a level of its own type): completes
// the description, adds its elements in order and sets scale, position, reference point and alpha.
void buildAvatar(AvatarLevel& level, const platform::TableRef& description);
// Completes an avatar description in place with the defaults of a level.
platform::TableRef completeAvatarDescription(platform::TableRef description);

// Rewrites sizes in the description before it is built and returns its params: a rectangle's width and
// height, a tiled image's tiledImage width and height, and recursively every element of a nested
// avatar; other kinds are left alone, and so is a dimension not given.
platform::TableRef setAvatarElementDimensions(const platform::TableRef& elementDescription,
                                              std::optional<double> width, std::optional<double> height);

// Whether the text is one of the five kinds.
bool isElementKind(std::string_view id);

}  // namespace AvatarFactory

}  // namespace Avatar
