#pragma once

// Helpers shared by the VXStyle implementation files; only src/vxlibrary/VXStyle*.cpp include it.

#include <cmath>
#include <string>
#include <string_view>

#include "platform/LibraryError.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary::style_detail {

using platform::Table;
using platform::TableRef;
using platform::Value;

inline constexpr const char* kModule = "VXStyle";

inline std::string s(const Value& v) {
    return VXUtil::injectiveToString(v);
}

[[noreturn]] inline void fail(std::string_view caller, const std::string& complaint) {
    platform::raise(kModule, caller, complaint);
}

// The params record completed in place with the defaults (an absent record becomes a new one).
inline TableRef merged(TableRef params, const TableRef& defaults) {
    return VXTable::insertDefaultKeys(params ? std::move(params) : Table::make(), defaults);
}

// A copy of the record's top level; sub-records stay shared.
inline TableRef copyTop(const TableRef& t) {
    auto out = Table::make();
    if (t) t->forEach([&](const Value& k, const Value& v) { out->set(k, v); });
    return out;
}

inline Value valueOr(const Value& v, const Value& fallback) {
    return v.isNil() ? fallback : v;
}

// The size the object takes in its parent, whatever its own scale's sign.
inline double shownWidth(const platform::display::DisplayObject& o) {
    return std::abs(o.width() * o.xScale());
}
inline double shownHeight(const platform::display::DisplayObject& o) {
    return std::abs(o.height() * o.yScale());
}

inline void applyReferencePoint(platform::display::DisplayObject& o, const Value& name) {
    if (auto p = platform::widget::referencePointOf(name)) o.setReferencePoint(*p);
}

}  // namespace vxlibrary::style_detail
