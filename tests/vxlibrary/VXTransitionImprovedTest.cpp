/*
 * Tests the tween engine: it moves numeric properties of a table or object towards end values as
 * frames pass, and reports progress through callbacks. Tests start tweens from a parameter table
 * or a typed parameter struct, step the virtual clock, and compare the values with the formula for
 * the elapsed time. The fixture's shared list of labels records the order in which callbacks ran.
 * A static table of reference values checks the easing curves apart from any running tween. The
 * engine must be loaded before use and released before the runtime, which the fixture takes care
 * of.
 */
#include "vxlibrary/VXTransitionImproved.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Animatable.hpp"
#include "platform/Clock.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::FunctionRef;
using platform::makeFunction;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::LoopDirection;
using vxlibrary::TweenCallback;
using vxlibrary::TweenParams;
using vxlibrary::TweenRef;
using vxlibrary::VXTransitionImproved;

namespace {

// Compared with the captured log to count how often the engine reports a vanished object.
constexpr const char* kMissing = "Transition Warning: Object Missing. Cancelling transition.";
// Frames last 1000/60 ms to the clock's tick.
constexpr double kTick = platform::Clock::kTickMs;

// A display-like object with a fixed set of numeric properties.
class Sprite : public platform::Object, public platform::Animatable {
  public:
    // The transparent comparator std::less<> lets find take a string_view without building a
    // string for each lookup.
    std::map<std::string, double, std::less<>> props{{"x", 0}, {"y", 0}, {"alpha", 1}, {"rotation", 0}};

    std::optional<double> getNumeric(std::string_view name) const override {
        auto it = props.find(name);
        // An empty result tells the engine that this object has no such property, which is
        // different from a value of 0.
        if (it == props.end()) return std::nullopt;
        return it->second;
    }
    bool setNumeric(std::string_view name, double value) override {
        auto it = props.find(name);
        // Unknown names are refused and not added, so a test can prove from the map that the
        // engine created no property.
        if (it == props.end()) return false;
        it->second = value;
        return true;
    }
};

// One curve with one total change, and the value expected at each entry of kTimes, in the same
// order.
struct EasingCase {
    const char* name;
    double change;
    std::array<double, 9> values;
};

// Start 10, duration 1000 ms, sampled at kTimes. Computed with python3 from the closed forms written on the
// normalised time u = t/d (elastic with amplitude |c| and the phase a quarter period towards c).
constexpr std::array<double, 9> kTimes{0, 100, 250, 400, 500, 600, 750, 900, 1000};
// Each curve appears twice, rising by 50 and falling by 30, so that sign errors show. For example
// inQuad at 250 ms is 10 + 50 * 0.25 * 0.25 = 13.125, and outQuad falling at 500 ms is 10 - 30 *
// 0.75 = -12.5.
const EasingCase kReference[] = {
    {"linear", 50, {10, 15, 22.5, 30, 35, 40, 47.5, 55, 60}},
    {"inQuad", 50, {10, 10.5, 13.125, 18, 22.5, 28, 38.125, 50.5, 60}},
    {"outQuad", 50, {10, 19.499999999999996, 31.875, 42, 47.5, 52, 56.875, 59.5, 60}},
    {"inOutQuad", 50, {10, 11, 16.25, 26.000000000000004, 35, 44, 53.75, 59, 60}},
    {"inCubic",
     50,
     {10, 10.050000000000001, 10.78125, 13.200000000000001, 16.25, 20.799999999999997, 31.09375,
      46.450000000000003, 60}},
    {"outCubic",
     50,
     {10, 23.549999999999997, 38.90625, 49.200000000000003, 53.75, 56.799999999999997, 59.21875,
      59.950000000000003, 60}},
    {"inOutCubic",
     50,
     {10, 10.199999999999999, 13.125, 22.800000000000004, 35, 47.200000000000003, 56.875, 59.799999999999997,
      60}},
    {"inQuart",
     50,
     {10, 10.005000000000001, 10.1953125, 11.280000000000001, 13.125, 16.48, 25.8203125, 42.805, 60}},
    {"outQuart",
     50,
     {10, 27.195, 44.1796875, 53.520000000000003, 56.875, 58.719999999999999, 59.8046875, 59.994999999999997,
      60}},
    {"inOutQuart",
     50,
     {10, 10.039999999999999, 11.5625, 20.240000000000002, 35, 49.759999999999998, 58.4375,
      59.960000000000001, 60}},
    {"inQuint",
     50,
     {10, 10.000500000000001, 10.048828125, 10.512, 11.5625, 13.887999999999998, 21.865234375,
      39.524500000000003, 60}},
    {"outQuint",
     50,
     {10, 30.475499999999997, 48.134765625, 56.112000000000002, 58.4375, 59.488, 59.951171875,
      59.999500000000005, 60}},
    {"inOutQuint",
     50,
     {10, 10.007999999999999, 10.78125, 18.192, 35, 51.808, 59.21875, 59.992000000000004, 60}},
    {"inExpo",
     50,
     {10, 10.09765625, 10.276213586400996, 10.78125, 11.5625, 13.125, 18.838834764831844, 35.000000000000007,
      60}},
    {"outExpo",
     50,
     {10, 35, 51.161165235168156, 56.875, 58.4375, 59.21875, 59.723786413599001, 59.90234375, 60}},
    {"inOutExpo", 50, {10, 10.09765625, 10.78125, 16.25, 35, 53.75, 59.21875, 59.90234375, 60}},
    {"inSine",
     50,
     {10, 10.615582970243111, 13.806023374435663, 19.549150281252629, 24.644660940672622, 30.610737385376343,
      40.865828381745509, 52.178276747988455, 59.999999999999993}},
    {"outSine",
     50,
     {10, 17.821723252011545, 29.134171618254488, 39.389262614623661, 45.35533905932737, 50.450849718747371,
      56.193976625564339, 59.384417029756889, 60}},
    {"inOutSine",
     50,
     {10, 11.223587092621162, 17.322330470336311, 27.274575140626315, 35, 42.725424859373689,
      52.677669529663689, 58.776412907378841, 60}},
    {"inCirc",
     50,
     {10, 10.250628144669001, 11.587708172407288, 14.1742430504416, 16.698729810778069, 20,
      26.928108611692615, 38.205505282296642, 60}},
    {"outCirc",
     50,
     {10, 31.794494717703365, 43.071891388307385, 50, 53.301270189221931, 55.825756949558397,
      58.412291827592711, 59.749371855330999, 60}},
    {"inOutCirc",
     50,
     {10, 10.505102572168219, 13.349364905389034, 20.000000000000004, 35, 50, 56.650635094610962,
      59.494897427831781, 60}},
    {"inElastic",
     50,
     {10, 10.09765625, 9.7237864135990044, 10.78125, 9.2187499999999982, 8.4374999999999982,
      14.419417382415922, -2.5000000000000071, 60}},
    {"outElastic",
     50,
     {10, 72.5, 55.580582617584078, 61.5625, 60.78125, 59.21875, 60.276213586400992, 59.90234375, 60}},
    {"inOutElastic",
     50,
     {10, 10.016957829850286, 10.598472221186702, 4.126921120088074, 35, 65.87307887991193,
      59.401527778813296, 59.983042170149716, 60}},
    {"inBack",
     50,
     {10, 9.2842889999999993, 6.7931718749999996, 5.0324159999999987, 5.6151249999999981, 8.5486239999999949,
      19.129515624999996, 39.558600999999996, 59.999999999999986}},
    {"outBack",
     50,
     {10.000000000000011, 30.441399000000004, 50.870484375000004, 61.451376000000003, 64.384874999999994,
      64.967584000000002, 63.206828125000008, 60.715710999999999, 60}},
    {"inOutBack",
     50,
     {10, 8.1240723999999993, 5.0159078125000001, 14.496289600000004, 35, 55.503710399999996,
      64.984092187499996, 61.875927599999997, 60}},
    {"outBounce",
     50,
     {10, 13.78125, 33.6328125, 55.499999999999993, 48.28125, 48.625, 58.6328125, 59.406249999999993, 60}},
    {"inBounce",
     50,
     {10, 10.593750000000004, 11.3671875, 21.375, 21.71875, 14.500000000000011, 36.3671875, 56.21875, 60}},
    {"inOutBounce",
     50,
     {10, 11.500000000000002, 15.859375, 27.437500000000004, 35, 42.562499999999993, 54.140625, 58.5, 60}},
    {"linear", -30, {10, 7, 2.5, -2, -5, -8, -12.5, -17, -20}},
    {"inQuad",
     -30,
     {10, 9.6999999999999993, 8.125, 5.1999999999999993, 2.5, -0.79999999999999893, -6.875,
      -14.300000000000001, -20}},
    {"outQuad",
     -30,
     {10, 4.3000000000000016, -3.125, -9.1999999999999993, -12.5, -15.199999999999999, -18.125,
      -19.699999999999999, -20}},
    {"inOutQuad",
     -30,
     {10, 9.4000000000000004, 6.25, 0.39999999999999858, -5, -10.399999999999999, -16.25, -19.399999999999999,
      -20}},
    {"inCubic",
     -30,
     {10, 9.9700000000000006, 9.53125, 8.0800000000000001, 6.25, 3.5200000000000014, -2.65625,
      -11.870000000000005, -20}},
    {"outCubic",
     -30,
     {10, 1.8700000000000028, -7.34375, -13.52, -16.25, -18.079999999999998, -19.53125, -19.969999999999999,
      -20}},
    {"inOutCubic",
     -30,
     {10, 9.8800000000000008, 8.125, 2.3199999999999985, -5, -12.32, -18.125, -19.879999999999999, -20}},
    {"inQuart",
     -30,
     {10, 9.9969999999999999, 9.8828125, 9.2319999999999993, 8.125, 6.1120000000000001, 0.5078125,
      -9.6829999999999998, -20}},
    {"outQuart",
     -30,
     {10, -0.31700000000000017, -10.5078125, -16.112000000000002, -18.125, -19.232000000000003, -19.8828125,
      -19.997, -20}},
    {"inOutQuart",
     -30,
     {10, 9.9760000000000009, 9.0625, 3.855999999999999, -5, -13.855999999999998, -19.0625,
      -19.975999999999999, -20}},
    {"inQuint",
     -30,
     {10, 9.9997000000000007, 9.970703125, 9.6928000000000001, 9.0625, 7.6672000000000011, 2.880859375,
      -7.7147000000000006, -20}},
    {"outQuint",
     -30,
     {10, -2.2852999999999977, -12.880859375, -17.667200000000001, -19.0625, -19.692799999999998,
      -19.970703125, -19.999700000000001, -20}},
    {"inOutQuint",
     -30,
     {10, 9.9952000000000005, 9.53125, 5.0847999999999987, -5, -15.084800000000001, -19.53125,
      -19.995200000000001, -20}},
    {"inExpo",
     -30,
     {10, 9.94140625, 9.8342718481594034, 9.53125, 9.0625, 8.125, 4.6966991411008934, -5.0000000000000036,
      -20}},
    {"outExpo",
     -30,
     {10, -5, -14.696699141100893, -18.125, -19.0625, -19.53125, -19.834271848159403, -19.94140625, -20}},
    {"inOutExpo",
     -30,
     {10, 9.94140625, 9.53125, 6.2499999999999991, -5, -16.25, -19.53125, -19.94140625, -20}},
    {"inSine",
     -30,
     {10, 9.6306502178541322, 7.7163859753386017, 4.2705098312484235, 1.2132034355964265, -2.3664424312258063,
      -8.5194970290473044, -15.306966048793072, -19.999999999999996}},
    {"outSine",
     -30,
     {10, 5.3069660487930737, -1.4805029709526938, -7.6335575687741937, -11.213203435596423,
      -14.270509831248425, -17.716385975338603, -19.630650217854132, -20}},
    {"inOutSine",
     -30,
     {10, 9.2658477444273029, 5.6066017177982133, -0.36474508437578734, -4.9999999999999982,
      -9.6352549156242127, -15.606601717798213, -19.265847744427305, -20}},
    {"inCirc",
     -30,
     {10, 9.8496231131985983, 9.0473750965556281, 7.4954541697350399, 5.9807621135331583, 4.0000000000000018,
      -0.15686516701556918, -6.9233031693779843, -20}},
    {"outCirc",
     -30,
     {10, -3.0766968306220175, -9.843134832984429, -14, -15.980762113533157, -17.495454169735041,
      -19.047375096555626, -19.8496231131986, -20}},
    {"inOutCirc",
     -30,
     {10, 9.6969384566990673, 7.9903810567665792, 3.9999999999999982, -5, -13.999999999999996,
      -17.99038105676658, -19.696938456699069, -20}},
    {"inElastic",
     -30,
     {10, 9.94140625, 10.165728151840597, 9.53125, 10.46875, 10.9375, 7.3483495705504467, 17.499999999999996,
      -20}},
    {"outElastic",
     -30,
     {10, -27.5, -17.348349570550447, -20.9375, -20.46875, -19.53125, -20.165728151840597, -19.94140625,
      -20}},
    {"inOutElastic",
     -30,
     {10, 9.9898253020898284, 9.6409166672879785, 13.523847327947156, -5, -23.523847327947152,
      -19.640916667287978, -19.989825302089827, -20}},
    {"inBack",
     -30,
     {10, 10.429426599999999, 11.924096875, 12.9805504, 12.630925000000001, 10.870825600000003,
      4.5222906250000028, -7.7351605999999968, -19.999999999999993}},
    {"outBack",
     -30,
     {9.9999999999999929, -2.2648394000000032, -14.522290625000004, -20.870825600000003, -22.630924999999998,
      -22.980550399999998, -21.924096875000004, -20.429426599999999, -20}},
    {"inOutBack",
     -30,
     {10, 11.12555656, 12.9904553125, 7.3022262399999969, -5, -17.30222624, -22.990455312500004,
      -21.125556559999996, -20}},
    {"outBounce",
     -30,
     {10, 7.7312499999999993, -4.1796875, -17.299999999999994, -12.96875, -13.174999999999997, -19.1796875,
      -19.643749999999997, -20}},
    {"inBounce",
     -30,
     {10, 9.6437499999999972, 9.1796875, 3.1749999999999989, 2.96875, 7.2999999999999945, -5.8203125,
      -17.731250000000003, -20}},
    {"inOutBounce",
     -30,
     {10, 9.0999999999999996, 6.484375, -0.46250000000000213, -5, -9.5374999999999979, -16.484375,
      -19.099999999999998, -20}},
};

}  // namespace

// Fixture with a loaded engine, short helpers for time and frames, and one log of callback labels
// that all callbacks of a test share.
class VXTransitionImprovedTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine = VXTransitionImproved::load();
    }
    void TearDown() override {
        // The test's reference to the engine goes before the runtime is torn down. One test resets
        // it earlier, and resetting an empty pointer again does nothing.
        engine.reset();
        RuntimeFixture::TearDown();
    }

    double now() { return rt().clock().nowMs(); }
    // Steps an exact number of frames. Tests use it where one frame more or less matters, and
    // advance where a span of time is enough.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().stepFrame();
    }
    // The label is copied into the callback, so the callback does not depend on the string passed
    // in; the object it is given is ignored.
    TweenCallback note(const std::string& label) {
        return [this, label](const Value&) { calls.push_back(label); };
    }
    // The counterpart of note for tweens described by a table, whose callbacks are function
    // values.
    FunctionRef noteFn(const std::string& label) {
        return makeFunction([this, label](const Values&) { calls.push_back(label); });
    }
    static double num(const TableRef& t, const char* key) { return t->get(key).asNumber(); }

    std::shared_ptr<VXTransitionImproved> engine;
    // Filled in the order the callbacks run, so a comparison with a list checks both how often and
    // in which order they came.
    std::vector<std::string> calls;
};

TEST_F(VXTransitionImprovedTest, LoadPublishesOneEngine) {
    EXPECT_EQ(VXTransitionImproved::load(), engine);
    EXPECT_EQ(VXTransitionImproved::shared(), engine);
    EXPECT_EQ(vxlibrary::global("VXTransitionImproved").asObjectOf<VXTransitionImproved>(), engine);
    // Replacing the published value with nil makes shared() throw: it looks the engine up and does
    // not load one by itself.
    vxlibrary::publish("VXTransitionImproved", Value());
    EXPECT_THROW(VXTransitionImproved::shared(), platform::LibraryError);
}

TEST_F(VXTransitionImprovedTest, EasingCurvesMatchReferenceValues) {
    std::set<std::string> names;
    for (const auto& c : kReference) {
        // A set, because each curve occurs in the table with two changes but is to be counted
        // once.
        names.insert(c.name);
        EXPECT_TRUE(VXTransitionImproved::hasEasing(c.name)) << c.name;
        for (std::size_t i = 0; i < kTimes.size(); ++i)
            EXPECT_NEAR(VXTransitionImproved::ease(c.name, kTimes[i], 10, c.change, 1000), c.values[i], 1e-9)
                << c.name << " change " << c.change << " at " << kTimes[i];
    }
    // Linear plus ten families with an in, an out and an inOut form.
    EXPECT_EQ(names.size(), 31u);

    // The exact ends the curves promise.
    for (const char* name : {"inElastic", "outElastic", "inOutElastic", "inExpo", "outExpo", "inOutExpo"}) {
        // Compared for equality, not nearness. The exponential form by itself would miss its
        // start: at time 0 a factor of 2^-10 on a change of 50 still leaves about 0.05.
        EXPECT_EQ(VXTransitionImproved::ease(name, 0, 10, 50, 1000), 10) << name;
        EXPECT_EQ(VXTransitionImproved::ease(name, 1000, 10, 50, 1000), 60) << name;
    }
    // With no change the elastic curves have an amplitude of zero and no direction for their
    // phase. They must return the start value itself and not an undefined number.
    for (const char* name : {"inElastic", "outElastic", "inOutElastic"})
        for (double t : kTimes) EXPECT_EQ(VXTransitionImproved::ease(name, t, 10, 0, 1000), 10) << name << t;

    EXPECT_FALSE(VXTransitionImproved::hasEasing("wobble"));
    // An unknown name falls back to linear: 10 + 50 * 0.25 = 22.5.
    EXPECT_DOUBLE_EQ(VXTransitionImproved::ease("wobble", 250, 10, 50, 1000), 22.5);
}

TEST_F(VXTransitionImprovedTest, MirrorNamesSwapInAndOut) {
    // Names without a counterpart map to themselves: linear, the inOut forms and an unknown name.
    const std::pair<const char*, const char*> cases[] = {
        {"inQuad", "outQuad"},          {"outQuad", "inQuad"}, {"outBounce", "inBounce"},
        {"inElastic", "outElastic"},    {"linear", "linear"},  {"inOutSine", "inOutSine"},
        {"inOutBounce", "inOutBounce"}, {"wobble", "wobble"},
    };
    for (const auto& [name, mirror] : cases)
        EXPECT_EQ(VXTransitionImproved::mirrorEasing(name), mirror) << name;
    for (const auto& c : kReference) {
        const std::string mirror = VXTransitionImproved::mirrorEasing(c.name);
        EXPECT_TRUE(VXTransitionImproved::hasEasing(mirror)) << c.name;
        // Mirroring twice gives the first name back. Bounce loops depend on this to alternate
        // between the way out and the way back.
        EXPECT_EQ(VXTransitionImproved::mirrorEasing(mirror), c.name);
    }
}

TEST_F(VXTransitionImprovedTest, ToRunsFromTheCurrentValuesToTheEndValues) {
    auto box = Table::record({{"x", 10}, {"alpha", 1}});
    auto params = Table::record({{"x", 110},
                                 {"alpha", 0},
                                 {"time", 1000},
                                 {"onComplete", noteFn("complete")},
                                 {"onStop", noteFn("stop")}});
    const double t0 = now();
    // Starting the tween also writes the missing defaults into the caller's table, as the checks
    // below show, while entries given by the caller keep their values.
    TweenRef tween = engine->to(box, params);

    // The params are completed in place.
    EXPECT_EQ(params->get("delay"), Value(0));
    EXPECT_EQ(params->get("loopCount"), Value(0));
    EXPECT_EQ(params->get("loopDirection"), Value("forward"));
    EXPECT_EQ(num(params, "time"), 1000);
    EXPECT_EQ(num(box, "x"), 10);  // nothing before the first frame

    rt().advance(400);
    // The advance ends on a frame, not necessarily at 400 ms, so the expected values come from the
    // time that has really passed on the clock.
    const double e = now() - t0;
    EXPECT_NEAR(num(box, "x"), 10 + 100 * e / 1000, 1e-9);
    EXPECT_NEAR(num(box, "alpha"), 1 - e / 1000, 1e-9);
    EXPECT_TRUE(calls.empty());

    rt().advance(700);
    EXPECT_EQ(num(box, "x"), 110);
    EXPECT_EQ(num(box, "alpha"), 0);
    // A tween that runs to its end calls onComplete first and then onStop.
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "stop"}));
    EXPECT_TRUE(tween->hasStopped());
    EXPECT_EQ(engine->runningCount(), 0u);
    // With no tween left the engine gives up its frame listener, so an idle engine costs nothing
    // per frame.
    EXPECT_EQ(rt().events().listenerCount("enterFrame"), 0u);
}

TEST_F(VXTransitionImprovedTest, DeltaValuesAreOffsets) {
    auto sprite = std::make_shared<Sprite>();
    sprite->props["x"] = 5;
    TweenParams p;
    p.x = 20;
    p.rotation = -90;
    // With delta the given values are added to what the object holds at the start: x ends on 5 +
    // 20 = 25 and rotation on 0 - 90 = -90.
    p.delta = true;
    p.time = 100;
    engine->to(sprite, p);
    rt().advance(200);
    EXPECT_EQ(sprite->props["x"], 25);
    EXPECT_EQ(sprite->props["rotation"], -90);
}

TEST_F(VXTransitionImprovedTest, TimeZeroCompletesOnTheFirstFrame) {
    auto box = Table::record({{"x", 0}});
    TweenParams p;
    p.x = 50;
    p.time = 0;
    p.onComplete = note("complete");
    engine->to(box, p);
    // Even a tween of no duration leaves the object alone until the next frame; callers can rely
    // on the old value after to returns.
    EXPECT_EQ(num(box, "x"), 0);
    frames(1);
    EXPECT_EQ(num(box, "x"), 50);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

TEST_F(VXTransitionImprovedTest, DelayLeavesValuesUntouchedAndOnStartComesWithTheFirstStep) {
    auto box = Table::record({{"x", 0}});
    double xAtStart = -1;
    double startedAt = -1;
    TweenParams p;
    p.x = 100;
    p.time = 1000;
    p.delay = 500;
    p.onStart = [&](const Value& o) {
        // onStart runs before the first step is written, so the object still shows its start value
        // here.
        xAtStart = num(o.asTable(), "x");
        startedAt = now();
        calls.push_back("start");
    };
    const double t0 = now();
    engine->to(box, p);
    // Forty frames are about 667 ms, which is enough for the 500 ms delay and keeps a tween that
    // never starts from looping for ever.
    for (int i = 0; i < 40 && calls.empty(); ++i) {
        rt().stepFrame();
        if (calls.empty()) {
            EXPECT_EQ(num(box, "x"), 0) << "at " << now() - t0;
        }
    }
    ASSERT_EQ(calls, std::vector<std::string>{"start"});
    // Strictly greater: 500 ms is exactly 30 frames, and the frame on which the delay is just used
    // up does not yet start the run.
    EXPECT_GT(startedAt - t0, 500);
    EXPECT_LT(startedAt - t0, 500 + rt().frameMs() + kTick);
    EXPECT_EQ(xAtStart, 0);
    // Progress counts from the end of the delay and not from the frame that noticed it, so the
    // first step already covers the part of that frame past 500 ms.
    EXPECT_NEAR(num(box, "x"), 100 * (now() - t0 - 500) / 1000, 1e-9);

    rt().advance(2000);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});  // once per tween, not per run
}

TEST_F(VXTransitionImprovedTest, PauseHoldsTheValueAndResumeGoesOnWithoutAJump) {
    auto sprite = std::make_shared<Sprite>();
    TweenParams p;
    // A distance of 1000 in 1000 ms makes x equal to the active time in milliseconds, which the
    // checks below use.
    p.x = 1000;
    p.time = 1000;
    TweenRef tween = engine->to(sprite, p);
    rt().advance(300);
    engine->pause(tween);
    EXPECT_FALSE(tween->isActive());
    frames(1);
    // Read one frame after the pause, so that the value held is one the paused tween has already
    // been stepped past.
    const double held = sprite->props["x"];
    EXPECT_GT(held, 250);

    rt().advance(2000);
    EXPECT_EQ(sprite->props["x"], held);

    engine->resume(tween);
    frames(1);
    EXPECT_NEAR(sprite->props["x"], held + rt().frameMs(), kTick);  // one frame on, not two seconds

    // The run ends a full second of active time after it began.
    rt().advance(1000 - held - 2 * rt().frameMs() - 1);
    EXPECT_FALSE(tween->hasStopped());
    rt().advance(3 * rt().frameMs());
    EXPECT_TRUE(tween->hasStopped());
    EXPECT_EQ(sprite->props["x"], 1000);
}

TEST_F(VXTransitionImprovedTest, PauseDuringTheDelayLengthensIt) {
    auto box = Table::record({{"x", 0}});
    TweenParams p;
    p.x = 100;
    p.delay = 500;
    p.onStart = note("start");
    TweenRef tween = engine->to(box, p);
    rt().advance(200);
    tween->pause();
    rt().advance(1000);
    tween->resume();
    // 200 ms of the delay were used before the pause, so 300 ms are left. After 250 ms nothing may
    // have started; the 100 ms below bring the total to 550 ms of active time.
    rt().advance(250);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(num(box, "x"), 0);
    rt().advance(100);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_GT(num(box, "x"), 0);
}

TEST_F(VXTransitionImprovedTest, BounceLoopComesBackOnTheMirroredEasingAndEndsOnTheStart) {
    auto box = Table::record({{"x", 0}});
    double loopedAt = -1;
    auto params = Table::record({{"x", 100},
                                 {"time", 1000},
                                 {"transition", "outQuad"},
                                 {"loopCount", 1},
                                 {"loopDirection", "bounce"},
                                 {"onLoop", makeFunction([&](const Values&) {
                                      calls.push_back("loop");
                                      // Stored by the callback during a frame, so in the loop
                                      // below loopedAt == now() picks out the very frame on which
                                      // the first run ended.
                                      loopedAt = now();
                                  })},
                                 {"onComplete", noteFn("complete")}});
    const double t0 = now();
    TweenRef tween = engine->to(box, params);
    // The easing for the way back is already set when the tween is created.
    EXPECT_EQ(tween->transitionEasingBounce(), "inQuad");
    int checkedOut = 0, checkedBack = 0;
    while (!tween->hasStopped() && now() - t0 < 3000) {
        const double before = num(box, "x");
        rt().stepFrame();
        const double x = num(box, "x");
        if (loopedAt < 0) {
            const double u = (now() - t0) / 1000;
            // This is outQuad written out: at u = 0.5 it gives 100 * (1 - 0.25) = 75.
            EXPECT_NEAR(x, 100 * (1 - (1 - u) * (1 - u)), 1e-9);
            ++checkedOut;
        } else if (loopedAt == now()) {
            EXPECT_EQ(x, before);  // the frame that ends a run changes nothing
            EXPECT_EQ(tween->transitionEasing(), "inQuad");
        } else if (!tween->hasStopped()) {
            const double u = (now() - loopedAt) / 1000;
            // The way back eases with inQuad from 100 down to 0. At half time x is again 75, so
            // the object passes through the same values in reverse order.
            EXPECT_NEAR(x, 100 - 100 * u * u, 1e-9);
            ++checkedBack;
        }
    }
    // Each run lasts 60 frames. The lower bounds prove that both branches were really exercised
    // and did not pass by being skipped.
    EXPECT_GT(checkedOut, 50);
    EXPECT_GT(checkedBack, 50);
    EXPECT_EQ(num(box, "x"), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"loop", "complete"}));
}

TEST_F(VXTransitionImprovedTest, ForwardLoopsRestartFromTheStartValues) {
    auto box = Table::record({{"x", 0}});
    TweenParams p;
    p.x = 10;
    p.time = 100;
    // The count is of repeats, so 2 means three runs: two onLoop calls and then onComplete.
    p.loopCount = 2;
    std::vector<double> afterLoop;
    p.onLoop = note("loop");
    p.onComplete = note("complete");
    engine->to(box, p);
    std::size_t loops = 0;
    for (int i = 0; i < 30; ++i) {
        rt().stepFrame();
        // A new label "loop" marks the frame that ended a run. One more frame is stepped at once
        // to read the first value of the next run.
        if (calls.size() > loops && calls.back() == "loop") {
            loops = calls.size();
            rt().stepFrame();
            afterLoop.push_back(num(box, "x"));
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"loop", "loop", "complete"}));
    ASSERT_EQ(afterLoop.size(), 2u);
    // One frame into a run of 100 ms, x is 10 * 16.67 / 100, about 1.67. A run that went on from
    // the old end value would be near 10.
    for (double x : afterLoop) EXPECT_NEAR(x, 10 * rt().frameMs() / 100, kTick);
    EXPECT_EQ(num(box, "x"), 10);
}

TEST_F(VXTransitionImprovedTest, EndlessLoopRunsUntilCancelledAndStopsOnce) {
    auto box = Table::record({{"x", 0}});
    TweenParams p;
    p.x = 10;
    p.time = 100;
    // A negative count repeats without end, and onComplete is then never due.
    p.loopCount = -1;
    int loops = 0;
    p.onLoop = [&](const Value&) { ++loops; };
    p.onComplete = note("complete");
    p.onStop = note("stop");
    TweenRef tween = engine->to(box, p);
    rt().advance(2000);
    // About twenty runs of 100 ms fit into the advance; the bound leaves room for frame rounding.
    EXPECT_GE(loops, 15);
    EXPECT_TRUE(calls.empty());

    engine->cancel(tween);
    // A second cancel of the same tween is allowed and must not call onStop again.
    engine->cancel(tween);
    const double x = num(box, "x");
    const int loopsAtCancel = loops;
    rt().advance(500);
    EXPECT_EQ(calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(loops, loopsAtCancel);
    EXPECT_EQ(num(box, "x"), x);
    EXPECT_EQ(engine->runningCount(), 0u);
}

TEST_F(VXTransitionImprovedTest, OnFracFiresOncePerRunBeforeTheStep) {
    auto box = Table::record({{"x", 0}});
    std::vector<double> xAtHalf;
    auto half =
        Table::record({{"fraction", 0.5}, {"listener", makeFunction([&](const Values& a) {
                                               calls.push_back("half@" + std::to_string(a.at(1).asNumber()));
                                               xAtHalf.push_back(num(box, "x"));
                                           })}});
    auto end = Table::record({{"fraction", 1}, {"listener", noteFn("frac1")}});
    const double t0 = now();
    double halfAt = -1;
    auto params = Table::record({{"x", 100},
                                 {"time", 1000},
                                 {"onFrac", Table::list({half, end})},
                                 {"onComplete", noteFn("complete")}});
    engine->to(box, params);
    while (calls.empty()) rt().stepFrame();
    halfAt = now() - t0;
    EXPECT_GE(halfAt, 500);
    // The listener fires on the first frame at or after its fraction of the run, so it can be late
    // by less than one frame.
    EXPECT_LT(halfAt, 500 + rt().frameMs());
    ASSERT_EQ(xAtHalf.size(), 1u);
    EXPECT_LT(xAtHalf[0], 50);  // the properties change after it
    EXPECT_GE(num(box, "x"), 50);
    rt().advance(1000);
    // The record for fraction 1 fires on the final frame, ahead of onComplete.
    EXPECT_EQ(calls, (std::vector<std::string>{"half@0.500000", "frac1", "complete"}));
    // The caller's records are left as they were and can be reused.
    EXPECT_FALSE(half->has("used"));
    EXPECT_EQ(num(half, "fraction"), 0.5);

    // A single record is taken as a list of one.
    calls.clear();
    engine->to(box, Table::record({{"x", 0}, {"time", 100}, {"onFrac", half}}));
    rt().advance(200);
    EXPECT_EQ(calls, std::vector<std::string>{"half@0.500000"});
}

TEST_F(VXTransitionImprovedTest, OnFracInABounceLoopFiresOnTheWayBackWithTheMirroredFraction) {
    auto box = Table::record({{"x", 0}});
    const double t0 = now();
    double loopedAt = -1;
    std::vector<std::pair<double, double>> seen;  // fraction, elapsed in its run
    TweenParams p;
    p.x = 100;
    p.time = 1000;
    p.loopCount = 1;
    p.loopDirection = LoopDirection::Bounce;
    p.onLoop = [&](const Value&) { loopedAt = now(); };
    // One record at 0.25 of the way. On the way back that same point of the path is reached after
    // 0.75 of the run, so the listener is told 0.75 there.
    p.onFrac = {{0.25, [&](const Value&, double f) {
                     // Elapsed time is measured within the current run: from t0 on the way out and
                     // from the loop moment on the way back.
                     seen.push_back({f, now() - (loopedAt < 0 ? t0 : loopedAt)});
                 }}};
    engine->to(box, p);
    // Two runs of 1000 ms plus some frames to spare.
    rt().advance(2100);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 0.25);
    EXPECT_GE(seen[0].second, 250);
    EXPECT_LT(seen[0].second, 250 + rt().frameMs());
    EXPECT_EQ(seen[1].first, 0.75);
    // The small allowance covers rounding when two clock readings are subtracted.
    EXPECT_GE(seen[1].second, 750 - 1e-9);
    EXPECT_LT(seen[1].second, 750 + rt().frameMs());
}

TEST_F(VXTransitionImprovedTest, CancelledTweenNeverCallsOnComplete) {
    auto box = Table::record({{"x", 0}});
    TweenParams p;
    p.x = 100;
    p.time = 1000;
    p.onComplete = note("complete");
    p.onStop = note("stop");
    TweenRef tween = engine->to(box, p);
    rt().advance(300);
    // Cancelling through the tween has the effect of cancelling through the engine: onStop runs,
    // onComplete does not, and x stays where it was.
    tween->cancel();
    const double x = num(box, "x");
    rt().advance(1000);
    EXPECT_EQ(calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(num(box, "x"), x);
}

TEST_F(VXTransitionImprovedTest, CancelFromOnStartOrOnFracFinishesTheFrameButCallsNothingMore) {
    // onStart cancels a tween whose first frame completes it: the end values are still written.
    auto box = Table::record({{"x", 0}});
    // The callbacks are written before the tween exists, so they reach it through this shared
    // cell. It is filled when to returns, and onStart comes on a later frame, so the cell is set
    // by then.
    auto holder = std::make_shared<TweenRef>();
    TweenParams p;
    p.x = 50;
    p.time = 0;
    p.onStart = [&, holder](const Value&) {
        calls.push_back("start");
        (*holder)->cancel();
    };
    // This record would be due on the same frame, since a run of no duration is at fraction 1 at
    // once. After the cancel it must not fire, and neither must onComplete.
    p.onFrac = {{1, [&](const Value&, double) { calls.push_back("frac"); }}};
    p.onComplete = note("complete");
    p.onStop = note("stop");
    *holder = engine->to(box, p);
    frames(2);
    EXPECT_EQ(num(box, "x"), 50);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop"}));

    // A frac listener cancels: that frame's step is written, later records and frames do nothing.
    calls.clear();
    auto sprite = std::make_shared<Sprite>();
    TweenParams q;
    q.x = 1000;
    q.time = 1000;
    // Two records share the fraction 0.1, so both are due on the same frame. The first one cancels
    // the tween, and the second must then be skipped.
    q.onFrac = {{0.1,
                 [&, holder](const Value&, double) {
                     calls.push_back("frac0.1");
                     (*holder)->cancel();
                 }},
                {0.1, [&](const Value&, double) { calls.push_back("second"); }}};
    q.onStop = note("stop");
    const double t0 = now();
    *holder = engine->to(sprite, q);
    while (calls.empty()) rt().stepFrame();
    // Distance and duration are both 1000, so x equals the elapsed milliseconds: the step of the
    // cancelling frame was still written.
    EXPECT_NEAR(sprite->props["x"], now() - t0, 1e-9);
    const double x = sprite->props["x"];
    rt().advance(500);
    EXPECT_EQ(sprite->props["x"], x);
    EXPECT_EQ(calls, (std::vector<std::string>{"frac0.1", "stop"}));
}

TEST_F(VXTransitionImprovedTest, OnCompleteThatCancelsItsOwnTweenStopsItOnce) {
    auto box = Table::record({{"x", 0}});
    auto holder = std::make_shared<TweenRef>();
    TweenParams p;
    p.x = 1;
    p.time = 50;
    p.onComplete = [&, holder](const Value&) {
        calls.push_back("complete");
        // The cancel calls onStop on the spot, between the two labels. When the engine goes on to
        // finish the tween, it must see that it has already stopped and not call onStop again.
        engine->cancel(*holder);
        calls.push_back("after cancel");
    };
    p.onStop = note("stop");
    *holder = engine->to(box, p);
    rt().advance(200);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "stop", "after cancel"}));
}

// The object has gone: one warning, onStop once (given nil, there is no object to give), nothing after.
TEST_F(VXTransitionImprovedTest, ObjectThatHasGoneStopsTheTweenWithOneWarningAndOnStopOnce) {
    platform::log::Capture log;
    auto sprite = std::make_shared<Sprite>();
    std::vector<Value> stoppedWith;
    TweenParams p;
    p.x = 100;
    p.time = 1000;
    p.onComplete = note("complete");
    p.onStop = [&](const Value& object) {
        calls.push_back("stop");
        stoppedWith.push_back(object);
    };
    p.onFrac = {{0.9, [&](const Value&, double) { calls.push_back("frac"); }}};
    TweenRef tween = engine->to(sprite, p);
    rt().advance(100);
    // Drops the one strong reference. The engine does not keep an object alive for its tween, so
    // the next frame finds it gone.
    sprite.reset();
    rt().advance(2000);
    EXPECT_EQ(log.count(kMissing), 1u);
    EXPECT_EQ(calls, std::vector<std::string>{"stop"});
    ASSERT_EQ(stoppedWith.size(), 1u);
    EXPECT_TRUE(stoppedWith[0].isNil());
    EXPECT_TRUE(tween->hasStopped());
    EXPECT_EQ(engine->runningCount(), 0u);
    // The tween has already stopped by itself, so this late cancel adds no second onStop.
    engine->cancel(tween);
    EXPECT_EQ(calls.size(), 1u);

    // Checked only while the tween is active.
    log.clear();
    calls.clear();
    auto other = std::make_shared<Sprite>();
    TweenRef paused = engine->to(other, p);
    paused->pause();
    other.reset();
    // The object is gone, but a paused tween is not stepped and so does not notice. Warning and
    // onStop come after the resume.
    rt().advance(500);
    EXPECT_EQ(log.count(kMissing), 0u);
    EXPECT_TRUE(calls.empty());
    paused->resume();
    rt().advance(100);
    EXPECT_EQ(log.count(kMissing), 1u);
    EXPECT_EQ(calls, std::vector<std::string>{"stop"});

    // Cancelled after its object has gone (before any frame could notice): onStop once all the same.
    calls.clear();
    auto third = std::make_shared<Sprite>();
    TweenRef cancelled = engine->to(third, p);
    third.reset();
    // No frame has run since the object went, so it is the cancel and not the frame check that
    // ends the tween.
    engine->cancel(cancelled);
    rt().advance(100);
    EXPECT_EQ(calls, std::vector<std::string>{"stop"});

    // The table form's onStop gets nil too.
    auto table = Table::record({{"x", 10}, {"time", 100}, {"onStop", noteFn("table stop")}});
    calls.clear();
    auto fourth = std::make_shared<Sprite>();
    engine->to(fourth, table);
    fourth.reset();
    rt().advance(100);
    EXPECT_EQ(calls, std::vector<std::string>{"table stop"});
}

TEST_F(VXTransitionImprovedTest, FromJumpsToTheGivenValuesAndAnimatesBack) {
    auto box = Table::record({{"x", 5}, {"y", 50}});
    auto params = Table::record({{"x", 100}, {"time", 100}});
    engine->from(box, params);
    // The jump to the given value happens inside from, before any frame.
    EXPECT_EQ(num(box, "x"), 100);
    // The caller's table is rewritten: its end value is now the object's old value, 5. A table
    // used for from therefore cannot be passed again unchanged to repeat the same jump.
    EXPECT_EQ(num(params, "x"), 5);
    rt().advance(200);
    EXPECT_EQ(num(box, "x"), 5);

    auto offsets = Table::record({{"y", 20}, {"delta", true}, {"time", 100}});
    engine->from(box, offsets);
    EXPECT_EQ(num(box, "y"), 70);
    // With delta the object jumps to 50 + 20 = 70 and the offset changes sign, so that the tween
    // ends on 70 - 20 = 50.
    EXPECT_EQ(num(offsets, "y"), -20);
    rt().advance(50);
    EXPECT_LT(num(box, "y"), 70);
    EXPECT_GT(num(box, "y"), 50);
    rt().advance(100);
    EXPECT_EQ(num(box, "y"), 50);

    auto sprite = std::make_shared<Sprite>();
    sprite->props["alpha"] = 0.5;
    TweenParams p;
    p.alpha = 0;
    p.time = 100;
    engine->from(sprite, p);
    EXPECT_EQ(sprite->props["alpha"], 0);
    // The typed parameters are rewritten in the same way: alpha now holds the sprite's former 0.5,
    // which is the value the tween returns to.
    EXPECT_EQ(p.alpha, 0.5);
    rt().advance(200);
    EXPECT_EQ(sprite->props["alpha"], 0.5);
}

TEST_F(VXTransitionImprovedTest, ElasticOnAPropertyThatDoesNotChangeStaysAtTheStart) {
    auto box = Table::record({{"x", 30}});
    TweenParams p;
    // The target equals the start value, so the total change is zero and the overshoot of the
    // curve must vanish as well.
    p.x = 30;
    p.time = 300;
    p.transition = "outElastic";
    TweenRef tween = engine->to(box, p);
    while (!tween->hasStopped()) {
        rt().stepFrame();
        // Checked on each frame for equality, because a wrong phase or a division by zero would
        // show in the middle of the run rather than at its end.
        EXPECT_EQ(num(box, "x"), 30);
    }
}

TEST_F(VXTransitionImprovedTest, UnknownEasingRunsLinearlyAlsoOnTheWayBack) {
    auto box = Table::record({{"x", 0}});
    TweenParams p;
    p.x = 100;
    p.time = 1000;
    p.transition = "wobble";
    p.loopCount = 1;
    p.loopDirection = LoopDirection::Bounce;
    double loopedAt = -1;
    p.onLoop = [&](const Value&) { loopedAt = now(); };
    const double t0 = now();
    engine->to(box, p);
    rt().advance(400);
    // A distance of 100 in 1000 ms gives x = elapsed / 10 on a straight line.
    EXPECT_NEAR(num(box, "x"), (now() - t0) / 10, 1e-9);
    rt().advance(1000);
    // Makes sure the bounce has happened before the formula for the way back, 100 - elapsed / 10,
    // is applied.
    ASSERT_GT(loopedAt, 0);
    EXPECT_NEAR(num(box, "x"), 100 - (now() - loopedAt) / 10, 1e-9);
}

TEST_F(VXTransitionImprovedTest, PropertiesTheObjectLacks) {
    platform::log::Capture log;
    // A velocity on an object without a body is ignored silently.
    auto sprite = std::make_shared<Sprite>();
    TweenParams p;
    // The sprite knows neither vx nor targetX. Names of this kind are dropped without a log line,
    // and x still runs to its end.
    p.vx = 5;
    p.targetX = 3;
    p.x = 10;
    p.time = 100;
    engine->to(sprite, p);
    rt().advance(200);
    EXPECT_EQ(sprite->props["x"], 10);
    EXPECT_EQ(sprite->props.count("vx"), 0u);
    EXPECT_TRUE(log.lines().empty());

    // Any other property the object cannot read is a soft failure; the rest of the tween runs.
    auto box = Table::record({{"x", 0}});
    engine->to(box,
               Table::record({{"x", 10}, {"width", 10}, {"time", 100}, {"onComplete", noteFn("complete")}}));
    // The warning is there before any frame has run, so a missing property is found when the tween
    // is set up.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "WARNING : VXTransitionImproved : to - the object has no numeric property \"width\""});
    rt().advance(200);
    EXPECT_EQ(num(box, "x"), 10);
    // The missing property is left out of the tween and not created on the table either.
    EXPECT_FALSE(box->has("width"));
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

TEST_F(VXTransitionImprovedTest, CancelAllGoesNewestFirstAndSparesTweensStartedMeanwhile) {
    auto box = Table::record({{"x", 0}, {"y", 0}});
    TweenParams p;
    p.x = 100;
    p.time = 1000;
    for (const char* label : {"a", "b"}) {
        // The same params are used again with a new onStop. The tween started before keeps its own
        // callback, as the later order of labels shows.
        p.onStop = note(label);
        engine->to(box, p);
    }
    TweenParams late;
    late.y = 10;
    late.time = 100;
    late.onComplete = note("late complete");
    // Starts a new tween while cancelAll is still at work. The new one must not be caught by that
    // same call.
    p.onStop = [&](const Value& o) {
        calls.push_back("c");
        engine->to(o, late);
    };
    engine->to(box, p);

    engine->pauseAll();
    rt().advance(100);
    // A paused tween does not move, and resumeAll lets it go on from there.
    EXPECT_EQ(num(box, "x"), 0);
    engine->resumeAll();
    rt().advance(100);
    EXPECT_GT(num(box, "x"), 0);

    engine->cancelAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
    // The tween left is the one that onStop started; it then runs to its end and reports it.
    EXPECT_EQ(engine->runningCount(), 1u);
    rt().advance(200);
    EXPECT_EQ(num(box, "y"), 10);
    EXPECT_EQ(calls.back(), "late complete");
}

TEST_F(VXTransitionImprovedTest, PathsDriveThePositionAfterTheProperties) {
    auto box = Table::record({{"x", 0}, {"y", 0}});
    // The curve maps its parameter t to a point: t = 400 gives (40, 80).
    auto curve = makeFunction([](const Values& a) -> Values {
        const double t = a.at(0).asNumber();
        return {t / 10, 2 * t / 10};
    });
    const double t0 = now();
    // The end value of 999 for x is meant to lose: the path is applied after the properties and
    // overwrites it on each step.
    engine->to(box,
               Table::record({{"x", 999},
                              {"time", 1000},
                              {"parametrizedCurve", Table::record({{"startT", 100}, {"curve", curve}})}}));
    rt().advance(300);
    const double e = now() - t0;
    // The parameter is startT plus the elapsed time, so 300 ms into the run it is 400.
    EXPECT_NEAR(num(box, "x"), (100 + e) / 10, 1e-9);
    EXPECT_NEAR(num(box, "y"), 2 * (100 + e) / 10, 1e-9);
    rt().advance(1000);
    // At the end of the run t is 100 + 1000 = 1100, which puts the box at (110, 220).
    EXPECT_EQ(num(box, "x"), 110);
    EXPECT_EQ(num(box, "y"), 220);

    // With delta the path is not read.
    engine->to(box, Table::record({{"x", 1},
                                   {"delta", true},
                                   {"time", 100},
                                   {"parametrizedCurve", Table::record({{"curve", curve}})}}));
    rt().advance(200);
    // The offset alone counts, 110 + 1; y keeps the value from the first path.
    EXPECT_EQ(num(box, "x"), 111);
    EXPECT_EQ(num(box, "y"), 220);
}

TEST_F(VXTransitionImprovedTest, BadArgumentsRaise) {
    auto box = Table::record({{"x", 0}});
    // Returns the text of the error, or "no error" when the call succeeds, so that each case below
    // is one comparison.
    auto message = [&](const Value& object, const TableRef& params) -> std::string {
        try {
            engine->to(object, params);
        } catch (const platform::LibraryError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message(Value(), Table::make()),
              "ERROR : VXTransitionImproved : to - object expected a table or an object, got nil");
    EXPECT_EQ(message(box, Table::record({{"time", "slow"}})),
              "ERROR : VXTransitionImproved : to - time expected a number, got \"slow\"");
    EXPECT_EQ(message(box, Table::record({{"x", "far"}})),
              "ERROR : VXTransitionImproved : to - x expected a number, got \"far\"");
    EXPECT_EQ(message(box, Table::record({{"onComplete", 3}})),
              "ERROR : VXTransitionImproved : to - onComplete expected a function, got 3");
    // A call that raises must not leave a half-made tween in the engine.
    EXPECT_EQ(engine->runningCount(), 0u);
}

TEST_F(VXTransitionImprovedTest, TeardownOfTheRuntimeCallsNothing) {
    // Held by a shared pointer that the callback copies, so the flag stays valid for as long as
    // the callback does.
    auto stopped = std::make_shared<bool>(false);
    TweenParams p;
    p.x = 100;
    p.time = 10000;
    p.onStop = [stopped](const Value&) { *stopped = true; };
    TweenRef tween = engine->to(Table::record({{"x", 0}}), p);
    rt().advance(100);
    engine.reset();
    // Destroys the runtime while the tween is still far from its end. Teardown counts the tween as
    // stopped but must not call back into user code.
    runtime_.reset();
    EXPECT_FALSE(*stopped);
    EXPECT_TRUE(tween->hasStopped());
    // The handle outlives the engine. Cancelling it is accepted and still does not call onStop.
    tween->cancel();
    EXPECT_FALSE(*stopped);
}

// Runs of whole milliseconds end on the frame of their end, wherever they start: elapsed time adds up
// exactly from the frame times.
TEST_F(VXTransitionImprovedTest, RunsEndOnTheFrameTheirTimeIsUp) {
    struct Case {
        int phase;  // frames stepped before the start
        double time, delay;
        std::int64_t loops;
        std::uint64_t startedAfter, completedAfter;  // frames after the start
    };
    // At 60 frames a second 500 ms are 30 frames. A delay of 250 ms takes 15, so the run starts on
    // frame 16 and ends at 750 ms, frame 45. Three runs of 1000 ms end on frame 180. With 50 ms
    // after a delay of 100 ms, the start is on frame 7 and the end on frame 9.
    const Case cases[] = {
        {7, 500, 0, 0, 1, 30},
        {1, 500, 250, 0, 16, 45},
        {2, 1000, 0, 2, 1, 180},  // each run ends on its frame; the next run starts on the one after
        {11, 50, 100, 0, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << ", delay " << c.delay);
        // Moves the start to another point in the clock's count, so that rounding in the frame
        // times would have a chance to shift the end by one frame.
        frames(c.phase);
        const std::uint64_t start = rt().frameCount();
        auto box = Table::record({{"x", 0}});
        std::uint64_t started = 0, completed = 0;
        TweenParams p;
        p.x = 100;
        p.time = c.time;
        p.delay = c.delay;
        p.loopCount = c.loops;
        p.onStart = [&](const Value&) { started = rt().frameCount() - start; };
        p.onComplete = [&](const Value&) { completed = rt().frameCount() - start; };
        engine->to(box, p);
        // More than the 180 frames that the longest case needs.
        frames(400);
        EXPECT_EQ(started, c.startedAfter);
        EXPECT_EQ(completed, c.completedAfter);
        EXPECT_EQ(num(box, "x"), 100);
    }
}
