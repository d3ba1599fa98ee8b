// Emitter options of the particle engine: custom emission shapes, scale, the kill event, sounds,
// detaching, the listing and the marker colour.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Files.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/support/ParticlesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace display = platform::display;

namespace {

// A mono 16-bit PCM WAV file of silence, ms long.
std::string silenceWav(double ms) {
    // The cast drops a part sample: 60000 ms gives 1323000 samples, while 0.5 ms gives 11, not
    // 11.025.
    const auto samples = static_cast<std::uint32_t>(22050 * ms / 1000);
    std::string out;
    // The bytes are pushed lowest first by shifting, so the header comes out little-endian, as
    // RIFF needs, whatever the byte order of the host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus two bytes per sample.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // This must agree with the fields around it: 22050 samples of 2 bytes make 44100 bytes per
    // second.
    u32(44100);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // Zero is the rest level of signed 16-bit samples, so the zero bytes are silence.
    out.append(samples * 2, '\0');
    return out;
}

// Works on emitters by name: a test creates one, attaches types, starts it and lets step() run the
// update in which births happen. Results are read from the living particles, the emitter object,
// the audio channels or the captured log. The type "dot" is there for tests that need particles
// without caring how they move.
class VXParticlesEmittersTest : public test::ParticlesFixture {
  protected:
    void SetUp() override {
        ParticlesFixture::SetUp();
        // Ordered after the base set-up, because ps() is already used here. The life of 100000 ms
        // is far longer than the time a test steps through, so a dot doesn't die of age halfway
        // through.
        ps().CreateParticleType("dot", dotType({{"lifeTime", 100000}, {"killOutsideScreen", false}}));
    }
    // Writes the file into the test's data directory, then loads it. A minute of silence outlasts
    // the steps of any test here, so a channel found idle was stopped and did not simply run out.
    // The checks are EXPECT because ASSERT can't be used in a function that returns a value.
    std::shared_ptr<platform::audio::Sound> sound() {
        const auto file = dataDir() / "chirp.wav";
        EXPECT_TRUE(platform::Files::writeAtomic(file, silenceWav(60000)));
        auto s = rt().audio().loadSound(file);
        EXPECT_TRUE(s);
        return s;
    }
};

TEST_F(VXParticlesEmittersTest, AShapeOfSegmentsPlacesBirthsAlongItsLinesOrAtItsCorners) {
    // 1000 units per second is 1 unit per ms, so the sign tests at 0.5 below clearly tell the two
    // directions apart.
    ps().CreateParticleType("mover", dotType({{"velocityStart", 1000}, {"lifeTime", 100000}}));
    ps().CreateEmitter("e", 100, 100, 0, true);
    ps().AttachParticleType("e", "mover", 40, 0, 0);
    // The values are read in pairs of length and angle. From the emitter at (100, 100) the first
    // line runs to (140, 100) and the second turns by 90 degrees and ends at (140, 130).
    ps().DefineEmissionShape("e", {40, 0, 30, 90, 99}, false, false, true);
    auto shape = ps().GetEmitter("e")->Shape();
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->Segments().size(), 2u);  // the fifth value has no partner
    EXPECT_EQ(shape->Segments()[1]->myAngle(), 90);
    EXPECT_EQ(shape->Segments()[1]->rotation(), 90);  // turned from the one before, which is unturned

    ps().StartEmitter("e", true);
    step(10);
    int across = 0, down = 0;
    for (auto* p : living()) {
        // Each leaves its segment at right angles: the first runs right and sends up, the second
        // runs down and sends right.
        if (p->xSpeed > 0.5) {
            ++down;
            // lastX and lastY still hold the birthplace after this one step, although the object
            // has already moved 10 units. That is why they can be compared with the segment.
            EXPECT_NEAR(p->lastX, 140, 1e-9);
            EXPECT_GE(p->lastY, 100 - 1e-9);
            EXPECT_LE(p->lastY, 130 + 1e-9);
            // The object is turned along with its segment, not only its speed.
            EXPECT_NEAR(p->object->rotation(), 90, 1e-9);
        } else {
            ++across;
            EXPECT_NEAR(p->lastY, 100, 1e-9);
            EXPECT_GE(p->lastX, 100 - 1e-9);
            EXPECT_LE(p->lastX, 140 + 1e-9);
            EXPECT_LT(p->ySpeed, -0.5);
        }
    }
    // The split of the 40 births between the two lines is not fixed, so the test asks only that
    // both get a fair share.
    EXPECT_GT(across, 5);
    EXPECT_GT(down, 5);

    // Corners only: the starting points of the segments, never the end of the last one.
    ps().ClearParticles();
    // Defining a shape again replaces the old one without a DeleteEmissionShape() in between; a
    // leftover shape would show as a third child.
    ps().DefineEmissionShape("e", {40, 0, 30, 90}, true, true);
    ASSERT_EQ(ps().GetEmitter("e")->numChildren(), 2u);  // the marker and the new shape alone
    ps().StartEmitter("e", true);
    step(10);
    int atFirst = 0, atSecond = 0;
    for (auto* p : living()) {
        // Both corners, (100, 100) and (140, 100), lie at y 100. A birth at the far end of the
        // last segment would have y 130 and fail here.
        EXPECT_NEAR(p->lastY, 100, 1e-9);
        EXPECT_LT(p->ySpeed, -0.5);  // the emitter's own direction for every one
        if (std::fabs(p->lastX - 100) < 1e-9) ++atFirst;
        if (std::fabs(p->lastX - 140) < 1e-9) ++atSecond;
    }
    // The sum proves that none of the 40 was born between the corners.
    EXPECT_EQ(atFirst + atSecond, 40);
    EXPECT_GT(atFirst, 5);
    EXPECT_GT(atSecond, 5);

    ps().DeleteEmissionShape("e");
    EXPECT_FALSE(ps().GetEmitter("e")->Shape());
    // The marker is the child that stays.
    EXPECT_EQ(ps().GetEmitter("e")->numChildren(), 1u);
}

TEST_F(VXParticlesEmittersTest, AShapeInAMovedGroupGivesParticlesOnTheShapeAsDrawn) {
    auto holder = display::Group::create();
    holder->setPosition(200, 50);
    // With this turn the emitter's local (10, 10) is drawn at (190, 60), and the segment, which
    // runs right in the holder, runs down the screen to (190, 100). A mix-up of the two coordinate
    // systems would therefore show.
    holder->setRotation(90);
    rt().stage().root()->insert(holder);
    ps().CreateEmitter("e", 10, 10);
    // Done before the start, so that the births already find the emitter in the holder.
    holder->insert(ps().GetEmitter("e"));
    ps().AttachParticleType("e", "dot", 20, 0, 0);
    ps().DefineEmissionShape("e", {40, 0});
    ps().StartEmitter("e", true);
    step(10);
    // Stops here on a wrong count, since the loop below would pass without checking anything if
    // the list were empty.
    ASSERT_EQ(livingCount(), 20u);
    const auto& segment = ps().GetEmitter("e")->Shape()->Segments()[0];
    for (auto* p : living()) {
        // Particles are put beside the emitter, in its parent, and not into the emitter or the
        // stage's root.
        EXPECT_EQ(p->object->parent(), holder);
        // In the holder's coordinates it lies on the segment; on the screen, where the segment is drawn.
        EXPECT_NEAR(p->object->y(), 10, 1e-9);
        const auto onScreen = p->object->localToContent({0, 0});
        // Going through screen coordinates tests the drawn place independently of the shared
        // parent. The conversion can come back empty, so it is checked before it is read.
        const auto inSegment = segment->contentToLocal(onScreen);
        ASSERT_TRUE(inSegment);
        EXPECT_NEAR(inSegment->y, 0, 1e-9);
        EXPECT_GE(inSegment->x, -1e-9);
        EXPECT_LE(inSegment->x, 40 + 1e-9);
    }
}

TEST_F(VXParticlesEmittersTest, TheEmittersScaleEntersShapeSizeAndSpeed) {
    ps().CreateParticleType("ring", dotType({{"emissionShape", 2},
                                             {"emissionRadius", 10},
                                             {"xOffset", 5},
                                             {"scaleStart", 0.5},
                                             {"velocityStart", 100},
                                             {"directionStart", 180},
                                             {"lifeTime", 100000},
                                             {"killOutsideScreen", false}}));
    ps().CreateEmitter("e", 100, 100);
    ps().AttachParticleType("e", "ring", 10, 0, 0);
    // Set before the start, because the births in the next step take the scale that applies then.
    ps().SetEmitterScale("e", 2);
    EXPECT_EQ(ps().GetEmitterScale("e"), 2);
    EXPECT_EQ(ps().GetEmitter("e")->xScale(), 2);
    EXPECT_EQ(ps().GetEmitter("e")->yScale(), 2);
    ps().StartEmitter("e", true);
    step(10);
    // The ring's centre is the emitter's x of 100 plus the offset 5 x 2, so 110, and its radius is
    // 10 x 2 = 20.
    for (auto* p : living()) {
        EXPECT_NEAR(std::hypot(p->lastX - 110, p->lastY - 100), 20, 1e-9);  // radius and offset doubled
        EXPECT_NEAR(p->object->y() - p->lastY, 2, 1e-9);                    // 0.1 u/ms for 10 ms, doubled
        // The type's own scale of 0.5 times the emitter's 2 gives 1.
        EXPECT_NEAR(p->object->xScale(), 1, 1e-9);
        EXPECT_EQ(p->emitterScale, 2);
    }
}

TEST_F(VXParticlesEmittersTest, EveryKillListenerHearsTheDeathsOfParticlesBornWithOne) {
    // The life of 100 ms ends between the two steps below: the particles are alive at 50 ms and
    // dead at 150 ms.
    ps().CreateParticleType("short",
                            dotType({{"lifeTime", 100}, {"velocityStart", 100}, {"directionStart", 90}}));
    // The emitters differ only in when they get a listener: A and B before their particle is born,
    // C after.
    for (const char* name : {"A", "B", "C"}) {
        ps().CreateEmitter(name, 100, 100);
        ps().AttachParticleType(name, "short", 1, 0, 0);
    }
    std::vector<TableRef> heardA, heardB;
    ps().SetEmitterListener("A", [&](const TableRef& e) {
        heardA.push_back(e);
        return false;
    });
    ps().SetEmitterListener("B", [&](const TableRef& e) {
        heardB.push_back(e);
        return false;
    });
    for (const char* name : {"A", "B", "C"}) ps().StartEmitter(name, true);
    step(50);
    ps().SetEmitterListener("C", [&](const TableRef&) { return false; });  // too late for C's particle
    step(100);
    // Both listeners hear both deaths, A's and B's. The death of C's particle would have been a
    // third event, but it was born while C had no listener.
    ASSERT_EQ(heardA.size(), 2u);
    ASSERT_EQ(heardB.size(), 2u);
    EXPECT_EQ(heardA[0], heardB[0]);  // one event for all its listeners
    const TableRef& e = heardA[0];
    EXPECT_EQ(e->get("name"), Value("particleKilled"));
    EXPECT_EQ(e->get("emitterName"), Value("A"));
    EXPECT_EQ(heardA[1]->get("emitterName"), Value("B"));
    EXPECT_EQ(e->get("particleIndex"), Value(1));
    EXPECT_EQ(e->get("typeName"), Value("short"));
    // At 0.1 units per ms the particle goes 15 units in 150 ms. The event thus gives the place
    // after the full last step, not the one at 100 ms, when its life ended.
    EXPECT_NEAR(e->get("x").asNumber(), 115, 1e-9);
    EXPECT_NEAR(e->get("y").asNumber(), 100, 1e-9);
    EXPECT_NEAR(e->get("xSpeed").asNumber(), 0.1, 1e-12);
    EXPECT_EQ(e->get("alpha"), Value(1));
    EXPECT_EQ(e->get("scale"), Value(1));
    EXPECT_EQ(e->get("rotation"), Value(0));
    EXPECT_EQ(livingCount(), 0u);

    // Replaced and removed listeners leave the platform's dispatcher.
    EXPECT_EQ(rt().events().listenerCount("particleKilled"), 3u);
    ps().SetEmitterListener("A", nullptr);
    ps().DeleteEmitter("B");
    // A null listener and the deletion of an emitter each take one away, which leaves C's.
    EXPECT_EQ(rt().events().listenerCount("particleKilled"), 1u);
    EXPECT_FALSE(ps().GetEmitter("A")->hasListener());
}

TEST_F(VXParticlesEmittersTest, AnEmittersSoundPlaysOnceAfterEachStart) {
    auto s = sound();
    ASSERT_TRUE(s);
    auto& audio = rt().audio();
    // The last argument makes the emitter loop, and the type below runs for 100 ms, so it starts
    // again by itself within the test.
    ps().CreateEmitter("e", 100, 100, 0, false, true);
    ps().AttachParticleType("e", "dot", 1, 100, 0);
    ps().SetEmitterSound("e", s);
    auto e = ps().GetEmitter("e");
    // No settings were passed, so these are the values filled in by default.
    EXPECT_EQ(e->SoundProperties()->get("channel"), Value(1));
    EXPECT_EQ(e->SoundProperties()->get("loops"), Value(1));
    EXPECT_EQ(e->SoundProperties()->get("fadeIn"), Value(1000));
    EXPECT_FALSE(e->soundAutoStop());
    ps().StartEmitter("e");
    // Starting only arms the sound; it begins in a later update.
    EXPECT_FALSE(audio.isChannelActive(1));
    step(50);
    EXPECT_TRUE(audio.isChannelPlaying(1));
    EXPECT_EQ(e->soundChannel(), 1);
    step(100);  // the type ends, the looping emitter starts again
    // 0 means that no sound has been played since the latest start. The restart resets it, and the
    // update after that plays the sound.
    EXPECT_EQ(e->soundChannel(), 0);
    step(10);  // and plays again, on channel 1 after stopping it
    EXPECT_EQ(e->soundChannel(), 1);
    EXPECT_TRUE(audio.isChannelPlaying(1));
    ps().StopEmitter("e");
    EXPECT_TRUE(audio.isChannelPlaying(1));  // not stopped without autoStop

    // A delay, any channel, and autoStop.
    audio.stop();
    ps().CreateEmitter("quiet", 100, 100);
    // The long duration keeps this emitter active past the sound's delay.
    ps().AttachParticleType("quiet", "dot", 1, 100000, 0);
    ps().SetEmitterSound("quiet", s, 100, true, Table::record({{"channel", 0}}));
    auto quiet = ps().GetEmitter("quiet");
    ps().StartEmitter("quiet");
    step(50);
    // The delay of 100 ms is not over after 50 ms, but it is after 110.
    EXPECT_EQ(quiet->soundChannel(), 0);
    step(60);
    // Channel 0 asks for any free channel, so the real number has to be read back. It is kept in a
    // variable because stopping sets soundChannel() to 0 again.
    const int channel = quiet->soundChannel();
    EXPECT_GT(channel, 0);
    EXPECT_TRUE(audio.isChannelPlaying(channel));
    ps().StopEmitter("quiet");
    EXPECT_FALSE(audio.isChannelActive(channel));
    EXPECT_EQ(quiet->soundChannel(), 0);

    // The emitter's name alone removes the sound; deleting an emitter leaves its sound playing.
    ps().SetEmitterSound("e");
    EXPECT_FALSE(e->Sound());
    EXPECT_FALSE(e->SoundProperties());
    EXPECT_EQ(e->soundDelay(), 0);
    // autoStop is on this time, which makes the last check stronger: even then, deleting does not
    // count as stopping.
    ps().SetEmitterSound("e", s, 0, true);
    ps().StartEmitter("e");
    step(10);
    EXPECT_TRUE(audio.isChannelPlaying(1));
    ps().DeleteEmitter("e");
    EXPECT_TRUE(audio.isChannelPlaying(1));
}

TEST_F(VXParticlesEmittersTest, DetachingStopsTheEmitterAndTakesItsSoundUnlessKept) {
    auto s = sound();
    ps().CreateParticleType("other", dotType());
    ps().CreateEmitter("e", 100, 100);
    ps().AttachParticleType("e", "dot", 10, 100000, 0);
    ps().AttachParticleType("e", "other", 10, 100000, 0);
    ps().SetEmitterSound("e", s);
    ps().StartEmitter("e");
    ps().EnableDebug(true);
    platform::log::Capture log;
    // No attached type has this name, yet the call still stops the emitter. The last argument
    // keeps the sound.
    ps().DetachParticleTypes("e", "nothing", true);
    EXPECT_EQ(ps().EmitterIsActive("e"), false);
    EXPECT_TRUE(ps().GetEmitter("e")->Sound());
    // Without that argument the sound goes as well, even though another type stays attached.
    ps().DetachParticleTypes("e", "dot");
    EXPECT_FALSE(ps().GetEmitter("e")->Sound());
    ASSERT_EQ(ps().GetEmitter("e")->PTypeSettings().size(), 1u);
    EXPECT_EQ(ps().GetEmitter("e")->PTypeSettings()[0].name, "other");
    ps().AttachParticleType("e", "dot", 10, 100000, 0);
    // Drops the lines of the calls so far, so that the comparison sees only the next detach.
    log.clear();
    // Without a type name both types go. The stop and sound lines are logged even though the
    // emitter was already stopped and its sound already removed.
    ps().DetachParticleTypes("e");
    EXPECT_TRUE(ps().GetEmitter("e")->PTypeSettings().empty());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "--> Particles.StopEmitter(): EMITTER 'e' STOPPED.",
                  "--> Particles.SetEmitterSound(): REMOVED SOUND FROM EMITTER 'e'.",
                  "--> Particles.RemoveParticleType(): REMOVED 2 PARTICLE TYPE(S) FROM EMITTER 'e'.",
              }));
}

TEST_F(VXParticlesEmittersTest, TheListingNamesTypesAndEmittersWithTheirAttachedTypes) {
    ps().CreateParticleType("spark", dotType());
    ps().CreateEmitter("one", 0, 0);
    // This one gets no types, so its heading must stand in the listing without lines below it.
    ps().CreateEmitter("two", 0, 0);
    ps().AttachParticleType("one", "dot", 1, 0, 0);
    ps().AttachParticleType("one", "spark", 1, 0, 0);
    platform::log::Capture log;
    ps().ListEmitters();
    const std::string rule(27, '-');
    // The two types are "spark" and the "dot" made in SetUp().
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"", rule, "2 PARTICLE TYPES:", "- 'dot'", "- 'spark'",
                                                     "", "2 EMITTERS:", "", "EMITTER: 'one'", "|-dot",
                                                     "|-spark", "", "EMITTER: 'two'", rule, ""}));
}

TEST_F(VXParticlesEmittersTest, TheMarkerIsATriangleInTheEmitterColourShownWithTheEmitter) {
    ps().CreateEmitter("hidden", 10, 10);
    ps().CreateEmitter("shown", 10, 10, 0, true);
    auto arrow = ps().GetEmitter("hidden")->Arrow();
    ASSERT_TRUE(arrow);
    // The base of the triangle is 16 wide, so a shift of -8 centres it on the emitter, with the
    // tip 24 units above.
    EXPECT_EQ(arrow->x(), -8);
    EXPECT_EQ(arrow->points(), (std::vector<display::Point>{{0, 0}, {16, 0}, {8, -24}, {0, 0}}));
    EXPECT_EQ(arrow->strokeColor(), display::Color::rgba(255, 255, 255));
    EXPECT_FALSE(ps().GetEmitter("hidden")->isVisible());
    EXPECT_TRUE(ps().GetEmitter("shown")->isVisible());
    // The colour reaches the markers that exist already and is kept for emitters created
    // afterwards.
    ps().SetEmitterColor(255, 0, 0);
    ps().CreateEmitter("later", 10, 10);
    for (const char* name : {"hidden", "shown", "later"})
        EXPECT_EQ(ps().GetEmitter(name)->Arrow()->strokeColor(), display::Color::rgba(255, 0, 0)) << name;
}

}  // namespace
