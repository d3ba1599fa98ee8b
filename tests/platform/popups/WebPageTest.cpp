/*
 * Feeds small HTML strings to readPage() and checks the blocks, image and link it picks out, then
 * checks how resolve() turns a reference into a full address. blocksOf() flattens a page into one
 * string, so a single comparison covers the order, text and link of its blocks. Neither function
 * needs a running platform here, so the tests use no fixture and share no state.
 */
#include "platform/popups/WebPage.hpp"

#include <gtest/gtest.h>

using namespace platform::popups::web;

namespace {

// Writes a block as [text], or as [href text] when it has a link, so a lost link or a wrongly
// split block changes the string.
std::string blocksOf(const Page& page) {
    std::string out;
    for (const auto& b : page.blocks) out += (b.href.empty() ? "[" : "[" + b.href + " ") + b.text + "]";
    return out;
}

}  // namespace

TEST(WebPageTest, TextAndLinksComeAsBlocksWithoutWhatIsNotShown) {
    const Page page = readPage(R"html(<!DOCTYPE html><html><head><title>Hidden title</title>
        <style>p { color: red }</style><script>document.write("<a href='x'>no</a>")</script></head>
        <body><!-- <a href="c">comment</a> --><h1>Our  games</h1>
        <p>Tom &amp; Ann&#39;s <b>best</b>&#x21;<br>Two</p>
        <a href="https://store.example/app?id=a.b">Get <i>Zuu</i> Hop</a><A HREF='/local' >Local</a>
        <a href="javascript:alert(1)">x</a><p>5 < 6 &bogus; end</p></body></html>)html");
    // Runs of spaces shrink to one, entities are decoded and <br> splits a block. The unknown
    // &bogus; and the lone < stay as typed. The javascript: link is kept here; it is resolve()
    // that turns such a reference into an empty string.
    EXPECT_EQ(blocksOf(page),
              "[Our games][Tom & Ann's best!][Two][https://store.example/app?id=a.b Get Zuu Hop]"
              "[/local Local][javascript:alert(1) x][5 < 6 &bogus; end]");
    EXPECT_EQ(page.imageSource, "");
}

TEST(WebPageTest, TheFirstImageAndTheLinkAroundItAreKept) {
    const Page page = readPage(R"(<p>Ad</p><a href="http://ads.example/go"><img alt="Zuu" src=" /b.png "></a>
        <img src="second.png">)");
    EXPECT_EQ(page.imageSource, "/b.png");
    EXPECT_EQ(page.imageHref, "http://ads.example/go");
    EXPECT_EQ(blocksOf(page), "[Ad][http://ads.example/go Zuu]");
    // An image outside a link gets no imageHref, even when a link follows it.
    EXPECT_EQ(readPage(R"(<img src="a.png"><a href="x">y</a>)").imageHref, "");
}

TEST(WebPageTest, BrokenMarkupGivesWhatItCan) {
    for (const char* html : {"<", "<a href=\"x", "<p>open <script>never closed", "<img src='a", "&#9999999;",
                             "<a href=x>one<a href=y>two", "\xff\xfe<p>\xc3(</p>"}) {
        const Page page = readPage(html);
        for (const auto& b : page.blocks) EXPECT_FALSE(b.text.empty()) << html;
    }
    // A second <a> ends the open one, so each text keeps its own address.
    EXPECT_EQ(blocksOf(readPage("<a href=x>one<a href=y>two")), "[x one][y two]");
    // 9999999 lies above the last Unicode code point, 1114111, so the replacement character U+FFFD
    // stands in, here as its three UTF-8 bytes.
    EXPECT_EQ(blocksOf(readPage("&#9999999;")), "[\xef\xbf\xbd]");
}

TEST(WebPageTest, ReferencesResolveAgainstThePage) {
    struct Case {
        const char* base;
        const char* reference;
        const char* expected;
    };
    // A plain name replaces what follows the last slash and drops the old query: /a/b.html?q=1
    // with c.html gives /a/c.html. An empty result means there is nowhere to go, as for a bare
    // fragment, blanks or a script.
    const Case cases[] = {
        {"http://h.example:8080/a/b.html?q=1", "c.html", "http://h.example:8080/a/c.html"},
        {"http://h.example/a/b.html", "/c?x=1", "http://h.example/c?x=1"},
        {"http://h.example/a/b.html?old", "?new", "http://h.example/a/b.html?new"},
        {"https://h.example", "c.png", "https://h.example/c.png"},
        {"https://h.example/a", "//cdn.example/i.png", "https://cdn.example/i.png"},
        {"http://h.example/a", "market://details?id=x", "market://details?id=x"},
        {"http://h.example/a", "nimbo:close", "nimbo:close"},
        {"http://h.example/a", "#top", ""},
        {"http://h.example/a", "  ", ""},
        {"http://h.example/a", "JavaScript:void(0)", ""},
        {"file:///tmp/zuu/page.html?123", "other.html", "file:///tmp/zuu/other.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
}
