#include "vxlibrary/VXChronometer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTimer.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::Chronometer;
using vxlibrary::VXChronometer;

class VXChronometerTest : public test::RuntimeFixture {
  protected:
    struct Seen {
        std::string phase;
        double time;
        double tick;
        int tickCount;
        Value elapsedTime;
    };
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXTimer::load();
        VXChronometer::load();
        listener_ = rt().events().addEventListener(vxlibrary::kChronometerEvent, [this](const TableRef& e) {
            if (e->get("target").asObject() == watched_)
                seen_.push_back({e->get("phase").asString(), e->get("time").asNumber(),
                                 e->get("tick").asNumber(), static_cast<int>(e->get("tickCount").asNumber()),
                                 e->get("elapsedTime")});
            if (onEvent_) onEvent_(e);
            return false;
        });
    }
    void TearDown() override {
        watched_.reset();
        listener_.reset();
        RuntimeFixture::TearDown();
    }
    std::shared_ptr<Chronometer> make(TableRef params) {
        auto c = VXChronometer::newChronometer(std::move(params));
        watched_ = c;
        seen_.clear();
        return c;
    }
    double frame() { return rt().frameMs(); }
    int count(const std::string& phase) {
        int n = 0;
        for (const auto& s : seen_) n += s.phase == phase;
        return n;
    }

    platform::Subscription listener_;
    platform::ObjectRef watched_;
    std::vector<Seen> seen_;
    std::function<void(const TableRef&)> onEvent_;
};

TEST_F(VXChronometerTest, CreationCompletesTheParamsAndSendsTheFirstTimeChanged) {
    EXPECT_EQ(vxlibrary::global("kChronometerEvent"), Value("chronometer"));
    auto params = Table::record({{"tick", 500}});
    watched_ = nullptr;
    std::vector<std::string> phases;
    onEvent_ = [&](const TableRef& e) { phases.push_back(e->get("phase").asString()); };
    auto c = VXChronometer::newChronometer(params);
    EXPECT_EQ(phases, std::vector<std::string>{"timeChanged"});
    EXPECT_EQ(params->get("countdown"), Value(false));
    EXPECT_EQ(params->get("maxTime").asNumber(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(c->time(), 0);
    EXPECT_FALSE(c->paused());
    EXPECT_FALSE(c->stoped());
    rt().advance(2000);
    EXPECT_EQ(c->tickCount(), 0);  // not ticking before start
}

TEST_F(VXChronometerTest, CountDownTicksAndReachesTimeUp) {
    auto c = make(Table::record({{"tick", 500}, {"countdown", true}, {"initialTime", 60}}));
    c->start();
    rt().advance(2000 + frame());
    EXPECT_EQ(c->tickCount(), 4);
    EXPECT_NEAR(c->time(), 58, 0.001 + frame() / 1000);
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(count("timeChanged"), 4);
    EXPECT_EQ(seen_[3].tickCount, 4);
    EXPECT_EQ(seen_[3].tick, 500);

    // Close to 0 a step past the bound is refused whole, and the clock keeps ticking until stopped.
    auto d = make(Table::record({{"tick", 500}, {"countdown", true}, {"initialTime", 1.2}}));
    onEvent_ = [&](const TableRef& e) {
        if (e->get("phase") == Value("timeUp") && count("timeUp") == 2) d->stop();
    };
    d->start();
    rt().advance(5000);
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(count("timeChanged"), 2);
    EXPECT_EQ(seen_[2].phase, "timeUp");
    EXPECT_NEAR(seen_[2].time, 0.2, 0.05);
    EXPECT_TRUE(seen_[2].elapsedTime.isNil());
    EXPECT_EQ(d->time(), seen_[1].time);
    EXPECT_NEAR(d->elapsedTime(), 2.0, 0.05);  // refused steps count as well
    EXPECT_EQ(d->tickCount(), 4);
}

TEST_F(VXChronometerTest, PauseMidTickMeasuresUpToThePauseAndTheRestOfTheTickFollowsTheResume) {
    auto c = make(Table::record({{"tick", 1000}}));
    c->start();
    rt().advance(400);
    c->pause();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_NEAR(seen_[0].time, 0.4, frame() / 1000 + 0.001);
    c->pause();
    EXPECT_EQ(seen_.size(), 1u);
    rt().advance(5000);
    EXPECT_EQ(seen_.size(), 1u);
    c->resume();
    c->resume();
    rt().advance(600 - frame() * 2);
    EXPECT_EQ(seen_.size(), 1u);
    rt().advance(frame() * 3);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_NEAR(seen_[1].time, 1.0, 2 * frame() / 1000);
    EXPECT_EQ(c->tickCount(), 1);
}

TEST_F(VXChronometerTest, StopThenStartWithoutResetCountsTheStoppedTime) {
    auto c = make(Table::record({{"tick", 1000}}));
    c->start();
    rt().advance(300);
    c->stop();
    c->pause();  // stopped: ignored
    EXPECT_TRUE(seen_.empty());
    rt().advance(2000);
    c->start();
    rt().advance(1000 + frame());
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_NEAR(seen_[0].time, 3.3, 2 * frame() / 1000);
}

TEST_F(VXChronometerTest, BonusesResetAndNegativeTicks) {
    auto c = make(Table::record({{"tick", -500}, {"countdown", true}, {"initialTime", 30}}));
    c->increaseTime(5);
    EXPECT_EQ(c->time(), 35);
    EXPECT_EQ(c->elapsedTime(), 5);
    c->start();
    rt().advance(1000 + frame());
    EXPECT_EQ(c->tickCount(), 2);
    EXPECT_EQ(seen_.back().tick, -500);
    c->reset();
    EXPECT_EQ(c->time(), 30);
    EXPECT_EQ(c->tickCount(), 0);
    rt().advance(1000);
    EXPECT_EQ(c->tickCount(), 2);  // still ticking

    auto bounded = make(Table::record({{"countdown", true}, {"initialTime", 10}, {"maxTime", 12}}));
    bounded->increaseTime(5);
    EXPECT_EQ(bounded->time(), 10);
    EXPECT_EQ(seen_.back().phase, "timeUp");
    bounded->setTime(12);
    EXPECT_EQ(bounded->time(), 12);  // a bound itself is accepted
}

TEST_F(VXChronometerTest, ListenersTellChronometersApartByTarget) {
    auto a = make(Table::record({{"tick", 100}}));
    auto b = VXChronometer::newChronometer(Table::record({{"tick", 100}}));
    b->start();
    rt().advance(500);
    EXPECT_TRUE(seen_.empty());
    a->start();
    rt().advance(250);
    EXPECT_EQ(static_cast<int>(seen_.size()), a->tickCount());
}

TEST_F(VXChronometerTest, AChronometerThatGoesStopsTicking) {
    int events = 0;
    onEvent_ = [&](const TableRef&) { ++events; };
    auto c = VXChronometer::newChronometer(Table::record({{"tick", 100}}));
    c->start();
    rt().advance(250);
    EXPECT_EQ(events, 3);
    c.reset();
    rt().advance(1000);
    EXPECT_EQ(events, 3);
}

TEST_F(VXChronometerTest, InitialTimeOutsideTheBoundsIsRefused) {
    try {
        (void)VXChronometer::newChronometer(Table::record({{"initialTime", -1}}));
        FAIL() << "no error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXChronometer : new - initialTime is outside [minTime, maxTime]");
    }
}

// Ticks come in the frame of their due time, and the time they measure is whole: no frame late, no
// hair short.
TEST_F(VXChronometerTest, TicksComeOnTheFrameTheyAreDueAndMeasureWholeSeconds) {
    auto c = make(Table::record({{"tick", 1000}}));
    std::vector<std::uint64_t> frames;
    std::vector<double> clock;
    onEvent_ = [&](const TableRef&) {
        frames.push_back(rt().frameCount());
        clock.push_back(rt().clock().nowMs());
    };
    c->start();
    for (int i = 0; i < 180; ++i) rt().stepFrame();
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{60, 120, 180}));
    EXPECT_EQ(clock, (std::vector<double>{1000, 2000, 3000}));
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[1].time, 2.0);
    EXPECT_EQ(seen_[2].time, 3.0);

    // Paused on a frame, resumed on another: the rest of the tick is exact too.
    for (int i = 0; i < 15; ++i) rt().stepFrame();  // 250 ms into the fourth tick
    c->pause();
    for (int i = 0; i < 100; ++i) rt().stepFrame();
    c->resume();
    frames.clear();
    for (int i = 0; i < 45; ++i) rt().stepFrame();
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{340}));
    EXPECT_EQ(c->time(), 4.0);
}
