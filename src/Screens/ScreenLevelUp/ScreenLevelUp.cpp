/*
 * Shows the level-up overlay and carries out what the level brings: a message, unlocked items,
 * coins or clothes put on the pet. Creation does most of the work: it reads the level's data,
 * picks a single body for the box, pays coins or equips items at once, and then adds the buttons.
 * Entering plays the sound chosen during creation and schedules the update of new items. OK runs
 * the opener's continuation once and fades the overlay unless that continuation answers true.
 */
#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"

#include <algorithm>

#include "Care/CarePet.hpp"
#include "Care/CharacterManager.hpp"
#include "Care/Services.hpp"
#include "Game/CoinCredit.hpp"
#include "Hud/Hud.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "ItemsManager/ItemsManager.hpp"
#include "Screens/ItemIcon.hpp"
#include "Utils/UtilsText.hpp"
#include "platform/Format.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXRating.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenLevelUp {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using platform::display::Group;

namespace {

constexpr const char* kModule = "ScreenLevelUp";
// The box is laid out around its centre, so x runs from -156 to 156 and y from kTop = -195 to
// kBottom = 195.
constexpr double kBoxWidth = 312, kBoxHeight = 390;
constexpr double kTop = -kBoxHeight / 2, kBottom = kBoxHeight / 2;
// The headings start inside the box's frame (about 22 units wide on each side), 10 units in.
constexpr double kHeadingWidth = kBoxWidth - 2 * (22 + 10), kHeadingX = 0;

// The result is both shown on the star and used as the key into the level data, so level 7 has to
// come out as "7", without decimals.
std::string levelText(double level) {
    return platform::format("%d", {Value(level)});
}

DisplayObjectRef text(vxlibrary::VXStyle& style, const char* textStyle, const std::string& label,
                      double width, const char* align, double x, double y) {
    return style.newText(
        {.style = textStyle, .label = label, .width = width, .align = align, .x = x, .y = y});
}

// Null for an empty id, a database that did not load or an id it does not know. Callers treat null
// as "no such item".
TableRef itemRecord(const std::string& id) {
    auto db = ItemsManager::ItemDBManager::load();
    auto item = db && !id.empty() ? db->getItemForID(id) : nullptr;
    return item ? item->toPlainTable() : nullptr;
}

// A cell's tile and the room an item's picture takes on it.
constexpr double kTileWidth = 74, kTileHeight = 64, kPictureWidth = 64, kPictureHeight = 52;

// The tile an unlocked item stands on.
DisplayObjectRef cellTile() {
    // The tile is centred on the cell's origin, from -37 to 37 across and from -32 to 32 down, so
    // scaling the cell keeps it in place.
    auto tile = platform::display::RoundedRect::create(-kTileWidth / 2, -kTileHeight / 2, kTileWidth,
                                                       kTileHeight, 10);
    tile->setFillColor(255, 250, 236);
    tile->setStrokeColor(214, 170, 110);
    tile->setStrokeWidth(2);
    return tile;
}

// Scales a picture evenly to fill the cell's picture room and centres what it draws on the cell's
// origin.
void fillCell(const DisplayObjectRef& object, const platform::display::GroupRef& cell) {
    // The picture is moved inside a holder and the holder is scaled, so the centring can be worked
    // out in the picture's own units.
    auto holder = Group::create();
    holder->insert(object);
    const auto b = object->localBounds();
    // A picture without an extent would lead to a division by zero in the scale; it goes into the
    // cell unscaled.
    if (b.empty || b.width() <= 0 || b.height() <= 0) {
        cell->insert(holder);
        return;
    }
    // A picture drawn from (0, 0) to (128, 104) gets 64 / 128 = 52 / 104 = 0.5. It is moved by
    // (-64, -52) and then covers -32 to 32 by -26 to 26.
    const double s = vxlibrary::VXUtil::fitProportion(kPictureWidth, kPictureHeight, b.width(), b.height());
    object->setPosition(object->x() - (b.xMin + b.xMax) / 2, object->y() - (b.yMin + b.yMax) / 2);
    holder->setScale(s, s);
    cell->insert(holder);
}

}  // namespace

// The first entry whose level is not below the given one decides, so the list has to be in rising
// order of level. With 100 coins for level 5 and 200 for level 10, level 7 pays 200 and so does
// level 12, through the last entry. A missing or empty list pays nothing.
double coinReward(const TableRef& coinsPerLevel, double level) {
    if (!coinsPerLevel || coinsPerLevel->length() == 0) return 0;
    for (const Value& entry : coinsPerLevel->listPart()) {
        TableRef e = entry.tableOr();
        if (e && (*e)["level"].numberOr(0) >= level) return (*e)["amount"].numberOr(0);
    }
    // Positions in the table start at 1, so the length is the index of the last entry.
    TableRef last = coinsPerLevel->at(static_cast<std::int64_t>(coinsPerLevel->length())).tableOr();
    return last ? (*last)["amount"].numberOr(0) : 0;
}

TableRef unlockedItem(const TableRef& entry) {
    if (!entry) return nullptr;
    const Value name = (*entry)["name"];
    // The item database comes first; the entry's own document is read only when the database has
    // no item of that name.
    if (TableRef item = itemRecord(name.stringOr(""))) return item;
    const std::string file = (*entry)["jsonFileName"].stringOr("");
    // Data names a document by its base name only.
    if (file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos)
        return nullptr;
    TableRef document = readResource(kModule, "assets/Data/" + file);
    TableRef info = document ? (*document)["info"].tableOr() : nullptr;
    // The same name is the key in the document's "info" table. An unreadable document, a missing
    // table or an unknown name all give null.
    return info ? info->get(name).tableOr() : nullptr;
}

// The fallbacks passed by the callers describe a 320 x 480 screen and are used when a constant is
// not a number.
double ScreenLevelUp::screen(const char* name, double fallback) const {
    return context().constant(name).numberOr(fallback);
}

vxlibrary::VXStyle& ScreenLevelUp::style() const {
    return *context().style();
}

void ScreenLevelUp::onCreate(const TableRef& params) {
    auto group = view();
    // The level may be missing. The star then carries no number, no data is looked up by level,
    // and entering schedules no update of new items.
    if (Value l = (*params)["level"]; l.isNumber()) level_ = l.asNumber();
    if (Value c = (*params)["callback"]; c.isFunction()) callback_ = c.asFunction();

    auto veil = style().newBackground(Table::record(
        {{"style", 2}, {"width", screen("screenWidth", 320)}, {"height", screen("screenHeight", 480)}}));
    veil->setPosition(screen("centerX", 160), screen("centerY", 240));
    // The veil covers the screen and answers true to touches and taps, which keeps them from
    // reaching what lies under the overlay.
    veil->setHitTestable(true);
    veil->addEventListener("touch", [](const TableRef&) { return true; }).release();
    veil->addEventListener("tap", [](const TableRef&) { return true; }).release();
    group->insert(veil);

    box_ = Group::create();
    box_->setName("levelUpBox");
    box_->setPosition(screen("centerX", 160), screen("centerY", 240) + 20);
    box_->insert(style().newBox(
        Table::record({{"style", 2}, {"width", kBoxWidth}, {"height", kBoxHeight}, {"x", 0}, {"y", 0}})));
    group->insert(box_);

    auto star = style().newImage(
        sheetFrame("generalResourcesFolder", "generalResourcesPath", "General-sheet", "star_popup"));
    // The star and the level number share this centre, -195 + 96 = -99, and the number is inserted
    // after the star so that it is drawn over it.
    star->setPosition(0, kTop + 96);
    // Between the title and the body: the star is shrunk into 120 x 112 when its picture is larger.
    if (const auto b = star->localBounds(); !b.empty && b.width() > 0 && b.height() > 0) {
        // The limit of 1 leaves a small picture at its size; one of 240 x 224 is halved.
        const double s = std::min(1.0, vxlibrary::VXUtil::fitProportion(120, 112, b.width(), b.height()));
        star->setScale(s, s);
    }
    box_->insert(star);
    box_->insert(
        text(style(), "levelUpLevel", level_ ? levelText(*level_) : "", 120, "center", 0, kTop + 96));
    box_->insert(text(style(), "levelUpTitle", "LEVEL UP!", kBoxWidth, "center", 0, kTop + 34));

    // The document is read even when the opener passes its own data, since the coin table comes
    // only from here.
    TableRef document = readResource(kModule, kLevelUpDataFile);
    TableRef data = (*params)["data"].tableOr();
    if (!data && document && level_) data = document->get(Value(levelText(*level_))).tableOr();

    if (data) {
        auto app = context().care();
        // Without care services or their manager the level counts as new. That choice keeps the
        // coin branch below closed, as it pays only for a level that is not new.
        const bool isNew = !app || !app->characterManager() || app->characterManager()->checkIsNewLevel();
        auto pet = app ? app->character() : nullptr;
        // A missing level counts as 1 for the growth test and the coin reward.
        const double level = level_.value_or(1);
        entrySound_ = "kSFXLevelUp";
        const std::string grow = (*data)["growMessage"].stringOr("");
        const std::string newPet = (*data)["unlockCharacterMessage"].stringOr("");
        const std::string message = (*data)["message"].stringOr("");
        TableRef items = (*data)["unlockedItems"].tableOr();
        TableRef coins = document ? (*document)["coinsPerLevel"].tableOr() : nullptr;
        // The first case that fits wins, so the order sets the priority: growth, new pet, message,
        // unlocked items, coins. A message for a level that is not new needs
        // "alwaysDisplayMessage", and coins are paid only when none of the earlier cases applied.
        if (pet && pet->isGrowUpLevel(level) && !grow.empty()) {
            body_ = Body::Grow;
            // Replaces the general sound set above; onEnter() plays whichever remains.
            entrySound_ = "kSFXGrow";
            showText(grow);
        } else if (!newPet.empty() && (*data)["didUnlockCharacter"].truthy()) {
            body_ = Body::NewPet;
            showText(newPet);
            auto art = style().newImage(sheetFrame("screenRoom5ResourcesFolder", "screenRoom5ResourcesPath",
                                                   "ScreenRoom5-sheet", "bt_newzuu_pressed"));
            art->setPosition(0, kBottom - 120);
            box_->insert(art);
        } else if (!message.empty() && (isNew || (*data)["alwaysDisplayMessage"].truthy())) {
            body_ = Body::Message;
            showText(message);
        } else if (items && isNew) {
            body_ = Body::UnlockedItems;
            showItems(items);
        } else if (coins && !isNew) {
            body_ = Body::Coins;
            payCoins(coins, level);
        }
        // Equipping stands outside the chain: it happens with whatever body is shown, but only for
        // a new level.
        if (isNew)
            if (TableRef equip = (*data)["equipItems"].tableOr()) equipItems(equip);
    }

    std::weak_ptr<ScreenLevelUp> weak = std::static_pointer_cast<ScreenLevelUp>(shared_from_this());
    auto share = style().newButton({.id = "share",
                                    .style = "shareButton",
                                    .label = "SHARE",
                                    .onRelease = platform::makeFunction([weak](const Values&) {
                                        // The handlers hold the screen weakly because the screen
                                        // owns the buttons; a strong reference would keep both
                                        // alive.
                                        if (auto s = weak.lock()) s->pressShare();
                                    })});
    // Its right edge 6 units inside the box's frame (55 in from the box's edge would put half of it
    // on the frame).
    share->setPosition(kBoxWidth / 2 - 22 - 6 - share->width() / 2, kBottom - 50);
    box_->insert(share);
    auto ok = style().newButton(
        {.id = "ok", .style = 1, .label = "OK", .onRelease = platform::makeFunction([weak](const Values&) {
                                                    if (auto s = weak.lock()) s->pressOK();
                                                })});
    ok->setPosition(0, kBottom - 50);
    box_->insert(ok);
    ok_ = ok;
}

void ScreenLevelUp::showText(const std::string& label) {
    auto lines = Utils::UtilsText::newLineSpacedText(Table::record({{"style", "levelUpDescription"},
                                                                    {"label", label},
                                                                    {"width", kBoxWidth},
                                                                    {"align", "center"},
                                                                    {"lineSpacing", 20}}));
    lines->setName("levelUpMessage");
    lines->setPosition(0, -35);
    box_->insert(lines);
}

// Up to six entries use the default layout. For more, each column count from 3 to the number of
// entries is tried and the one that allows the largest scale is kept.
ScreenLevelUp::GridLayout ScreenLevelUp::gridLayout(int count) {
    // Two rows of three fit between the heading and the buttons. A longer list keeps every item
    // in view: the grid takes more columns and shrinks evenly until its rows end above the buttons
    // and its columns inside the box's frame (about 22 units wide on each side; the grid stands 5
    // units right of the centre).
    constexpr double kRowsSpan = 105, kWidth = kBoxWidth - 70;
    GridLayout best;
    if (count <= 6) return best;
    // Starting at 0 lets the first candidate replace the default layout.
    best.scale = 0;
    for (int columns = 3; columns <= count; ++columns) {
        // Rounds up, so an unfinished last row counts as a row: 7 entries in 3 columns need 3
        // rows.
        const int rows = (count + columns - 1) / columns;
        // For 7 entries, 3 columns make 3 rows and 105 / 165 = 0.64; 4 columns make 2 rows,
        // limited by the width to 242 / 318 = 0.76; 5 columns give 242 / 398 = 0.61. The result is
        // 4 columns at 0.76.
        const double scale =
            std::min({1.0, kRowsSpan / (70.0 * (rows - 1) + 25), kWidth / (80.0 * (columns - 1) + 78)});
        // On a tie the earlier candidate stays, which is the one with fewer columns.
        if (scale > best.scale) best = {columns, scale};
    }
    return best;
}

void ScreenLevelUp::showItems(const TableRef& entries) {
    auto grid = Group::create();
    grid->setName("unlockedItems");
    grid->setPosition(0, -35);
    grid->insert(
        text(style(), "levelUpUnlockedItems", "ITEMS UNLOCKED:", kHeadingWidth, "left", kHeadingX, 0));
    const GridLayout layout = gridLayout(static_cast<int>(entries->listPart().size()));
    int i = 0;
    for (const Value& e : entries->listPart()) {
        auto cell = Group::create();
        // Cells fill row by row. With 3 columns at full scale they stand at x = -75, 5 and 85,
        // with rows at y = 40 and 110. The distances shrink with the same factor as the cells, so
        // the gaps keep their proportion.
        const int column = i % layout.columns, row = i / layout.columns;
        cell->setPosition(5 + (column - (layout.columns - 1) / 2.0) * 80 * layout.scale,
                          40 + 70 * layout.scale * row);
        cell->setScale(layout.scale, layout.scale);
        ++i;
        grid->insert(cell);
        // The cell is recorded before its item is looked up, so cells_ has one cell for each
        // entry, in the same order.
        cells_.push_back(cell);
        TableRef item = unlockedItem(e.tableOr());
        // An unknown item leaves its place in the grid empty, without a tile, and the others do
        // not move up.
        if (!item) continue;
        // The tile goes in first so that the picture and the icon are drawn on it.
        cell->insert(cellTile());
        if (Value image = (*item)["image"]; image.isTable())
            if (auto picture = style().newImage(image)) fillCell(picture, cell);
        if (auto icon = newItemTileIcon(item, kPictureWidth, kPictureHeight)) cell->insert(icon);
    }
    box_->insert(grid);
}

void ScreenLevelUp::payCoins(const TableRef& coinsPerLevel, double level) {
    // The amount is credited while the screen is being created, not when OK is pressed; closing
    // the overlay in another way does not change what was paid.
    const double amount = coinReward(coinsPerLevel, level);
    context().wallet()->addCredits(::Game::kCreditCoins, amount);
    // Keeps the amount that was really credited, the same one the label shows.
    coinsPaid_ = amount;
    auto reward = Group::create();
    reward->setName("coinReward");
    reward->setPosition(0, -5);
    reward->insert(
        text(style(), "levelUpUnlockedItems", "COINS EARNED:", kHeadingWidth, "left", kHeadingX, 0));
    auto icon = style().newImage(
        sheetFrame("shopResourcesFolder", "shopResourcesPath", "Shop-sheet", "icon_coinpack2"));
    icon->setPosition(-40, 50);
    reward->insert(icon);
    auto label = Utils::UtilsText::newLineSpacedText(
        Table::record({{"style", "giftPopUpCoins"},
                       {"label", platform::format("x%d", {Value(amount)})},
                       {"width", 200},
                       {"align", "left"}}));
    label->setPosition(100, 50);
    reward->insert(label);
    box_->insert(reward);
    (void)context().notifications()->notify(Hud::kLevelUpRewardNotification, {});
}

// Without a pet nothing is equipped. Each entry is handled on its own, and one that is not a table
// is skipped.
void ScreenLevelUp::equipItems(const TableRef& entries) {
    auto app = context().care();
    auto pet = app ? app->character() : nullptr;
    if (!pet) return;
    for (const Value& e : entries->listPart()) {
        TableRef entry = e.tableOr();
        if (!entry) continue;
        const Value name = (*entry)["name"];
        std::string id;
        // A plain name is equipped whatever the pet wears. A table maps a worn item to its
        // replacement: with {"a": "b"}, a pet wearing "a" gets "b" and any other pet gets nothing
        // from this entry.
        if (name.isString()) {
            id = name.asString();
        } else if (TableRef replacements = name.tableOr()) {
            // The replacement of the first listed item the pet wears; none when it wears none.
            TableRef worn = pet->equipedItems();
            // The worn items are fetched again for each such entry, so what an earlier entry put
            // on counts here.
            for (const Value& key : replacements->keys())
                if (worn && worn->get(key).truthy()) {
                    id = replacements->get(key).stringOr("");
                    break;
                }
        }
        // An id still empty finds no record, so an entry without a match ends here with no change.
        if (TableRef item = itemRecord(id)) (void)pet->equipItem(item);
    }
}

void ScreenLevelUp::onEnter() {
    if (entrySound_) playSound(entrySound_->c_str());
    if (level_) {
        const double level = *level_;
        // The timer takes copies of the level and the context and not the screen, so it does not
        // depend on the overlay still being there. The services are looked up when it fires, as
        // they may have gone by then.
        startTimer(100,
                   vxlibrary::TimerCallback([level, context = contextRef()](const vxlibrary::TimerEvent&) {
                       auto app = context->care();
                       if (app && app->itemsManager())
                           (void)app->itemsManager()->updateNewItemsForLevel(level);
                   }));
    }
    post("enterScene", nullptr);
    // The rating module is optional; when it is loaded, it gets the level, or an empty value if
    // none was given.
    if (auto rating = context().constant(vxlibrary::VXRating::kGlobal).asObjectOf<vxlibrary::VXRating>())
        (void)rating->logEvent("levelUp", level_ ? Value(*level_) : Value());
    logEvent("Navigation", Table::record({{"screenName", "ScreenLevelUp"}}));
}

void ScreenLevelUp::pressShare() {
    playSound("kSFXButton1");
    TableRef config = context().constant("configVXFB").tableOr();
    TableRef share = config ? (*config)["shareLevelUp"].tableOr() : nullptr;
    // The configuration is copied because the description is changed below. Writing into the
    // shared table would replace its "%s" for good, and later shares would show the old level.
    share = share ? vxlibrary::VXTable::copy(share) : Table::make();
    std::string description = (*share)["description"].stringOr("");
    // Only the first "%s" is replaced: "Level %s!" becomes "Level 7!" at level 7. Without a level
    // the text says 1, and a description without the mark is left as it is.
    if (auto at = description.find("%s"); at != std::string::npos)
        description.replace(at, 2, level_ ? levelText(*level_) : "1");
    share->set("description", description);
    // The share needs the VXFB module; without it the press only leaves a warning in the log.
    if (auto fb = context().constant(vxlibrary::VXFB::kGlobal).asObjectOf<vxlibrary::VXFB>())
        fb->postToWall(share);
    else
        platform::warn(kModule, "postToWall", "VXFB is not loaded");
}

void ScreenLevelUp::pressOK() {
    // One close: a second press during the fade would run the continuation again.
    if (closing_) return;
    // The flag is set before the callback runs and is not cleared here, so OK works once for each
    // screen, also when the callback answers true.
    closing_ = true;
    playSound("kSFXButton1");
    if (callback_) {
        Values answer = (*callback_)({});
        // A true first answer means the continuation takes over, and the overlay is not faded from
        // here.
        if (!answer.empty() && answer[0].truthy()) return;
    }
    context().scenes().hideOverlay("fade", 400);
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenLevelUp>(context); });
}

}  // namespace Screens::ScreenLevelUp
