#pragma once

// The widget gallery's page "database": two setting toggles saved to the settings table and read
// back from it, and three alerts under limits kept in the alerts table (a total limit, no limit per
// run, time-controlled) with their counts and last times read from the table. Opens the database
// handle `db` on first use; the sample settings and alert texts come from
// assets/Data/Samples/VXLibraryDatabase.json.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryDatabase {

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGalleryDatabase
