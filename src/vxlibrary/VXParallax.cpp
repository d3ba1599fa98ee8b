/*
 * Moves a stack of tile grids so that each follows a shared movement by its own factor.
 * newParallax builds the layers from a parameter table; afterwards move shifts the layers inside
 * the parallax, setPosition shifts the parallax itself and corrects the layers, and start repeats
 * move on every frame. Each shift of the layers is followed by a grid update, so that the tiles
 * match the new place.
 */
#include "vxlibrary/VXParallax.hpp"

#include <algorithm>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXParallax";

// The constructor of Parallax is protected; this derived type has a public one, which make_shared
// needs.
struct MakeParallax : Parallax {};

// A number counts for both axes. In a table a missing axis is 0, not the fallback: {y = 0.5} gives
// (0, 0.5). The fallback serves only values of other kinds.
std::pair<double, double> pairOf(const Value& v, double fallback) {
    if (v.isNumber()) return {v.asNumber(), v.asNumber()};
    if (v.isTable()) return {v.asTable()->get("x").numberOr(0), v.asTable()->get("y").numberOr(0)};
    return {fallback, fallback};
}

}  // namespace

void Parallax::move(double dx, double dy) {
    // Updating a grid posts stage events; a listener may not change the list under us.
    const auto layers = layers_;
    for (const auto& layer : layers) {
        const auto [fx, fy] = layer->velocityFactor();
        const auto& g = layer->group();
        // The qualified call moves the layer group alone, past any setPosition that a derived
        // group may define.
        g->DisplayObject::setPosition(g->x() + dx * fx, g->y() + dy * fy);
        layer->update();
    }
}

void Parallax::setPosition(double x, double y) {
    const double dx = x - this->x(), dy = y - this->y();
    DisplayObject::setPosition(x, y);
    const auto layers = layers_;
    for (const auto& layer : layers) {
        const auto [fx, fy] = layer->velocityFactor();
        const auto& g = layer->group();
        // With factor 0.25 and the parallax going from x = 0 to 100, the layer moves by -(100 -
        // 25) = -75 inside it, which is 25 on the screen.
        g->DisplayObject::setPosition(g->x() - (dx - dx * fx), g->y() - (dy - dy * fy));
    }
    // Runs after every layer has been placed, so no grid updates while another layer still stands
    // at its old offset.
    for (const auto& layer : layers) layer->update();
}

void Parallax::loadPosition(double x, double y) {
    const auto layers = layers_;
    for (const auto& layer : layers) {
        layer->finish();
        layer->loadCoordinate(x, y);
    }
}

void Parallax::start() {
    // The listener holds the parallax weakly; a strong capture would make a cycle through frame_
    // and keep it alive.
    std::weak_ptr<Parallax> weak = std::static_pointer_cast<Parallax>(shared_from_this());
    frame_ = platform::Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef&) {
        if (auto self = weak.lock())
            self->move(self->velocity_ * self->orientationX_, self->velocity_ * self->orientationY_);
        return false;
    });
}

void Parallax::stop() {
    frame_.reset();
}

std::shared_ptr<VXParallax> VXParallax::load() {
    if (auto existing = global(kModule).asObjectOf<VXParallax>()) return existing;
    auto module = std::make_shared<VXParallax>();
    if (auto style = global("VXStyle").asObjectOf<VXStyle>())
        style->setParallaxBuilder([](const TableRef& params) { return newParallax(params); });
    publish(kModule, module);
    return module;
}

std::shared_ptr<Parallax> VXParallax::newParallax(const TableRef& params) {
    const TableRef layers = params ? params->get("layers").tableOr() : nullptr;
    if (!layers)
        platform::raise(kModule, "new",
                        "layers expected a list of layer records, got " +
                            VXUtil::injectiveToString(params ? params->get("layers") : Value()));
    // From here params is not null, since a null one has no layers and has raised above.
    VXTable::insertDefaultKeys(
        params, Table::record({{"velocity", 1}, {"orientation", Table::record({{"x", -1}, {"y", 0}})}}));
    auto parallax = std::make_shared<MakeParallax>();
    parallax->velocity_ = params->get("velocity").numberOr(1);
    std::tie(parallax->orientationX_, parallax->orientationY_) = pairOf(params->get("orientation"), 0);

    // Lists count from 1, hence the start and the inclusive end.
    for (std::size_t i = 1; i <= layers->length(); ++i) {
        const TableRef layer = layers->get(static_cast<double>(i)).tableOr();
        if (!layer) platform::raise(kModule, "new", "layer " + std::to_string(i) + " is not a record");
        VXTable::insertDefaultKeys(
            layer,
            Table::record({{"layerXOffset", 0}, {"layerYOffset", 0}, {"velocityFactor", 1}, {"zIndex", 1}}));
        auto group = platform::display::Group::create();
        const double z = layer->get("zIndex").numberOr(1);
        // zIndex counts from 1 and the insert position from 0: 1 becomes 0, the bottom, and lower
        // values are held at 0 too.
        parallax->insert(static_cast<std::size_t>(std::max(0.0, z - 1)), group);
        // Must precede newGridController, which reads the layer record.
        layer->set("group", Value(group));
        auto grid = VXGridController::newGridController(layer);
        const auto [fx, fy] = pairOf(layer->get("velocityFactor"), 1);
        grid->setVelocityFactor(fx, fy);
        group->setPosition(layer->get("layerXOffset").numberOr(0), layer->get("layerYOffset").numberOr(0));
        grid->update();
        parallax->layers_.push_back(std::move(grid));
    }
    return parallax;
}

}  // namespace vxlibrary
