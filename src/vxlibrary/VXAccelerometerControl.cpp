/*
 * Turns raw tilt readings into a calibrated, clamped gravity and a position in a rectangle, and
 * posts the result as a new event. create completes and checks the params, picks a start
 * orientation and returns a centred control that hears nothing until activate subscribes it. For a
 * reading, onAccelerate calls getGravityForEvent, which also stores the mapped raw values that
 * calibrate turns into offsets. The axis names and signs set by setOrientation decide which raw
 * field feeds which screen axis, so they must be set before readings are processed.
 */
#include "vxlibrary/VXAccelerometerControl.hpp"

#include <algorithm>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXAccelerometerControl";
// Tells which reading axis drives the horizontal and the vertical screen direction, and the sign
// applied to each. The two landscape rows swap the axes; the second of each pair flips both signs.
struct OrientationRow {
    const char* name;
    const char* horizontalAxis;
    const char* verticalAxis;
    double xOrientation, yOrientation;
};
constexpr OrientationRow kOrientations[] = {
    {"portrait", "x", "y", 1, 1},
    {"portraitUpsideDown", "x", "y", -1, -1},
    {"landscapeLeft", "y", "x", 1, 1},
    {"landscapeRight", "y", "x", -1, -1},
};

// Raises for a value that is not a number, so a bad params table ends create before a control is
// returned.
double number(const TableRef& params, const char* key) {
    Value v = params->get(key);
    if (!v.isNumber())
        platform::raise(kModule, "new",
                        std::string(key) + " expected a number, got " + VXUtil::injectiveToString(v));
    return v.asNumber();
}

// A field missing from a reading counts as 0 instead of raising, so a partial reading is still
// processed.
double readingOf(const TableRef& reading, const char* key) {
    return reading->get(key).numberOr(0);
}

}  // namespace

std::shared_ptr<VXAccelerometerControl> VXAccelerometerControl::load() {
    if (auto existing = global("VXAccelerometerControl").asObjectOf<VXAccelerometerControl>())
        return existing;
    auto module = std::make_shared<VXAccelerometerControl>();
    publish("VXAccelerometerControl", module);
    return module;
}

std::shared_ptr<AccelerometerControl> VXAccelerometerControl::create(const TableRef& given) {
    // A caller's table is completed in place by the set calls below; a fresh one is made when none
    // is given.
    TableRef params = given ? given : Table::make();
    // The screen's edges are looked up only when the caller leaves them out.
    static constexpr std::pair<const char*, const char*> kEdges[] = {
        {"xMin", "screenLeft"}, {"xMax", "screenRight"}, {"yMin", "screenTop"}, {"yMax", "screenBottom"}};
    for (const auto& [key, edge] : kEdges)
        if (!params->has(key)) params->set(key, requireGlobal(edge));
    // Not merged with the other defaults: a deep merge would fill a caller's empty list.
    if (!params->has("suportedOrientations"))
        params->set("suportedOrientations", Table::list({"portrait", "portraitUpsideDown"}));
    // These must be in place before the number calls below, which raise on a missing key.
    VXTable::insertDefaultKeys(params, Table::record({{"xAcceleration", 1},
                                                      {"yAcceleration", 1},
                                                      {"xGravityMin", -0.5},
                                                      {"xGravityMax", 0.5},
                                                      {"yGravityMin", -0.5},
                                                      {"yGravityMax", 0.5},
                                                      {"xGravityScale", 2},
                                                      {"yGravityScale", 2},
                                                      {"frequency", 10}}));

    auto control = std::make_shared<AccelerometerControl>(AccelerometerControl::Private{});
    control->xMin = number(params, "xMin");
    control->xMax = number(params, "xMax");
    control->yMin = number(params, "yMin");
    control->yMax = number(params, "yMax");
    control->xAcceleration = number(params, "xAcceleration");
    control->yAcceleration = number(params, "yAcceleration");
    control->xGravityMin = number(params, "xGravityMin");
    control->xGravityMax = number(params, "xGravityMax");
    control->yGravityMin = number(params, "yGravityMin");
    control->yGravityMax = number(params, "yGravityMax");
    control->xGravityScale = number(params, "xGravityScale");
    control->yGravityScale = number(params, "yGravityScale");
    const double frequency = number(params, "frequency");

    Value list = params->get("suportedOrientations");
    if (!list.isTable())
        platform::raise(kModule, "new",
                        "suportedOrientations expected a list, got " + VXUtil::injectiveToString(list));
    // Names are checked for being texts, not for being known: one without a row in kOrientations
    // is accepted here, and setOrientation then leaves the axes as they are.
    for (const Value& entry : list.asTable()->listPart()) {
        if (!entry.isString())
            platform::raise(kModule, "new",
                            "suportedOrientations expected texts, got " + VXUtil::injectiveToString(entry));
        control->suportedOrientations.push_back(entry.asString());
    }
    // Stopping on an empty list also keeps supported.front() below valid.
    if (control->suportedOrientations.empty())
        platform::raiseText(
            "ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!");

    const auto& supported = control->suportedOrientations;
    const std::string& system = Runtime::current().input().orientation();
    const bool systemSupported = std::find(supported.begin(), supported.end(), system) != supported.end();
    // With the default list, a device held in landscapeLeft starts as portrait, the first entry.
    control->setOrientation(systemSupported ? system : supported.front());
    control->initialize();
    control->calibrate();
    // Handed over last, so a create that fails on its params leaves the platform's sampling rate
    // alone.
    Runtime::current().input().setAccelerometerFrequency(frequency);
    return control;
}

void AccelerometerControl::activate() {
    auto& events = Runtime::current().events();
    // The callbacks hold a weak reference, so the listeners do not keep the control alive, and a
    // callback that outlives it does nothing.
    std::weak_ptr<AccelerometerControl> weak =
        std::static_pointer_cast<AccelerometerControl>(shared_from_this());
    reading_ = events.addEventListener("accelerometer", [weak](const TableRef& event) {
        if (auto self = weak.lock()) self->onAccelerate(event);
        return false;
    });
    orientation_ = events.addEventListener(kOrientationEvent, [weak](const TableRef& event) {
        if (auto self = weak.lock()) self->onChangeOrientation(event);
        return false;
    });
}

void AccelerometerControl::deactivate() {
    // Position, offsets and totals keep their last values, so a later activate carries on from
    // them.
    reading_.reset();
    orientation_.reset();
}

void AccelerometerControl::initialize() {
    x = (xMax + xMin) / 2;
    y = (yMax + yMin) / 2;
}

// The offsets are the negated last raw values, so the same tilt comes out as 0 afterwards. With a
// last gravity of 0.2 the offset is -0.2, and a reading of 0.5 then counts as 0.3.
void AccelerometerControl::calibrate() {
    // 0.0 - v, not -v: no reading gives offsets of +0.
    xGravityOffset = 0.0 - accelerometerXGravity.value_or(0);
    yGravityOffset = 0.0 - accelerometerYGravity.value_or(0);
    xInstantOffset = 0.0 - accelerometerXInstant.value_or(0);
    yInstantOffset = 0.0 - accelerometerYInstant.value_or(0);
}

void AccelerometerControl::setOrientation(const std::string& orientation) {
    // Turning the device to an orientation the caller did not list keeps the previous axes and
    // signs.
    if (std::find(suportedOrientations.begin(), suportedOrientations.end(), orientation) ==
        suportedOrientations.end())
        return;
    for (const auto& row : kOrientations) {
        if (orientation != row.name) continue;
        horizontalAxis = row.horizontalAxis;
        verticalAxis = row.verticalAxis;
        xOrientation = row.xOrientation;
        yOrientation = row.yOrientation;
        return;
    }
}

void AccelerometerControl::onChangeOrientation(const TableRef& event) {
    if (event) setOrientation(event->get("type").stringOr(""));
}

AccelerometerControl::Gravity AccelerometerControl::getGravityForEvent(const TableRef& reading) {
    const bool horizontalIsY = horizontalAxis == "y";
    const bool verticalIsX = verticalAxis == "x";
    // Kept raw, before offset, sign and gain, because calibrate needs unprocessed values. In
    // landscape the horizontal value comes from the reading's y fields and the vertical one from
    // its x fields.
    accelerometerXGravity = readingOf(reading, horizontalIsY ? "yGravity" : "xGravity");
    accelerometerXInstant = readingOf(reading, horizontalIsY ? "yInstant" : "xInstant");
    accelerometerYGravity = readingOf(reading, verticalIsX ? "xGravity" : "yGravity");
    accelerometerYInstant = readingOf(reading, verticalIsX ? "xInstant" : "yInstant");

    // Screen y grows downwards: the vertical axis is inverted.
    Gravity g;
    // The offset is added before the gain. In portrait with gain 1, a raw x of 0.4 and an offset
    // of -0.1 give 0.3; a raw y of -0.4 without offset gives 0.4, a move down the screen.
    g.xGravity = xOrientation * xAcceleration * (*accelerometerXGravity + xGravityOffset);
    g.yGravity = yOrientation * (-yAcceleration) * (*accelerometerYGravity + yGravityOffset);
    g.xInstant = xOrientation * xAcceleration * (*accelerometerXInstant + xInstantOffset);
    g.yInstant = yOrientation * (-yAcceleration) * (*accelerometerYInstant + yInstantOffset);
    // std::clamp needs its lower bound first, so the limits are put in order; a caller may give
    // them swapped.
    g.xGravity =
        std::clamp(g.xGravity, std::min(xGravityMin, xGravityMax), std::max(xGravityMin, xGravityMax));
    g.yGravity =
        std::clamp(g.yGravity, std::min(yGravityMin, yGravityMax), std::max(yGravityMin, yGravityMax));
    return g;
}

void AccelerometerControl::onAccelerate(const TableRef& reading) {
    if (!reading) return;
    const Gravity g = getGravityForEvent(reading);
    // The totals sum the processed instant values, not the gravity. Neither calibrate nor
    // deactivate resets them.
    xGravityTotal = xGravityTotal.value_or(0) + g.xInstant;
    yGravityTotal = yGravityTotal.value_or(0) + g.yInstant;
    // Gravity 0 gives the centre. For edges 0 and 320 with scale 2, a gravity of 0.25 gives (320 +
    // 160) / 2 = 240, and 0.5 gives 320, so the default limits just reach the edges.
    const double newX = (xMax + xMin + xGravityScale * g.xGravity * (xMax - xMin)) / 2;
    const double newY = (yMax + yMin + yGravityScale * g.yGravity * (yMax - yMin)) / 2;
    // A larger scale or wider gravity limits can overshoot the rectangle, hence the second clamp.
    x = std::clamp(newX, std::min(xMin, xMax), std::max(xMin, xMax));
    y = std::clamp(newY, std::min(yMin, yMax), std::max(yMin, yMax));
    xGravity = g.xGravity;
    yGravity = g.yGravity;
    xInstant = g.xInstant;
    yInstant = g.yInstant;

    auto event = Table::make();
    // The copy comes first so that the processed values overwrite raw fields of the same name.
    // Replacing the name matters too: under the reading's own name the event would come back to
    // the listener made in activate.
    reading->forEach([&](const Value& key, const Value& value) { event->set(key, value); });
    event->set("name", kAccelerometerControlEvent);
    event->set("x", x);
    event->set("y", y);
    event->set("xGravity", xGravity);
    event->set("yGravity", yGravity);
    event->set("xInstant", xInstant);
    event->set("yInstant", yInstant);
    event->set("xGravityTotal", *xGravityTotal);
    event->set("yGravityTotal", *yGravityTotal);
    // Dispatched after the fields are updated, so a listener that reads the control sees the same
    // values as in the event.
    Runtime::current().events().dispatchEvent(event);
}

}  // namespace vxlibrary
