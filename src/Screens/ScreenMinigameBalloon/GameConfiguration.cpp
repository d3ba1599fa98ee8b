/*
 * Works out a round's target from the screen size and hands out the character colours. The target
 * is computed afresh on each create(), while the colour tables are built once per runtime and then
 * shared, so a caller that changes a colour it was given changes it for later callers too.
 */
#include "Screens/ScreenMinigameBalloon/GameConfiguration.hpp"

#include <array>

#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::Table;
using platform::TableRef;

namespace {

constexpr std::array<std::array<int, 3>, 36> kColors{{
    {255, 255, 255}, {38, 38, 38},    {214, 91, 255},  {188, 100, 255}, {162, 100, 255}, {249, 91, 255},
    {255, 91, 195},  {255, 91, 130},  {255, 91, 91},   {238, 34, 34},   {218, 21, 49},   {255, 99, 44},
    {58, 169, 255},  {58, 123, 255},  {53, 79, 235},   {61, 49, 218},   {56, 220, 255},  {56, 255, 243},
    {43, 255, 168},  {43, 255, 113},  {37, 239, 37},   {90, 255, 33},   {153, 255, 33},  {216, 255, 33},
    {255, 247, 33},  {255, 211, 37},  {255, 176, 24},  {146, 76, 0},    {87, 31, 0},     {148, 51, 252},
    {196, 196, 196}, {255, 200, 187}, {255, 173, 133}, {255, 214, 133}, {190, 115, 65},  {255, 115, 152},
}};

struct Colors {
    std::vector<TableRef> list;
};

}  // namespace

GameConfiguration GameConfiguration::create() {
    GameConfiguration c;
    const double w = vxlibrary::global("screenWidth").numberOr(320);
    const double h = vxlibrary::global("screenHeight").numberOr(480);
    // On a 320 by 480 screen this is 320 * 430 * 0.5 = 68800.
    c.totalScore = w * (h - 50) * 0.5;
    return c;
}

const std::vector<TableRef>& GameConfiguration::characterColors() {
    auto colors = platform::Runtime::current().cache<Colors>();
    // Filling only an empty list keeps later calls from appending the 36 entries again.
    if (colors->list.empty())
        for (const auto& c : kColors) colors->list.push_back(Table::list({c[0], c[1], c[2], 255}));
    return colors->list;
}

TableRef GameConfiguration::getCharacterColor() {
    const auto& list = characterColors();
    // The draw counts from 1, so 1 to 36 becomes index 0 to 35.
    const auto i = platform::Runtime::current().random().range(1, static_cast<std::int64_t>(list.size()));
    return list[static_cast<std::size_t>(i - 1)];
}

}  // namespace Screens::ScreenMinigameBalloon
