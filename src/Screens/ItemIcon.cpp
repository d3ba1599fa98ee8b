#include "Screens/ItemIcon.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Avatar/AvatarFactory.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "Screens/ScreenScene.hpp"
#include "Screens/ScreensBackground.hpp"
#include "Utils/Utils.hpp"
#include "platform/LibraryError.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Bounds;
using platform::display::DisplayObjectRef;
using platform::display::Group;

namespace {

constexpr const char* kModule = "ItemIcon";
constexpr const char* kIconConfigurations = "assets/Data/SkinIconAvatarConfigurations.json";
// The small dressed pet of the odd-one-out boards and the base look it starts in (body and eyes).
constexpr const char* kPetRecord = "assets/Data/OddOneOutAvatarConfiguration.json";
constexpr const char* kPetLook = "assets/Data/Defaults/OddOneOutElementConfiguration.json";
// The first room's wall and floor.
constexpr const char* kRoomLook = "assets/Data/Defaults/BackgroundScreenRoom1.json";

// Around the piece: a fifth of its longer side each way, and at least 60% of the pet's width or 35%
// of the room's across, so lashes show with the eyes they frame and a rug with the floor it lies on.
constexpr double kMarginShare = 0.2, kPetContext = 0.6, kRoomContext = 0.35;

// A group that draws, hits and reports only what lies inside its frame.
class FramedGroup : public Group {
  public:
    static std::shared_ptr<FramedGroup> create(const Bounds& frame) {
        auto g = std::shared_ptr<FramedGroup>(new FramedGroup());
        g->setClip(frame);
        return g;
    }
    Bounds localBounds() const override { return cut(Group::localBounds(), *clip()); }
    Bounds drawnBounds(const platform::display::Matrix& toContent) const override {
        Bounds b;
        // Exact while nothing on the way turns the picture, as the clip itself.
        for (const auto& c : children()) b.add(cut(c->drawnBounds(c->localMatrix()), *clip()));
        return b.transformed(toContent);
    }

  private:
    FramedGroup() = default;
    static Bounds cut(const Bounds& a, const Bounds& frame) {
        if (a.empty || frame.empty) return {};
        const double x0 = std::max(a.xMin, frame.xMin), y0 = std::max(a.yMin, frame.yMin);
        const double x1 = std::min(a.xMax, frame.xMax), y1 = std::min(a.yMax, frame.yMax);
        if (x0 > x1 || y0 > y1) return {};
        return Bounds::of(x0, y0, x1, y1);
    }
};

TableRef itemForID(const std::string& id) {
    auto db = ItemsManager::ItemDBManager::load();
    auto item = db && !id.empty() ? db->getItemForID(id) : nullptr;
    return item ? item->toPlainTable() : nullptr;
}

std::vector<std::string> names(const TableRef& list) {
    std::vector<std::string> out;
    if (list)
        for (const Value& v : list->listPart())
            if (v.isString()) out.push_back(v.asString());
    return out;
}

// The object scaled evenly into width x height and centred on the origin by what it draws.
DisplayObjectRef fitted(const DisplayObjectRef& object, double width, double height) {
    auto holder = Group::create();
    holder->insert(object);
    const Bounds b = object->localBounds();
    if (b.empty || b.width() <= 0 || b.height() <= 0) return holder;
    const double s = vxlibrary::VXUtil::fitProportion(width, height, b.width(), b.height());
    object->setPosition(object->x() - (b.xMin + b.xMax) / 2, object->y() - (b.yMin + b.yMax) / 2);
    holder->setScale(s, s);
    return holder;
}

// Adds the element at each named path of the avatar; the elements added.
std::vector<DisplayObjectRef> wear(Avatar::AvatarLevel& avatar, const TableRef& paths,
                                   const TableRef& element, const std::vector<std::string>& at) {
    std::vector<DisplayObjectRef> added;
    for (const auto& name : at) {
        TableRef path = paths ? paths->get(Value(name)).tableOr() : nullptr;
        auto level =
            std::dynamic_pointer_cast<Avatar::AvatarLevel>(path ? avatar.getElementByPath(path) : nullptr);
        if (!level) continue;
        if (auto e = level->addElement(vxlibrary::VXTable::copy(element))) added.push_back(e);
    }
    return added;
}

// The catalogue's icon: the icon avatar wearing the piece at its paths, or the icon element alone.
DisplayObjectRef catalogueIcon(const TableRef& item) {
    const std::string key = (*item)["iconAvatar"].stringOr("");
    TableRef element = (*item)["iconElementInfo"].tableOr();
    if (!element && key.empty()) return nullptr;
    if (!element) element = (*item)["elementInfo"].tableOr();
    if (!element) return nullptr;
    TableRef all = key.empty() ? nullptr : readResource(kModule, kIconConfigurations);
    TableRef configuration = all ? all->get(Value(key)).tableOr() : nullptr;
    if (!key.empty() && !configuration)
        platform::warn(kModule, "newItemTileIcon",
                       "no icon avatar " + key + " for item " + (*item)["id"].stringOr("?"));
    if (!configuration)
        return Avatar::AvatarFactory::newAvatar(
            Table::record({{"elements", Table::list({Value(vxlibrary::VXTable::copy(element))})}}));
    TableRef elements = (*configuration)["elements"].tableOr();
    auto avatar = Avatar::AvatarFactory::newAvatar(Table::record(
        {{"elements", elements ? Value(vxlibrary::VXTable::copy(elements)) : Value(Table::make())}}));
    (void)wear(*avatar, (*configuration)["paths"].tableOr(), element,
               names((*item)["insertPaths"].tableOr()));
    return avatar;
}

struct Host {
    Avatar::AvatarLevelRef avatar;
    TableRef paths;
    // The share of its width a frame takes at least.
    double context = kPetContext;
    // The colour of the last element put on the body.
    TableRef bodyColour;

    void put(const TableRef& element, const std::vector<std::string>& at,
             std::vector<DisplayObjectRef>* added) {
        auto made = wear(*avatar, paths, element, at);
        if (added) added->insert(added->end(), made.begin(), made.end());
        TableRef params = (*element)["params"].tableOr();
        if (TableRef c = params ? (*params)["color"].tableOr() : nullptr;
            c && std::find(at.begin(), at.end(), "Body") != at.end())
            bodyColour = c;
    }
};

// The pet or the room whose record has every path the item goes on, wearing its base look less
// what the item takes the place of; nothing when neither has them all.
std::optional<Host> hostFor(const std::vector<std::string>& inserts, const std::set<std::string>& taken) {
    struct Kind {
        const char *record, *look;
        double context;
    };
    for (const Kind& kind :
         {Kind{kPetRecord, kPetLook, kPetContext}, Kind{kBackgroundAssembleFile, kRoomLook, kRoomContext}}) {
        const char* recordFile = kind.record;
        const char* lookFile = kind.look;
        TableRef record = readResource(kModule, recordFile);
        TableRef paths = record ? (*record)["paths"].tableOr() : nullptr;
        if (!paths || inserts.empty() ||
            !std::all_of(inserts.begin(), inserts.end(), [&](const auto& n) { return paths->has(Value(n)); }))
            continue;
        TableRef description = (*record)["avatar"].tableOr();
        Host host{Avatar::AvatarFactory::newAvatar(description ? vxlibrary::VXTable::copy(description)
                                                               : Table::make()),
                  paths, kind.context, nullptr};
        TableRef look = readResource(kModule, lookFile);
        TableRef items = look ? (*look)["items"].tableOr() : nullptr;
        if (items)
            for (const Value& id : items->keys()) {
                TableRef base = itemForID(id.stringOr(""));
                if (!base) continue;
                const auto at = names((*base)["insertPaths"].tableOr());
                if (std::any_of(at.begin(), at.end(), [&](const auto& n) { return taken.count(n) > 0; }))
                    continue;
                if (TableRef element = (*base)["elementInfo"].tableOr()) host.put(element, at, nullptr);
            }
        return host;
    }
    return std::nullopt;
}

// A group takes no colour of its own: the body's colour goes on its pictures and on the lids, as
// the dressed pet has it, so open lids do not show as patches.
void tintBody(const Host& host) {
    if (!host.bodyColour || host.bodyColour->length() < 3) return;
    const TableRef& c = host.bodyColour;
    for (const char* name : {"Body", "EyeLidLeft", "EyeLidRight"})
        if (TableRef path = host.paths->get(Value(name)).tableOr())
            if (auto element = host.avatar->getElementByPath(path))
                Utils::setGroupFillColor(element, c->at(1).numberOr(255), c->at(2).numberOr(255),
                                         c->at(3).numberOr(255), c->at(4).numberOr(255));
}

// The piece framed where it is worn or placed.
DisplayObjectRef wornIcon(const TableRef& item, const TableRef& element, double width, double height) {
    const auto inserts = names((*item)["insertPaths"].tableOr());
    std::set<std::string> taken(inserts.begin(), inserts.end());
    for (const auto& n : names((*item)["occupiesPaths"].tableOr())) taken.insert(n);
    auto host = hostFor(inserts, taken);
    if (!host) return nullptr;
    std::vector<DisplayObjectRef> pieces;
    host->put(element, inserts, &pieces);
    tintBody(*host);
    Bounds piece;
    for (const auto& p : pieces) piece.add(p->drawnBounds(p->contentMatrix()));
    const Bounds whole = host->avatar->localBounds();
    if (piece.empty || whole.empty || piece.width() <= 0 || piece.height() <= 0) return nullptr;

    // The frame: the piece and a margin, at least the context's width, in the tile's proportions,
    // moved inside the pet or room where it is smaller than they are, else centred on them.
    const double margin = kMarginShare * std::max(piece.width(), piece.height());
    double w = std::max(piece.width() + 2 * margin, host->context * whole.width());
    double h = std::max(piece.height() + 2 * margin, host->context * whole.width() * height / width);
    if (w / h < width / height)
        w = h * width / height;
    else
        h = w * height / width;
    // No larger than the pet or room both ways, so the picture reaches two of the tile's edges.
    if (w > whole.width() && h > whole.height()) {
        const double k = std::max(whole.width() / w, whole.height() / h);
        w *= k;
        h *= k;
    }
    auto place = [](double centre, double size, double lo, double hi) {
        if (size >= hi - lo) return (lo + hi) / 2;
        return std::clamp(centre, lo + size / 2, hi - size / 2);
    };
    double cx = place((piece.xMin + piece.xMax) / 2, w, whole.xMin, whole.xMax);
    double cy = place((piece.yMin + piece.yMax) / 2, h, whole.yMin, whole.yMax);

    // A piece hung high on the wall gets a strip of the floor under it: alone on the pale wall a
    // picture frame still reads as a ring.
    TableRef floorPath = host->paths->get(Value("Floor")).tableOr();
    auto floor =
        floorPath ? std::dynamic_pointer_cast<Group>(host->avatar->getElementByPath(floorPath)) : nullptr;
    if (const Bounds ground = floor ? floor->localBounds() : Bounds{};
        floor && floor->numChildren() > 0 && !ground.empty && ground.yMin > cy + h / 2) {
        const double strip = h / 4;
        cy += strip / 2;
        h += strip;
        w = h * width / height;
        cx = place((piece.xMin + piece.xMax) / 2, w, whole.xMin, whole.xMax);
        auto band = platform::display::Rect::create(cx - w / 2, cy + h / 2 - strip, w, strip);
        band->setFillColor(floor->child(0)->fillColor());
        floor->insert(band);
    }

    auto frame = FramedGroup::create(Bounds::of(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2));
    frame->insert(host->avatar);
    frame->setPosition(-cx, -cy);
    auto holder = Group::create();
    holder->insert(frame);
    holder->setScale(width / w, width / w);
    return holder;
}

}  // namespace

DisplayObjectRef newItemTileIcon(const TableRef& item, double width, double height) {
    if (!item || width <= 0 || height <= 0) return nullptr;
    DisplayObjectRef icon = catalogueIcon(item);
    if (!icon) {
        TableRef element = (*item)["elementInfo"].tableOr();
        if (!element) return nullptr;
        if (auto worn = wornIcon(item, element, width, height)) {
            worn->setHitTestable(false);
            return worn;
        }
        icon = Avatar::AvatarFactory::newAvatar(
            Table::record({{"elements", Table::list({Value(vxlibrary::VXTable::copy(element))})}}));
    }
    auto out = fitted(icon, width, height);
    out->setHitTestable(false);
    return out;
}

}  // namespace Screens
