#pragma once

// The platform's display-object factory: operations by name that make display objects, called with
// a list of values. The platform's own are `newGroup` (), `newRect` (left, top, width, height),
// `newText` (text, font, size) and `newImage` (resource path[, width, height]); libraries add
// theirs with add, after which callers reach them as the platform's. One per stage.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.hpp"

namespace platform::display {

class Factory : public Object {
  public:
    Factory();
    std::string typeName() const override { return "display"; }

    // Adds the operation under name, or replaces the one there.
    void add(const std::string& name, FunctionRef operation);
    bool has(std::string_view name) const { return operations_.count(name) != 0; }
    // Null for a name without an operation.
    FunctionRef operation(std::string_view name) const;
    // Raises "ERROR : display : NAME - no such factory" for a name without an operation.
    Values call(std::string_view name, const Values& arguments) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, FunctionRef, std::less<>> operations_;
};

}  // namespace platform::display
