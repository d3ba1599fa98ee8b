/*
 * Holds independent helpers for dispatch, notifications, touch blocking, saving, timing and text,
 * and wraps many of them in load as functions that take a list of values. Notification names and
 * screen measures are read from globals at the time of the call, so these must be published before
 * an operation that needs them runs. State that outlasts a call sits in the objects passed in: a
 * named child of a group, a subscription in the saving object, or a ScrollReleasePoint held by the
 * button's owner.
 */
#include "Utils/Utils.hpp"

#include <cctype>
#include <cmath>

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Utils {

using platform::Runtime;
using platform::Table;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::GroupRef;

namespace {

constexpr double kScrollReleaseDistance = 20;

// The notification's name: the constant holds it (Constants).
std::string notificationName(const char* constant) {
    return vxlibrary::requireGlobal(constant).asString();
}

void post(const char* constant, const Values& payload = {}) {
    (void)vxlibrary::VXNotification::shared()->notify(notificationName(constant), payload);
}

double screenValue(const char* name) {
    return vxlibrary::requireGlobal(name).asNumber();
}

// Releases a pressed button without firing it: a touch of the phase far below it, then no focus.
void depressButton(const DisplayObjectRef& button, const std::string& phase, const Value& touchId) {
    // One screen height under the button's lower edge, so the point lies outside it: an edge at
    // 300 on a screen 480 high gives y = 780.
    const double below = button->contentBounds().yMax + screenValue("screenHeight");
    auto event = platform::makeEvent("touch", {{"phase", phase}, {"x", 0}, {"y", below}, {"target", button}});
    if (!touchId.isNil()) event->set("id", touchId);
    (void)button->events().dispatchUntilHandled(event);
    auto& input = Runtime::current().input();
    // A touch without a numeric id counts as touch 1. Focus is dropped only while this button
    // holds it, so another object's focus stays.
    const int id = static_cast<int>(touchId.numberOr(1));
    if (input.focus(id) == button) input.setFocus(nullptr, id);
}

DisplayObjectRef displayObject(const Value& v) {
    return v.asObjectOf<DisplayObject>();
}

}  // namespace

Values caseOf(const Value& value, const TableRef& cases, const Values& arguments) {
    if (value.isNil()) {
        vxlibrary::VXUtil::printTable(cases ? Value(cases) : Value());
        platform::raiseText(
            "ERROR : Util : caseOf - nil case is not allowed. caseOf body printed above in the console.");
    }
    // A null table behaves like one without entries: no body, no default, and so an empty result.
    Value body = cases ? cases->get(value) : Value();
    if (!body.isNil()) {
        if (!body.isFunction())
            platform::raise("Util", "caseOf",
                            "body of case '" + value.toString() + "' is neither a function nor nil.");
        return (*body.asFunction())(arguments);
    }
    // The default is looked up only when the value has no entry; an entry of the wrong type raises
    // above instead of falling through to it.
    Value fallback = cases ? (*cases)["default"] : Value();
    if (fallback.isNil()) return {};
    if (!fallback.isFunction())
        platform::raise("Util", "caseOf",
                        "body of default case, arising from case '" + value.toString() +
                            "', is neither a function nor nil.");
    return (*fallback.asFunction())(arguments);
}

void dispatchScreenNotification(const Value& view, const std::string& phase, const std::string& sceneName,
                                const TableRef& event) {
    post("kScreenNotification",
         {Table::record({{"target", view}, {"phase", phase}, {"sceneName", sceneName}, {"event", event}})});
}

namespace {

// Button and touch events differ only in the name of their opening phase, passed as firstPhase. A
// missing phase matches neither name and so resets the focus.
bool dispatchEyeFocus(const TableRef& event, const char* firstPhase) {
    const Value phase = (*event)["phase"];
    if (phase == Value(firstPhase) || phase == Value("moved"))
        post("kSetEyeFocusNotification", {Table::record({{"x", (*event)["x"]}, {"y", (*event)["y"]}})});
    else
        post("kResetEyeFocusNotification");
    return true;
}

}  // namespace

bool dispatchEyeFocusOnButtonEvent(const TableRef& event) {
    return dispatchEyeFocus(event, "press");
}

bool dispatchEyeFocusOnTouchEvent(const TableRef& event) {
    return dispatchEyeFocus(event, "began");
}

// Looks at direct children only and returns the first match, so a swallower inside a nested group
// does not count.
DisplayObjectRef touchSwallowerOf(const Group& group) {
    for (const auto& child : group.children())
        if (child->name() == kTouchSwallower) return child;
    return nullptr;
}

void disableUI(const GroupRef& group) {
    // Calls are not counted: however many disableUI calls came before, a single enableUI lifts the
    // block.
    if (touchSwallowerOf(*group)) return;
    auto swallower = platform::display::Rect::create(screenValue("screenLeft"), screenValue("screenTop"),
                                                     screenValue("screenWidth"), screenValue("screenHeight"));
    swallower->setName(kTouchSwallower);
    // Alpha 0 makes the rectangle invisible; hit testing is switched on explicitly so that it
    // still receives touches.
    swallower->setAlpha(0);
    swallower->setHitTestable(true);
    // The listeners live in the rectangle's own dispatcher and go with it. Taps are swallowed too:
    // they reach what lies below like touches do.
    swallower->addEventListener("touch", [](const TableRef&) { return true; }).release();
    swallower->addEventListener("tap", [](const TableRef&) { return true; }).release();
    group->insert(swallower);
}

void enableUI(const GroupRef& group) {
    if (auto swallower = touchSwallowerOf(*group)) group->remove(*swallower);
}

void addSaveOnSystemExit(const std::shared_ptr<SavesOnSystemExit>& object) {
    if (object->saveOnSystemExitClosure_.active()) return;
    // The runtime's dispatcher holds the handler, so a strong pointer in it would keep the object
    // alive until the handler is removed.
    std::weak_ptr<SavesOnSystemExit> weak = object;
    object->saveOnSystemExitClosure_ =
        Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            const std::string type = (*e)["type"].stringOr("");
            if (type == platform::kApplicationSuspend || type == platform::kApplicationExit)
                if (auto self = weak.lock()) self->save();
            return false;
        });
}

void removeSaveOnSystemExit(SavesOnSystemExit& object) {
    object.saveOnSystemExitClosure_.reset();
}

void setGroupFillColor(const DisplayObjectRef& object, double r, double g, double b, double a,
                       std::optional<platform::display::BlendMode> blendMode) {
    if (auto group = std::dynamic_pointer_cast<Group>(object)) {
        // A copy: a child's own handling may change the group.
        const auto children = group->children();
        for (const auto& child : children) setGroupFillColor(child, r, g, b, a, blendMode);
        return;
    }
    if (blendMode) object->setBlendMode(*blendMode);
    object->setFillColor(r, g, b, a);  // objects without a fill ignore it
}

// The straight-line distance over the speed: (30, 40) at 0.5 is 50 / 0.5 = 100.
double timeForSpeed(double speed, double dx, double dy) {
    return speed == 0 ? 0 : std::hypot(dx, dy) / speed;
}

double timeForSpeedAlpha(double speed, double dAlpha) {
    // The absolute value covers the whole quotient, so a fade out also gives a positive time: -1
    // at 0.002 gives 500.
    return speed == 0 ? 0 : std::abs(dAlpha / speed);
}

void depressButtonEventListener(const TableRef& event, ScrollReleasePoint& point) {
    const double x = (*event)["x"].numberOr(0);
    const double y = (*event)["y"].numberOr(0);
    // With an empty point, the first event seen fixes the start whatever its phase, so a touch
    // that slid in from elsewhere is measured from there.
    if (!point.touchInitialX || !point.touchInitialY) {
        point.touchInitialX = x;
        point.touchInitialY = y;
    }
    const Value phase = (*event)["phase"];
    if (phase == Value("ended") || phase == Value("cancelled")) {
        point = {};
    } else if (phase == Value("moved")) {
        const double dx = x - *point.touchInitialX;
        const double dy = y - *point.touchInitialY;
        // Comparing squares needs no root: (12, 16) gives 144 + 256 = 400, which is just enough.
        if (dx * dx + dy * dy >= kScrollReleaseDistance * kScrollReleaseDistance) {
            // Emptied before the button is sent its "ended", since that dispatch can re-enter this
            // function through the button's own handler; the nested call then leaves the point
            // empty too.
            point = {};
            if (auto button = displayObject((*event)["target"]))
                depressButton(button, "ended", (*event)["id"]);
        }
    }
}

std::string capitalizeWords(std::string_view first, std::string_view rest) {
    std::string out;
    // The cast matters: std::toupper is undefined for negative values other than EOF, and a plain
    // char may be negative for bytes above 127. Conversion goes byte by byte, here and in the loop
    // below.
    for (char c : first) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char c : rest) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> splitStringInLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // An empty piece is dropped, so a carriage return and line feed pair adds no extra line:
        // "a\r\n\nb" gives "a" and "b".
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string separateDecimalsWithComma(std::string_view text) {
    std::string s(text);
    // Without skipping the minus, the run of digits would be empty and negative numbers would stay
    // without commas.
    const std::size_t digitsFrom = !s.empty() && s[0] == '-' ? 1 : 0;
    // Works from the right: "1234567" becomes "1234,567", then "1,234,567". Each pass shortens the
    // leading run by three digits, so the loop ends.
    while (true) {
        std::size_t end = digitsFrom;
        while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
        // The leading run of digits ends at the first comma already put in.
        if (end - digitsFrom < 4) return s;
        s.insert(end - 3, 1, ',');
    }
}

Value load() {
    using platform::makeFunction;
    auto separate = makeFunction(
        [](const Values& a) { return Value(separateDecimalsWithComma(a.empty() ? "" : a[0].toString())); });
    vxlibrary::publish("separateDecimalsWithComma", separate);
    // Absent or non-numeric arguments read as 0 here, and absent ones in arg as nil, so neither
    // helper indexes past the list.
    auto number = [](const Values& a, std::size_t i) { return i < a.size() ? a[i].numberOr(0) : 0.0; };
    auto arg = [](const Values& a, std::size_t i) { return i < a.size() ? a[i] : Value(); };
    auto group = [arg](const Values& a, const char* operation) {
        auto g = arg(a, 0).asObjectOf<Group>();
        if (!g) platform::raise("Util", operation, "a display group expected");
        return g;
    };
    return Table::record({
        {"caseOf", makeFunction([arg](const Values& a) {
             // The first two values are the case and the table; what follows them is passed on as
             // the arguments.
             return caseOf(arg(a, 0), arg(a, 1).tableOr(),
                           a.size() > 2 ? Values(a.begin() + 2, a.end()) : Values{});
         })},
        {"dispatchScreenNotification", makeFunction([arg](const Values& a) {
             dispatchScreenNotification(arg(a, 0), arg(a, 1).stringOr(""), arg(a, 2).stringOr(""),
                                        arg(a, 3).tableOr());
         })},
        {"dispatchEyeFocusOnButtonEvent",
         makeFunction([arg](const Values& a) { return dispatchEyeFocusOnButtonEvent(arg(a, 0).asTable()); })},
        {"dispatchEyeFocusOnTouchEvent",
         makeFunction([arg](const Values& a) { return dispatchEyeFocusOnTouchEvent(arg(a, 0).asTable()); })},
        {"disableUI", makeFunction([group](const Values& a) { disableUI(group(a, "disableUI")); })},
        {"enableUI", makeFunction([group](const Values& a) { enableUI(group(a, "enableUI")); })},
        {"setGroupFillColor", makeFunction([arg, number](const Values& a) {
             // Anything but a display object is ignored here, whereas disableUI and enableUI raise
             // without a group. Alpha falls back to 255, and a blend mode is looked up only from a
             // string.
             if (auto o = displayObject(arg(a, 0)))
                 setGroupFillColor(o, number(a, 1), number(a, 2), number(a, 3),
                                   a.size() > 4 && a[4].isNumber() ? number(a, 4) : 255,
                                   a.size() > 5 && a[5].isString()
                                       ? platform::display::blendModeNamed(a[5].asString())
                                       : std::nullopt);
         })},
        {"timeForSpeed", makeFunction([number](const Values& a) {
             return timeForSpeed(number(a, 0), number(a, 1), number(a, 2));
         })},
        {"timeForSpeedAlpha",
         makeFunction([number](const Values& a) { return timeForSpeedAlpha(number(a, 0), number(a, 1)); })},
        {"capitalizeWords", makeFunction([arg](const Values& a) {
             return capitalizeWords(arg(a, 0).stringOr(""), arg(a, 1).stringOr(""));
         })},
        {"splitStringInLines", makeFunction([arg](const Values& a) {
             auto lines = Table::make();
             for (auto& line : splitStringInLines(arg(a, 0).stringOr(""))) lines->append(line);
             return lines;
         })},
        {"separateDecimalsWithComma", separate},
    });
}

}  // namespace Utils
