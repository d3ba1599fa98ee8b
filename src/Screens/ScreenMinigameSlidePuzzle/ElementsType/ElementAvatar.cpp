/*
 * Builds the star element from a two-layer avatar, tints its colour layer and keeps the colour on
 * the element.
 */
#include "Screens/ScreenMinigameSlidePuzzle/ElementsType/ElementAvatar.hpp"

#include "Avatar/AvatarFactory.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::ElementAvatar {

using platform::Table;
using platform::Value;

ElementRef create(int kind, const ColorRef& color) {
    auto image = [](const char* frame) {
        return Value(Table::record({{"image", vxlibrary::VXStyle::recordOf(gameFrame(frame))}}));
    };
    // Only this layer is named, because the tint below looks it up by that name.
    auto colour = Table::record(
        {{"id", Avatar::kAvatarElementImage}, {"name", "colorLayer"}, {"params", image("icestar_color")}});
    auto line = Table::record({{"id", Avatar::kAvatarElementImage}, {"params", image("icestar_lineart")}});
    auto avatar = Avatar::AvatarFactory::newAvatar(
        Table::record({{"elements", Table::list({Value(colour), Value(line)})}}));
    if (!avatar) return nullptr;
    // Without a colour the layer keeps the look of its image.
    if (color)
        if (auto layer = avatar->getElementByPath(std::vector<std::string>{"colorLayer"}))
            layer->setFillColor(*color);
    auto e = Element::make(kind);
    avatar->setName("star");
    e->insert(avatar);
    // Kept as well as painted: Game::floatingLabel reads it to give the points label the star's
    // colour.
    e->setColor(color);
    return e;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle::ElementAvatar
