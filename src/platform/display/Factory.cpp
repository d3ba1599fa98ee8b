/*
 * Keeps a table from names to functions that make display objects; the constructor fills in the
 * first four. Each function gets a list of values and reads it by position. add puts more entries
 * in the same table, and call looks a name up there and runs what it finds, raising an error when
 * there is nothing.
 */
#include "platform/display/Factory.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"

namespace platform::display {

namespace {

// A position past the end of the list gives the fallback, so newRect called with (10, 20) gets 10,
// 20, 0, 0.
double number(const Values& a, std::size_t i, double fallback) {
    return i < a.size() ? a[i].numberOr(fallback) : fallback;
}

}  // namespace

Factory::Factory() {
    add("newGroup", makeFunction([](const Values&) { return Value(Group::create()); }));
    add("newRect", makeFunction([](const Values& a) {
            return Value(Rect::create(number(a, 0, 0), number(a, 1, 0), number(a, 2, 0), number(a, 3, 0)));
        }));
    add("newText", makeFunction([](const Values& a) {
            return Value(Text::create(a.empty() ? "" : a[0].toString(),
                                      a.size() > 1 ? a[1].stringOr("") : std::string(), number(a, 2, 14)));
        }));
    add("newImage", makeFunction([](const Values& a) -> Value {
            if (a.empty() || !a[0].isString()) raise("display", "newImage", "expected a resource path");
            auto& rt = Runtime::current();
            auto file = rt.files().pathFor(a[0].asString(), Folder::Resource);
            if (!file) raise("display", "newImage", "unsafe file name \"" + a[0].asString() + "\"");
            auto picked = ImageSheet::pictureFor(*file, rt.contentArea().scale());
            // A size counts only when both numbers are there: with (path, 50) the list holds two
            // values and the 50 is ignored.
            auto image = a.size() >= 3 ? Image::create(picked, number(a, 1, 0), number(a, 2, 0))
                                       : Image::create(picked);
            return image ? Value(image) : Value();
        }));
}

// A null operation is ignored and leaves the name's earlier entry in place, so the table holds no
// null entry.
void Factory::add(const std::string& name, FunctionRef operation) {
    if (operation) operations_[name] = std::move(operation);
}

FunctionRef Factory::operation(std::string_view name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : it->second;
}

Values Factory::call(std::string_view name, const Values& arguments) const {
    auto op = operation(name);
    if (!op) raise("display", name, "no such factory");
    return (*op)(arguments);
}

// The map is ordered, so the names come out sorted, not in the order they were added.
std::vector<std::string> Factory::names() const {
    std::vector<std::string> out;
    for (const auto& [name, op] : operations_) out.push_back(name);
    return out;
}

}  // namespace platform::display
