#pragma once

// What the desktop web view makes of an HTML page: its first image (with the link around it) and
// its text as a run of blocks, each plain text or a link. Scripts, styles and the head are
// skipped; nothing of the page runs. Pages come from outside: the reader never fails, it makes
// what it can of broken markup.

#include <string>
#include <string_view>
#include <vector>

namespace platform::popups::web {

struct Block {
    std::string text;  // whitespace collapsed, entities decoded
    std::string href;  // as written in the page; empty for plain text
};

struct Page {
    std::string imageSource;  // the first <img src>, as written; empty without one
    std::string imageHref;    // the link around that image, or empty
    std::vector<Block> blocks;
};

Page readPage(std::string_view html);

// The address a link or image source of a page at base leads to: an address with a scheme stays as
// it is, a relative one is taken from base's scheme, host, path or query. Empty for a reference
// that leads nowhere to load: empty, a fragment of the same page, or a script ("javascript:").
std::string resolve(std::string_view base, std::string_view reference);

// The address without its query and fragment.
std::string withoutQuery(std::string_view address);

}  // namespace platform::popups::web
