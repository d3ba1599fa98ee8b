#pragma once

// Native plug-ins for the wrapper tests: each operation of a plug-in records its call as a line
// ("init(app, b1, nil)", "registerAdsLoadedCallback(fn)") and answers what the test set for it; a
// registered function can be called back as the shell would (report("registerAdsLoadedCallback",
// {true, "banner"})). install() puts the plug-ins into the runtime's services.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/Value.hpp"
#include "support/FakeServices.hpp"

namespace test {

class RecordingPlugin {
  public:
    explicit RecordingPlugin(std::string name) : name_(std::move(name)), module_(platform::Table::make()) {}
    const std::string& name() const { return name_; }
    const platform::TableRef& module() const { return module_; }

    // Adds operations that record their calls (a plug-in has only the operations given).
    void offer(const std::vector<std::string>& operations) {
        for (const auto& op : operations) {
            std::weak_ptr<State> weak = state_;
            module_->set(op, platform::Value(platform::makeFunction([weak, op](const platform::Values& args) {
                             auto state = weak.lock();
                             if (!state) return platform::Values{};
                             state->calls.push_back(op + "(" + describe(args) + ")");
                             state->lastArgs[op] = args;
                             auto answer = state->answers.find(op);
                             return answer == state->answers.end() ? platform::Values{} : answer->second;
                         })));
        }
    }
    void answer(const std::string& op, platform::Values values) { state_->answers[op] = std::move(values); }

    const std::vector<std::string>& calls() const { return state_->calls; }
    void clear() { state_->calls.clear(); }
    // The arguments of the last call of op (empty when none came).
    platform::Values args(const std::string& op) const {
        auto found = state_->lastArgs.find(op);
        return found == state_->lastArgs.end() ? platform::Values{} : found->second;
    }
    // Calls the function last registered through op (its first argument); false when none was.
    bool report(const std::string& op, const platform::Values& values = {}) const {
        platform::Values given = args(op);
        if (given.empty() || !given[0].isFunction()) return false;
        (void)(*given[0].asFunction())(values);
        return true;
    }

    static std::string describe(const platform::Values& args) {
        std::string out;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i > 0) out += ", ";
            const platform::Value& v = args[i];
            out += v.isFunction() ? std::string("fn") : v.toString();
        }
        return out;
    }

  private:
    struct State {
        std::vector<std::string> calls;
        std::map<std::string, platform::Values> lastArgs;
        std::map<std::string, platform::Values> answers;
    };
    std::string name_;
    platform::TableRef module_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Installs a registry holding the given plug-ins (none: every look-up misses) and returns it.
inline FakeNativePlugins& installPlugins(const std::vector<const RecordingPlugin*>& plugins) {
    auto registry = std::make_unique<FakeNativePlugins>();
    for (const auto* p : plugins) registry->modules.emplace_back(p->name(), p->module());
    auto& kept = *registry;
    platform::Runtime::current().services().setPlugins(std::move(registry));
    return kept;
}

}  // namespace test
