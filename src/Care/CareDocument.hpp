#pragma once

// The controller's document (ApplicationData.json): the analytics session record, the last room and
// the care actions' counters. Read at the controller's init (the shipped default on a first start),
// written only at suspend and exit.

#include "platform/Value.hpp"

namespace Care {

inline constexpr const char* kApplicationDataFile = "ApplicationData.json";
inline constexpr const char* kApplicationDataDefault = "assets/Data/Defaults/ApplicationData.json";

class CareDocument {
  public:
    // Reads the stored document, else the shipped default, else an empty one; the action counters'
    // record is always there afterwards. An unreadable document is kept aside by the reader.
    void read();
    // Null before read.
    const platform::TableRef& data() const { return data_; }
    // The record under key, made and stored when absent (or not a record).
    platform::TableRef record(const char* key);
    // Writes the document atomically; "WARNING : Application : save - could not write ..." when it
    // cannot. Nothing before read.
    void save() const;

  private:
    platform::TableRef data_;
};

}  // namespace Care
