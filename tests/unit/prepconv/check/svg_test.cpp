// The picture of the model check, parsed as XML: what is drawn for a 2D
// model and the order in which a 3D model's outer faces are painted.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "check_fixtures.h"
#include "prepconv/check/check_svg.h"

namespace {

// One parsed XML element. Its text is every run of character data found between its children,
// joined into one string, and its children are kept in document order.
struct xml_element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::vector<xml_element> children;
};

// A strict reader of the XML subset an SVG writer produces: declaration,
// nested elements, quoted attributes, the five predefined entities.  Throws
// on anything malformed.
class xml_reader {
public:
    // Owns its own copy of the text; reading starts at offset 0.
    explicit xml_reader(std::string text) : s_(std::move(text)) {}

    // Skips blanks and an optional declaration by jumping past the first "?>". It then reads
    // exactly one root element, and only whitespace may follow it; anything else throws with the
    // offset where reading stopped.
    xml_element document() {
        skip_blanks();
        if (s_.compare(i_, 5, "<?xml") == 0) i_ = s_.find("?>", i_) + 2;
        skip_blanks();
        xml_element root = element();
        skip_blanks();
        if (i_ != s_.size()) fail("text after the root element");
        return root;
    }

private:
    // Every parse error goes through here, so the message always ends with the offset where the
    // reader stopped.
    [[noreturn]] void fail(const std::string &what) {
        throw std::runtime_error(what + " at offset " + std::to_string(i_));
    }
    // The cast to unsigned char keeps std::isspace defined for bytes above 0x7F.
    void skip_blanks() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Reads a run of letters, digits, '-', ':' and '_', so "data-material" or "xmlns:xlink" is one
    // name. An empty run, such as '!' at the start of a comment, throws "name expected".
    std::string name() {
        const std::size_t start = i_;
        while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                                  s_[i_] == ':' || s_[i_] == '_'))
            ++i_;
        if (i_ == start) fail("name expected");
        return s_.substr(start, i_ - start);
    }
    // Reads up to the end character but leaves it unread, so the caller must step over it.
    // Entities are decoded on the way: "A&amp;B &lt;1&gt;" becomes "A&B <1>". A raw '<' is
    // rejected only inside attributes (end == '"'); in text it simply ends the run. Running off
    // the end of the input throws.
    std::string characters(char end) {
        std::string out;
        while (i_ < s_.size() && s_[i_] != end) {
            const char c = s_[i_];
            if (c == '<' && end == '"') fail("'<' in an attribute");
            if (c == '&') {
                // The entity runs from '&' through the next ';' and must match one of the five
                // forms exactly, so numeric references such as "&#38;" are reported as unknown.
                const std::size_t semi = s_.find(';', i_);
                const std::string entity = s_.substr(i_, semi - i_ + 1);
                static const std::map<std::string, char> known = {
                    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
                const auto found = known.find(entity);
                if (found == known.end()) fail("unknown entity " + entity);
                out += found->second;
                i_ = semi + 1;
                continue;
            }
            // Any byte of 0x80 or above throws, so the writer's output must be plain ASCII.
            if (static_cast<unsigned char>(c) >= 0x80) fail("byte outside ASCII");
            out += c;
            ++i_;
        }
        if (i_ >= s_.size()) fail("unexpected end");
        return out;
    }
    // Expects i_ on '<'. Attributes are read until "/>" (an empty element with no text or
    // children) or '>'. After that, text runs and child elements alternate until an end tag, whose
    // name must match; blanks are allowed before its '>'.
    xml_element element() {
        if (s_[i_] != '<') fail("'<' expected");
        ++i_;
        xml_element e;
        e.name = name();
        for (;;) {
            skip_blanks();
            if (s_.compare(i_, 2, "/>") == 0) {
                i_ += 2;
                return e;
            }
            if (s_[i_] == '>') {
                ++i_;
                break;
            }
            const std::string key = name();
            // '=' must follow the name directly and be followed by '"': spaces around '=' or
            // single quotes are rejected.
            if (s_[i_] != '=' || s_[i_ + 1] != '"') fail("quoted attribute expected");
            i_ += 2;
            // A repeated attribute throws instead of silently replacing the first value.
            if (e.attributes.count(key)) fail("attribute repeated");
            e.attributes[key] = characters('"');
            // Steps over the closing quote that characters() left unread.
            ++i_;
        }
        for (;;) {
            e.text += characters('<');
            if (s_.compare(i_, 2, "</") == 0) {
                i_ += 2;
                if (name() != e.name) fail("end tag of another element");
                skip_blanks();
                if (s_[i_] != '>') fail("'>' expected");
                ++i_;
                return e;
            }
            // Anything after a text run that is not "</" must be a child element; recursion depth
            // follows the nesting depth.
            e.children.push_back(element());
        }
    }

    // The whole input; i_ is the read offset into it and only ever moves forward.
    std::string s_;
    std::size_t i_ = 0;
};

// Walks depth first in preorder, so out lists matches in document order, which is the paint order
// the tests check. An empty cls matches any class or none; a non-empty one must equal the whole
// class attribute.
void collect(const xml_element &e, const std::string &name, const std::string &cls,
             std::vector<const xml_element *> &out) {
    if (e.name == name && (cls.empty() || (e.attributes.count("class") && e.attributes.at("class") == cls)))
        out.push_back(&e);
    for (const auto &c : e.children) collect(c, name, cls, out);
}

// The returned pointers point into root and are valid only while root lives.
std::vector<const xml_element *> all(const xml_element &root, const std::string &name, const std::string &cls = "") {
    std::vector<const xml_element *> out;
    collect(root, name, cls, out);
    return out;
}

// Writes the SVG to an anonymous temporary file, rewinds it, reads it back byte by byte and parses
// it. Malformed output therefore throws and fails the calling test.
xml_element picture_of(const problem &p) {
    std::FILE *f = std::tmpfile();
    write_model_svg(f, p);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return xml_reader(text).document();
}

TEST(CheckSvg, PlaneModelWithItsMarks) {
    auto p = new_problem();
    p->ndime = 2;
    // The '&' and '<' in this name force the writer to escape them; the reader decodes them back,
    // so the checks below compare the raw name.
    add_material(*p, "A&B <1>", ELASTIC, 7800);
    add_material(*p, "WATER", FLUID, 1000);
    // This material has no element, and the legend below lists only the two materials in use.
    add_material(*p, "UNUSED", ELASTIC, 7800);
    add_element(*p, QUAD08, 0, straight_element(QUAD08, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    add_element(*p, TRIA06, 1, straight_element(TRIA06, {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}}));
    // The spring is built but never pushed into p, so it contributes no path.
    auto spring = new_element(SPRI02);
    spring->nodes = {1, 2};
    spring->material = 0;
    auto radiating = new_radiating_element(SURFACE_3_NODES);
    radiating->nodes = {10, 11, 13};
    p->radiating_elements.push_back(std::move(radiating));
    auto pressure = new_pressure_element(SURFACE_3_NODES);
    pressure->nodes = {1, 2, 5, 0, 0, 0};
    p->pressure_elements.push_back(std::move(pressure));
    // Traced: at size 0, node 0 gets X; at size 1, node 3 gets X; at size 2, node 3 gets Y. Only
    // two distinct nodes are clamped.
    for (int node : {0, 3, 3}) {   // node 4 twice (X and Y): one mark
        auto c = new_condition();
        c->kind = node == 3 && p->conditions.size() == 2 ? DISPLACEMENT_Y : DISPLACEMENT_X;
        c->mode = MODE_CLAMPED;
        c->node = node;
        p->conditions.push_back(std::move(c));
    }
    // A forced displacement is not clamped, so the "fixed" count below stays at 2.
    auto forced = new_condition();
    forced->kind = DISPLACEMENT_X;
    forced->mode = MODE_FORCED;
    forced->node = 6;
    p->conditions.push_back(std::move(forced));

    const xml_element svg = picture_of(*p);
    EXPECT_EQ(svg.name, "svg");
    EXPECT_EQ(svg.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
    // Paths come back in add order: the QUAD08 first, then the TRIA06.
    const auto elements = all(svg, "path", "element");
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->attributes.at("data-material"), "A&B <1>");
    EXPECT_EQ(elements[1]->attributes.at("data-material"), "WATER");
    EXPECT_NE(elements[0]->attributes.at("fill"), elements[1]->attributes.at("fill"));
    // A QUAD08 is outlined through its 8 nodes, a TRIA06 through its 6.
    EXPECT_EQ(std::count(elements[0]->attributes.at("d").begin(), elements[0]->attributes.at("d").end(), 'L'), 7);
    // A path through n points has one 'M' and n - 1 'L', so 8 nodes give 7 and 6 give 5. This
    // assumes no other 'L' appears in d.
    EXPECT_EQ(std::count(elements[1]->attributes.at("d").begin(), elements[1]->attributes.at("d").end(), 'L'), 5);
    EXPECT_EQ(all(svg, "path", "radiating").size(), 1u);
    EXPECT_EQ(all(svg, "path", "pressure").size(), 1u);
    // One mark each for node 0 and node 3, even though node 3 has two clamped directions.
    EXPECT_EQ(all(svg, "path", "fixed").size(), 2u);
    std::vector<std::string> legend;
    // Every text element in document order: material names first, then the boundary and node
    // marks.
    for (const xml_element *t : all(svg, "text")) legend.push_back(t->text);
    EXPECT_EQ(legend, (std::vector<std::string>{"A&B <1>", "WATER", "radiating boundary", "pressure face",
                                                "fixed node"}));
}

// Two cubes, one nearer the viewer (who looks from +x +y +z): each shows
// its six outer faces, shared faces are inner, and every face of the far
// cube is painted before any face of the near one.
TEST(CheckSvg, IsometricViewPaintsOuterFacesBackToFront) {
    // The near cube is added first, so painting FAR first shows that faces are sorted by depth
    // rather than drawn in insertion order. "PAIR" is not used by any element here.
    auto p = new_problem();
    add_material(*p, "NEAR", ELASTIC, 7800);
    add_material(*p, "FAR", ELASTIC, 7800);
    add_material(*p, "PAIR", ELASTIC, 7800);
    std::vector<point3> near = box_corners(1, 1, 1);
    for (point3 &c : near) c = c + point3{5, 5, 5};
    add_element(*p, HEXA20, 0, straight_element(HEXA20, near));
    add_element(*p, HEXA20, 1, straight_element(HEXA20, box_corners(1, 1, 1)));
    const xml_element svg = picture_of(*p);
    const auto faces = all(svg, "path", "face");
    // Twelve is six faces per cube: the cubes are five units apart and share no face.
    ASSERT_EQ(faces.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(faces[i]->attributes.at("data-material"), "FAR");
    for (std::size_t i = 6; i < 12; ++i) EXPECT_EQ(faces[i]->attributes.at("data-material"), "NEAR");

    // Two bricks sharing a face (the same nodes): 10 outer faces.
    auto q = new_problem();
    add_material(*q, "PAIR", ELASTIC, 7800);
    add_element(*q, HEXA20, 0, straight_element(HEXA20, box_corners(1, 1, 1)));
    element &second = add_element(*q, HEXA20, 0, straight_element(HEXA20, box_corners(1, 1, 1)));
    const element &first = *q->elements[0];
    // The second brick stands on the first: its bottom is the first's top.
    for (int k = 0; k < 20; ++k) {
        // Element node numbers start at 1, so the index into q->nodes is the number minus 1. All
        // 20 nodes of the second brick move up by one.
        node &n = *q->nodes[static_cast<std::size_t>(second.nodes[static_cast<std::size_t>(k)] - 1)];
        n.z += 1;
    }
    // Each pair is (local node on the second brick's bottom face, local node on the first brick's
    // top face): corners 0-3 against 4-7 and mid-edge nodes 8-11 against 16-19. After the swap
    // both faces use the same eight nodes.
    const int bottom_to_top[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {8, 16}, {9, 17}, {10, 18}, {11, 19}};
    for (const auto &pair : bottom_to_top)
        second.nodes[static_cast<std::size_t>(pair[0])] = first.nodes[static_cast<std::size_t>(pair[1])];
    // Both copies of the shared face are dropped, not one: 6 + 6 - 2 = 10.
    EXPECT_EQ(all(picture_of(*q), "path", "face").size(), 10u);
}

}  // namespace
