#pragma once

// The checks of the product database's documents: each error names the document and the place in
// it (the entry and field, or the line and column of text that is no JSON).

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.hpp"

namespace productsdb {

inline constexpr const char* kProductsDocument = "assets/Data/Products.json";

struct BadDocument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Row {
    std::vector<std::string> columns;
    platform::Values values;
};

// The document's text as a table; throws BadDocument when it is no JSON object or array.
platform::TableRef decodeDocument(const std::string& name, std::string_view text);
// The rows of the table product; names receives the product names.
std::vector<Row> productRows(const platform::TableRef& doc, std::set<std::string>& names);
// The rows of the table items from one skins document; ids must be unique over all of them and
// every unlockProduct must name one of products.
std::vector<Row> itemRows(const std::string& docName, const platform::TableRef& doc,
                          std::set<std::string>& ids, const std::set<std::string>& products);

}  // namespace productsdb
