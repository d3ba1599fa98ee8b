// The shipped pet skeleton agrees with the built avatar art: every attachment of every skin names,
// by VXSkeleton's naming rule, a frame of a built sheet and is drawn at that frame's own size; every
// attachment the attachment timelines name is found under every skin; and it has the
// animations and skins the gallery plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/skeleton/Skeleton.hpp"
#include "platform/skeleton/SkeletonData.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXSkeleton.hpp"

namespace sk = platform::skeleton;

namespace {

constexpr const char* kDocument = "assets/Data/Skeletons/Pet.json";

class PetSkeletonTest : public test::RuntimeFixture {
  protected:
    sk::SkeletonDataRef read() {
        auto file = rt().files().pathFor(kDocument, platform::Folder::Resource);
        EXPECT_TRUE(file);
        auto r = sk::readSkeletonFile(file.value_or(""), vxlibrary::VXSkeleton::kScale);
        EXPECT_TRUE(r.ok()) << r.error;  // the reader resolves every bone, slot and event reference
        return r.data;
    }
};

TEST_F(PetSkeletonTest, EveryAttachmentIsAFrameOfTheBuiltArtAtItsOwnSize) {
    auto data = read();
    ASSERT_TRUE(data);
    const auto& resources = rt().files().folder(platform::Folder::Resource);
    std::set<std::string> sheets;
    int checked = 0;
    for (const auto& skin : data->skins)
        for (const auto& [where, a] : skin.attachments) {
            const std::string at =
                skin.name + "/" + data->slots[static_cast<std::size_t>(where.first)].name + "/" + a.key;
            auto names = vxlibrary::VXSkeleton::namesFromAttachment(a.name);
            EXPECT_TRUE(platform::Files::exists(resources / ("assets/Avatar/" + names.sheetName + ".png")))
                << at;
            auto descriptor = platform::loadSheetDescriptor("assets.Avatar." + names.sheetName);
            auto index = descriptor->getFrameIndex(names.imageName);
            ASSERT_TRUE(index) << at << ": no frame " << names.imageName;
            const platform::SheetFrame* f = descriptor->frame(*index);
            const int w = f->sourceWidth ? f->sourceWidth : f->width;
            const int h = f->sourceHeight ? f->sourceHeight : f->height;
            EXPECT_DOUBLE_EQ(a.width, w) << at;
            EXPECT_DOUBLE_EQ(a.height, h) << at;
            sheets.insert(names.sheetName);
            ++checked;
        }
    EXPECT_GT(checked, 40);
    EXPECT_GE(sheets.size(), 10u);
}

TEST_F(PetSkeletonTest, SlotsAndTimelinesNameAttachmentsEverySkinHas) {
    auto data = read();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->defaultSkin());
    ASSERT_TRUE(data->findSkin("rose"));
    sk::Skeleton skeleton(data);
    // A slot's setup attachment is in some skin; under the default skin only the pattern is bare.
    std::set<std::string> bare;
    for (std::size_t i = 0; i < data->slots.size(); ++i) {
        const auto& key = data->slots[i].attachment;
        if (!key) continue;
        EXPECT_TRUE(std::any_of(data->skins.begin(), data->skins.end(), [&](const auto& skin) {
            return skin.find(static_cast<int>(i), *key);
        })) << data->slots[i].name;
        if (!data->defaultSkin()->find(static_cast<int>(i), *key)) bare.insert(data->slots[i].name);
    }
    EXPECT_EQ(bare, std::set<std::string>{"pattern"});
    for (const auto& skin : data->skins) {
        ASSERT_TRUE(skeleton.setSkin(skin.name));
        for (const auto& anim : data->animations)
            for (const auto& tl : anim.slots)
                for (const auto& k : tl.attachment)
                    if (k.key) {
                        EXPECT_TRUE(skeleton.attachment(tl.slot, *k.key))
                            << skin.name << " " << anim.name << " "
                            << data->slots[static_cast<std::size_t>(tl.slot)].name << " " << *k.key;
                    }
    }
    for (const char* name : {"idle", "walk", "jump", "wave"}) {
        const auto* anim = data->findAnimation(name);
        ASSERT_TRUE(anim) << name;
        EXPECT_GT(anim->duration, 0) << name;
    }
    const int step = data->findEvent("step");
    ASSERT_GE(step, 0);
    const auto& walk = *data->findAnimation("walk");
    EXPECT_EQ(
        std::count_if(walk.events.begin(), walk.events.end(), [&](const auto& e) { return e.event == step; }),
        2);
}

}  // namespace
