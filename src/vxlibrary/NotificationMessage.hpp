#pragma once

// A notification's typed payload: one value of Data inside a platform::Object, posted as the last
// argument and read back with messageData, which gives nothing for any other payload (a bare number
// where a message belongs, another notification's message, no argument). The name tells messages of
// the same Data apart, so two notifications that carry a number never read each other's.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

// A string literal as a template argument.
template <std::size_t N>
struct MessageName {
    constexpr MessageName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N] = {};
};

template <MessageName Name, class Data>
class NotificationMessage : public platform::Object {
  public:
    using DataType = Data;
    explicit NotificationMessage(Data data) : data_(std::move(data)) {}
    std::string typeName() const override { return Name.text; }
    const Data& data() const { return data_; }

  private:
    Data data_;
};

template <class Message>
platform::Value makeMessage(typename Message::DataType data) {
    return platform::Value(std::make_shared<Message>(std::move(data)));
}

// The data of a handler's arguments, whose last is the message.
template <class Message>
std::optional<typename Message::DataType> messageData(const platform::Values& args) {
    auto message = args.empty() ? nullptr : args.back().asObjectOf<Message>();
    if (!message) return std::nullopt;
    return message->data();
}

}  // namespace vxlibrary
