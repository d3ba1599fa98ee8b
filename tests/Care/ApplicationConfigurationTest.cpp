// The care balance table: the level curve and the needs' records as the managers receive them.

#include <gtest/gtest.h>

#include "Application/support/CareFixture.hpp"
#include "vxlibrary/VXPlayerLevelManager.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXTable.hpp"

namespace {

using namespace Application;
using namespace Care;
using platform::TableRef;

class ApplicationConfigurationTest : public test::CareFixture {};

TEST_F(ApplicationConfigurationTest, TheFirstLevelUpComesAtThirtyAndTheTableCountsOnFromThere) {
    TableRef configuration = ApplicationConfiguration::build();
    auto m = vxlibrary::VXPlayerLevelManager::create(
        vxlibrary::VXTable::copy((*configuration)["level"].asTable()));
    m->increaseExperience(29);
    EXPECT_EQ(m->getLevel(), 1);
    m->increaseExperience(1);
    EXPECT_EQ(m->getLevel(), 2);
    // Climbed level by level: 230 for level 3, 630 for level 4, and 4200 more from 50 to 51.
    m->increaseLevel();
    EXPECT_EQ(m->getCurrentExperience(), 230);
    m->increaseLevel();
    EXPECT_EQ(m->getCurrentExperience(), 630);
    while (m->getLevel() < 50) m->increaseLevel();
    const double at50 = m->getCurrentExperience();
    m->increaseLevel();
    EXPECT_EQ(m->getCurrentExperience(), at50 + 4200);
    while (!m->isMaxed()) m->increaseLevel();
    EXPECT_EQ(m->getLevel(), 60);
}

TEST_F(ApplicationConfigurationTest, TheNeedManagersShareTheirRecordsWithTheConfiguration) {
    boot();
    for (const char* status : {kStatusHungry, kStatusTired, kStatusSad}) {
        TableRef record =
            (*(*(*app->configuration())["attributes"].asTable())[status].asTable())["manager"].asTable();
        EXPECT_EQ(app->statusManagers().at(status)->trials()->params(), record) << status;
        EXPECT_EQ(app->statusTresholds().at(status), 10);
    }
    // The running rate written by a resume is in the configuration's record itself.
    TableRef food =
        (*(*(*app->configuration())["attributes"].asTable())[kStatusHungry].asTable())["manager"].asTable();
    EXPECT_EQ((*food)["trialsForUpdate"], platform::Value(-0.9));
    EXPECT_EQ(vxlibrary::require(ApplicationConfiguration::kModulePath).tableOr(), app->configuration());
}

}  // namespace
