/*
 * Assembles the card in back-to-front order: background, four edge gradients, title, the caller's
 * content and the page label. create is the only way in, as the constructor is protected, and it
 * returns a finished group that the caller places on the stage and removes. The content is moved,
 * not copied, so a caller that still needs it has to take it back.
 */
#include "Screens/ScreenGift/GiftShare.hpp"

#include "Screens/OverlaySupport.hpp"
#include "Utils/UtilsText.hpp"
#include "platform/Random.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenGift {

using platform::Table;
using platform::Value;

namespace {

const char* const kTitles[] = {"Look at what I got\nfrom My Zuu!"};

// std::make_shared cannot reach the protected constructor of GiftShare; this derived type can, and
// adds nothing else.
struct MakeGiftShare : GiftShare {};

}  // namespace

std::shared_ptr<GiftShare> GiftShare::create(const ::Game::Context& context,
                                             const platform::display::DisplayObjectRef& content) {
    auto style = context.style();
    std::shared_ptr<GiftShare> card = std::make_shared<MakeGiftShare>();
    card->insert(style->newBackground(
        Table::record({{"style", "giftShareBackground"}, {"width", kSize}, {"height", kSize}})));
    struct Strip {
        const char* style;
        double w, h, x, y;
    };
    // The strips lie flush with the card's edges: half the card less half a strip is 120 - 37 =
    // 83.
    for (const Strip& s : {Strip{"giftShareGradientTop", kSize, 74, 0, -83},
                           Strip{"giftShareGradientBottom", kSize, 74, 0, 83},
                           Strip{"giftShareGradientLeft", 74, kSize, -83, 0},
                           Strip{"giftShareGradientRight", 74, kSize, 83, 0}}) {
        auto strip = style->newGradient(Table::record({{"style", s.style}, {"width", s.w}, {"height", s.h}}));
        strip->setPosition(s.x, s.y);
        card->insert(strip);
    }
    const auto count = static_cast<std::int64_t>(std::size(kTitles));
    // The draw runs from 1 to count, hence the - 1 for the array index.
    card->title_ = kTitles[context.random().range(1, count) - 1];
    auto title = Utils::UtilsText::newLineSpacedText(Table::record({{"style", "giftShareFacebookTitleLabel"},
                                                                    {"label", card->title_},
                                                                    {"lineSpacing", 20},
                                                                    {"align", "center"},
                                                                    {"width", 200}}));
    title->setPosition(0, -65 - 10);
    card->insert(title);
    if (content) {
        content->setPosition(3, -4);
        card->insert(content);
        card->content_ = content;
    }
    auto label = style->newText(
        {.style = "giftShareFacebookLabel", .label = shareLinks(context).facebookPage, .align = "center"});
    label->setPosition(0, 98);
    card->insert(label);
    return card;
}

}  // namespace Screens::ScreenGift
