// A group that keeps only the elements near the screen alive (see VXGroupManager.hpp).

#include "vxlibrary/VXGroupManager.hpp"

#include <algorithm>
#include <limits>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXGroupManager";
constexpr double kMargin = 100;

double screenEdge(const char* name) {
    return global(name).numberOr(0);
}

// Calls a function stored in the element's table, passing the element itself as the first
// argument. Gives the first result, or nil when there is none; a missing function raises an error
// that names it.
Value method(const TableRef& element, const char* name) {
    const Value fn = element->get(name);
    if (!fn.isFunction())
        platform::raise(kModule, name, std::string("the element has no ") + name + " method");
    const auto results = fn.asFunction()->call({Value(element)});
    return results.empty() ? Value() : results.front();
}

}  // namespace

std::shared_ptr<VXGroupManager> VXGroupManager::create(const TableRef& params) {
    const Value list = params ? params->get("elements") : Value();
    if (!list.isTable() || list.asTable()->length() == 0)
        platform::raise(kModule, "new", "elements must be a list of one element or more");
    std::shared_ptr<VXGroupManager> g(new VXGroupManager());
    const TableRef& t = list.asTable();
    for (std::size_t i = 1; i <= t->length(); ++i) {
        const Value e = t->at(static_cast<std::int64_t>(i));
        if (!e.isTable()) platform::raise(kModule, "new", "element " + std::to_string(i) + " is not a table");
        g->elements_.push_back(e.asTable());
    }
    // Both lists share their indices: an empty slot in live_ means that the element at that index
    // has no object now.
    g->live_.resize(g->elements_.size());
    g->initialize();
    return g;
}

VXGroupManager::~VXGroupManager() {
    // Each live element is destroyed once; a destroy that fails must not escape a destructor.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        try {
            destroy(i);
        } catch (const std::exception& e) {
            platform::warn(kModule, "remove", e.what());
        }
    }
}

// The group's origin in content coordinates is added to the element's position, so moving the
// group changes the answer without touching the element. With the right edge at 320, an element at
// 420 still counts as near and one at 421 as out. On the left and top its own size is allowed for
// as well.
bool VXGroupManager::isOutOfScreen(const TableRef& element) const {
    const auto origin = localToContent({0, 0});
    const double x = element->get("x").numberOr(0), y = element->get("y").numberOr(0);
    const double w = element->get("width").numberOr(0), h = element->get("height").numberOr(0);
    return x + origin.x > screenEdge("screenRight") + kMargin ||
           x + origin.x < screenEdge("screenLeft") - w - kMargin ||
           y + origin.y < screenEdge("screenTop") - h - kMargin ||
           y + origin.y > screenEdge("screenBottom") + kMargin;
}

// Expects an empty slot. The slot is filled last, so if create fails the element stays without an
// object and a later onMoving tries again.
void VXGroupManager::make(std::size_t index) {
    const TableRef& e = elements_[index];
    auto object = method(e, "create").asObjectOf<platform::display::DisplayObject>();
    if (!object) platform::raise(kModule, "create", "create must return a display object");
    insert(object);
    if (e->get("isForeground").truthy())
        object->toFront();
    else
        object->toBack();
    object->setPosition(e->get("x").numberOr(0), e->get("y").numberOr(0));
    live_[index] = object;
}

void VXGroupManager::destroy(std::size_t index) {
    // Cleared before the call, so if the element's destroy fails, the destructor won't call it a
    // second time.
    live_[index] = nullptr;
    method(elements_[index], "destroy");
}

void VXGroupManager::initialize() {
    // Starts at infinities that the first element replaces; create has made sure there is one.
    // Elements at x = 10 with width 50 and x = 200 with width 30 give 10 to 230, a width of 220.
    double xMin = std::numeric_limits<double>::infinity(), yMin = xMin;
    double xMax = -xMin, yMax = -xMin;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const TableRef& e = elements_[i];
        const double x = e->get("x").numberOr(0), y = e->get("y").numberOr(0);
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x + e->get("width").numberOr(0));
        yMax = std::max(yMax, y + e->get("height").numberOr(0));
        if (!live_[i] && !isOutOfScreen(e)) make(i);
    }
    boxWidth_ = xMax - xMin;
    boxHeight_ = yMax - yMin;
    // Spans all elements, live or not, so the size reported doesn't change as objects come and go.
    box_ = platform::display::Rect::create(xMin, yMin, boxWidth_, boxHeight_);
    box_->setVisible(false);
    insert(box_);
}

// Goes through all elements on each call but acts only on those whose state no longer matches
// their place.
bool VXGroupManager::onMoving(const TableRef&) {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const bool out = isOutOfScreen(elements_[i]);
        if (live_[i] && out)
            destroy(i);
        else if (!live_[i] && !out)
            make(i);
    }
    return true;
}

std::size_t VXGroupManager::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](const auto& o) { return o != nullptr; }));
}

}  // namespace vxlibrary
