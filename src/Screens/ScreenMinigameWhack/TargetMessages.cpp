/*
 * Packs each whack notification's payload into a typed message object inside a platform value, and
 * unpacks it again from the arguments a listener receives. Every maker is paired with one reader
 * through the message type they share.
 */
#include "Screens/ScreenMinigameWhack/TargetMessages.hpp"

#include <memory>

namespace Screens::ScreenMinigameWhack {

namespace {

template <class M>
std::shared_ptr<M> last(const platform::Values& args) {
    // The payload is the last argument, whatever comes before it. The empty test comes first
    // because back() on an empty list is undefined.
    return args.empty() ? nullptr : args.back().asObjectOf<M>();
}

}  // namespace

platform::Value showTargetMessage(TargetShow show) {
    return platform::Value(std::make_shared<ShowTargetMessage>(std::move(show)));
}

std::optional<TargetShow> shownTarget(const platform::Values& args) {
    if (auto m = last<ShowTargetMessage>(args)) return m->show();
    return std::nullopt;
}

platform::Value targetHitMessage(std::string type) {
    return platform::Value(std::make_shared<TargetHitMessage>(std::move(type)));
}

std::optional<std::string> hitTargetType(const platform::Values& args) {
    if (auto m = last<TargetHitMessage>(args)) return m->type();
    return std::nullopt;
}

platform::Value targetHiddenMessage(TargetCell cell) {
    return platform::Value(std::make_shared<TargetHiddenMessage>(cell));
}

std::optional<TargetCell> hiddenTarget(const platform::Values& args) {
    if (auto m = last<TargetHiddenMessage>(args)) return m->cell();
    return std::nullopt;
}

}  // namespace Screens::ScreenMinigameWhack
