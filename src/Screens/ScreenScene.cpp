/*
 * Turns scene lifecycle events into screen notifications and gives screens helpers for sounds,
 * optional services and JSON resources. Create, enter and exit store their event and then run a
 * hook that subclasses override; the other phases are posted directly. The stored event stands in
 * whenever a post has none of its own. Helpers come in two forms, one taking the context and one
 * fetching it from the running runtime.
 */
#include "Screens/ScreenScene.hpp"

#include "Utils/Utils.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;

void ScreenScene::post(const std::string& phase, const TableRef& event) {
    // A null event falls back to the stored one, which is how hooks can post with nullptr and
    // still report the event being handled.
    Utils::dispatchScreenNotification(Value(view()), phase, sceneName(), event ? event : lastEvent_);
}

// The screen is built before createScene is reported, so the header finds its name.
void ScreenScene::createScene(const TableRef& event) {
    lastEvent_ = event;
    onCreate(paramsOf(event));
    post("createScene", event);
}

void ScreenScene::willEnterScene(const TableRef& event) {
    post("willEnterScene", event);
}

void ScreenScene::enterScene(const TableRef& event) {
    // Stored before the hook, as its default posts with nullptr. An override that never calls post
    // leaves the entry unreported.
    lastEvent_ = event;
    onEnter();
}

void ScreenScene::exitScene(const TableRef& event) {
    lastEvent_ = event;
    // Replaces the entry event, so a post made from onExit carries the exit event.
    onExit();
}

void ScreenScene::didExitScene(const TableRef& event) {
    post("didExitScene", event);
}

void ScreenScene::destroyScene(const TableRef& event) {
    post("destroyScene", event);
}

void ScreenScene::overlayBegan(const TableRef& event) {
    post("overlayBegan", event);
}

void ScreenScene::overlayEnded(const TableRef& event) {
    post("overlayEnded", event);
}

TableRef paramsOf(const TableRef& event) {
    // A null event, absent params and params that are not a table all end in a fresh empty table,
    // so callers can index the result without a check.
    TableRef params = event ? (*event)["params"].tableOr() : nullptr;
    return params ? params : Table::make();
}

namespace {

// The runtime's context, for the callers that are not handed it yet.
const ::Game::Context& ambient() {
    // Needs a current runtime that has a context; the result is dereferenced unchecked.
    return *::Game::Context::of(platform::Runtime::current());
}

}  // namespace

void playSound(const ::Game::Context& context, const char* name) {
    // The global of that name holds the catalogue's key for it.
    const Value key = context.constant(name);
    // Without such a global the name itself serves as the key. If the audio module is not loaded,
    // the call does nothing.
    if (auto audio = context.loaded<vxlibrary::VXAudio>())
        (void)audio->playSound(key.isNil() ? Value(name) : key);
}

bool callService(const ::Game::Context& context, const char* caller, const char* name, const char* operation,
                 const platform::Values& args, bool quiet) {
    // A missing module, a missing operation and a value that is not a function all lead to the
    // same false result and the same warning.
    TableRef module = context.constant(name).tableOr();
    const Value op = module ? (*module)[operation] : Value();
    platform::FunctionRef f = op.isFunction() ? op.asFunction() : nullptr;
    if (!f) {
        if (!quiet) platform::warn(caller, operation, std::string(name) + " is not loaded");
        return false;
    }
    (void)(*f)(args);
    // True means only that the operation was called; its own result is discarded.
    return true;
}

TableRef readResource(const ::Game::Context& context, const char* caller, const std::string& name) {
    auto path = context.files().pathFor(name, platform::Folder::Resource);
    auto text = path ? platform::Files::read(*path) : std::nullopt;
    if (!text) {
        platform::warn(caller, "read", "File " + name + " does not exist.");
        return nullptr;
    }
    auto decoded = platform::json::decode(*text);
    // Valid JSON is not enough, the top level must be a table: a file holding just 5 is reported
    // as not decoding.
    if (!decoded.ok() || !decoded.value.isTable()) {
        platform::warn(caller, "read", "File " + name + " does not decode.");
        return nullptr;
    }
    return decoded.value.asTable();
}

void playSound(const char* name) {
    playSound(ambient(), name);
}
bool callService(const char* caller, const char* name, const char* operation, const platform::Values& args,
                 bool quiet) {
    return callService(ambient(), caller, name, operation, args, quiet);
}
TableRef readResource(const char* caller, const std::string& name) {
    return readResource(ambient(), caller, name);
}

}  // namespace Screens
