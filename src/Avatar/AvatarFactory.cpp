/*
 * Turns descriptions into a tree of display objects. buildAvatar passes each entry to addElement,
 * which picks a builder from the kind table by id; the nested kind leads back to newAvatar, so
 * recursion follows the depth of the description. A level keeps a name lookup of weak pointers
 * beside the group's own children, and reading a name checks it against the element's parent, so
 * an entry left by a departed child counts as not found.
 */
#include "Avatar/AvatarFactory.hpp"

#include <array>

#include "Avatar/AvatarElementImage.hpp"
#include "Avatar/AvatarElementRect.hpp"
#include "Avatar/AvatarElementSprite.hpp"
#include "Avatar/AvatarElementTiledImage.hpp"
#include "platform/LibraryError.hpp"

namespace Avatar {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;

namespace {

// AvatarLevel's constructor is protected and make_shared needs a public one, which this subclass
// supplies.
class Level final : public AvatarLevel {
  public:
    Level() = default;
};

using Builder = DisplayObjectRef (*)(TableRef params);

// The params of a nested avatar are themselves an avatar description, so it is built the same way
// as a root.
DisplayObjectRef buildNested(TableRef params) {
    return AvatarFactory::newAvatar(std::move(params));
}

struct Kind {
    const char* id;
    Builder build;
};

// builderFor and isElementKind both read this table, so a new row serves both.
// setAvatarElementDimensions branches on the ids itself and does not follow it.
constexpr std::array<Kind, 5> kKinds = {{
    {kAvatarElementRect, &AvatarElementRect::create},
    {kAvatarElementImage, &AvatarElementImage::create},
    {kAvatarElementSprite, &AvatarElementSprite::create},
    {kAvatarElementTiledImage, &AvatarElementTiledImage::create},
    {kAvatarElementAvatar, &buildNested},
}};

Builder builderFor(const Value& id) {
    if (id.isString())
        for (const auto& k : kKinds)
            if (id.asString() == k.id) return k.build;
    return nullptr;
}

void setDefault(const TableRef& t, const char* key, Value value) {
    if (t->get(key).isNil()) t->set(key, std::move(value));
}

}  // namespace

std::shared_ptr<AvatarLevel> AvatarLevel::create() {
    return std::make_shared<Level>();
}

DisplayObjectRef AvatarLevel::getElementByName(std::string_view name) const {
    auto it = elementsLookup_.find(std::string(name));
    if (it == elementsLookup_.end()) return nullptr;
    auto element = it->second.lock();
    // Being alive is not enough: an element moved to another group still exists but has another
    // parent.
    if (!element || element->parent().get() != this) return nullptr;
    return element;
}

DisplayObjectRef AvatarLevel::getElementByPath(const TableRef& path) {
    std::vector<std::string> names;
    // A null path leaves the list empty and so yields this level itself.
    if (path)
        for (std::size_t i = 1; i <= path->length(); ++i)
            names.push_back(path->at(static_cast<std::int64_t>(i)).toString());
    return getElementByPath(names);
}

DisplayObjectRef AvatarLevel::getElementByPath(const std::vector<std::string>& path) {
    DisplayObjectRef current = self();
    for (const auto& name : path) {
        // The cast comes before the lookup, so a leaf may end a path but not continue it: for
        // "head", "hat", head must be a level while hat may be any kind.
        auto level = std::dynamic_pointer_cast<AvatarLevel>(current);
        if (!level) return nullptr;
        current = level->getElementByName(name);
        if (!current) return nullptr;
    }
    return current;
}

DisplayObjectRef AvatarLevel::addElement(const TableRef& description, std::optional<std::size_t> index) {
    if (!description) platform::raise("AvatarFactory", "addElement", "element description is missing");
    Value id = description->get("id");
    Builder build = builderFor(id);
    if (!build)
        platform::raise(
            "AvatarFactory", "addElement",
            "element description has an unknown id: " + (id.isNil() ? std::string("nil") : id.toString()));
    TableRef params = description->get("params").tableOr();
    // New params are stored back in the description, so the defaults the builder fills in land in
    // the caller's data.
    if (!params) {
        params = Table::make();
        description->set("params", params);
    }
    // Building comes before inserting and registering, so a builder that raises leaves this level
    // unchanged.
    DisplayObjectRef element = build(params);
    // Callers count from 1 and insert from 0, so index 1 becomes slot 0. An index of 0 is treated
    // like none.
    if (index && *index >= 1)
        insert(*index - 1, element);
    else
        insert(element);
    if (Value name = description->get("name"); name.isString()) {
        // A repeated name points to the newer element; the older one stays a child but is no
        // longer found by that name.
        elementsLookup_[name.asString()] = element;
        element->setName(name.asString());
    }
    return element;
}

void AvatarLevel::removeElement(const Value& element, const OnRemove& onRemove) {
    auto object = element.asObjectOf<DisplayObject>();
    if (!object) return;
    object->removeSelf();
    if (onRemove) onRemove(object);
}

void AvatarLevel::removeElementByName(std::string_view name, const OnRemove& onRemove) {
    auto it = elementsLookup_.find(std::string(name));
    if (it == elementsLookup_.end()) return;
    auto element = it->second.lock();
    // Erased before removeElement, so onRemove already finds the name gone and the iterator is not
    // used after outside code has run.
    elementsLookup_.erase(it);
    if (element && element->parent().get() == this) removeElement(Value(element), onRemove);
}

// The name lookup is not cleared here; getElementByName and elementNames filter its entries when
// they are read.
void AvatarLevel::removeAllElements(const OnRemove& onRemove) {
    // From the last child to the first: a removal never shifts a child still to be read.
    while (numChildren() > 0) {
        DisplayObjectRef child = removeAt(numChildren() - 1);
        if (child && onRemove) onRemove(child);
    }
}

std::vector<std::string> AvatarLevel::elementNames() const {
    std::vector<std::string> names;
    for (const auto& [name, element] : elementsLookup_)
        if (getElementByName(name)) names.push_back(name);
    return names;
}

namespace AvatarFactory {

bool isElementKind(std::string_view id) {
    for (const auto& k : kKinds)
        if (id == k.id) return true;
    return false;
}

// Only nil fields are filled, so a second pass changes nothing. A null argument gives a new table,
// so callers must use the result. The reference point gets no default, because buildAvatar acts on
// its absence.
TableRef completeAvatarDescription(TableRef description) {
    if (!description) description = Table::make();
    setDefault(description, "elements", Value(Table::make()));
    setDefault(description, "x", 0);
    setDefault(description, "y", 0);
    setDefault(description, "xScale", 1);
    setDefault(description, "yScale", 1);
    setDefault(description, "alpha", 1);
    return description;
}

void buildAvatar(AvatarLevel& level, const TableRef& given) {
    TableRef description = completeAvatarDescription(given);
    if (auto elements = description->get("elements").tableOr())
        for (std::size_t i = 1; i <= elements->length(); ++i) {
            // The entry's position is also its insert index, so on a level that already has
            // children the new elements go in from the back, beneath them.
            auto element = elements->at(static_cast<std::int64_t>(i)).tableOr();
            if (!element)
                platform::raise("AvatarFactory", "newAvatar",
                                "element " + std::to_string(i) + " is not a description");
            (void)level.addElement(element, i);
        }
    level.setScale(description->get("xScale").numberOr(1), description->get("yScale").numberOr(1));
    level.setPosition(description->get("x").numberOr(0), description->get("y").numberOr(0));
    // Each axis is set separately, passing the other's current value along, so giving only
    // xReference keeps yReference as it was.
    if (Value xr = description->get("xReference"); xr.isNumber())
        level.setReference(xr.asNumber(), level.yReference());
    if (Value yr = description->get("yReference"); yr.isNumber())
        level.setReference(level.xReference(), yr.asNumber());
    level.setAlpha(description->get("alpha").numberOr(1));
}

AvatarLevelRef newAvatar(const TableRef& description) {
    auto level = AvatarLevel::create();
    buildAvatar(*level, description ? description : Table::make());
    return level;
}

TableRef setAvatarElementDimensions(const TableRef& element, std::optional<double> width,
                                    std::optional<double> height) {
    if (!element) return nullptr;
    TableRef params = element->get("params").tableOr();
    const std::string id = element->get("id").stringOr("");
    auto resize = [&](const TableRef& t) {
        if (!t) return;
        if (width) t->set("width", *width);
        if (height) t->set("height", *height);
    };
    if (id == kAvatarElementRect) {
        if (!params) {
            params = Table::make();
            element->set("params", params);
        }
        resize(params);
    } else if (id == kAvatarElementTiledImage) {
        // The size sits one table deeper here. Unlike a rectangle's params, a missing table is not
        // created.
        if (params) resize(params->get("tiledImage").tableOr());
    } else if (id == kAvatarElementAvatar) {
        // Nested elements all get the same absolute width and height, at whatever depth; nothing
        // is scaled in proportion.
        if (params)
            if (auto elements = params->get("elements").tableOr())
                for (std::size_t i = 1; i <= elements->length(); ++i)
                    (void)setAvatarElementDimensions(elements->at(static_cast<std::int64_t>(i)).tableOr(),
                                                     width, height);
    }
    return params;
}

}  // namespace AvatarFactory

}  // namespace Avatar
