/*
 * Writes the model as an SVG picture. A plane model is drawn flat: elements filled by material
 * colour, then shells, springs, boundary faces and clamped nodes in separate groups. Any other
 * model is drawn as an isometric view of its outer faces, back to front, each shaded by how
 * squarely it faces the viewer. fit_view scales the projected node extent into the drawing area
 * and returns the picture size; every drawing step then maps points through that same view, and
 * the legend is written last, to its right. One colour table indexed by material serves both the
 * fills and the legend, so the two agree.
 */
#include "prepconv/check/check_svg.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "prepconv/check/check_geometry.h"
#include "prepconv/mesh/face_tables.h"

namespace {

// Drawing area in pixels; the legend stands to the right of it.
constexpr double DRAWING = 640;
constexpr double MARGIN = 20;
constexpr double LEGEND_WIDTH = 240;

// Ten colours, reused in a cycle.
const char *const palette[] = {"#4e79a7", "#f28e2b", "#e15759", "#59a14f", "#edc948",
                               "#b07aa1", "#ff9da7", "#9c755f", "#76b7b2", "#bab0ac"};
const char fluid_colour[] = "#a6cee3";
// Magnetic regions (air around a coil) stay pale behind the structure.
const char magnetic_colour[] = "#e6e1d3";

// A negative or out-of-range material index is not fluid.
bool is_fluid(const problem &p, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < p.materials.size() &&
           is_fluid_material_type(p.materials[static_cast<std::size_t>(index)]->type);
}

// Colour of each material: fluids light blue, the others from the palette
// in table order.
std::vector<std::string> material_colours(const problem &p) {
    // Only materials that are neither fluid nor magnetic advance the palette, so fluids use up no
    // entries. The eleventh such material gets the first colour again.
    std::vector<std::string> colours;
    std::size_t next = 0;
    for (std::size_t i = 0; i < p.materials.size(); ++i) {
        if (is_fluid(p, static_cast<int>(i))) colours.emplace_back(fluid_colour);
        else if (p.materials[i]->type == MAGNETIC) colours.emplace_back(magnetic_colour);
        else colours.emplace_back(palette[next++ % (sizeof palette / sizeof palette[0])]);
    }
    return colours;
}

std::string colour_of(const std::vector<std::string> &colours, int material) {
    // Elements with no valid material are drawn grey.
    if (material < 0 || static_cast<std::size_t>(material) >= colours.size()) return "#cccccc";
    return colours[static_cast<std::size_t>(material)];
}

// A colour darkened (factor < 1) for shading.
std::string shaded(const std::string &hex, double factor) {
    // Input that is not "#rrggbb" comes back unchanged. Example: "#4e79a7" with factor 0.5 gives
    // 78→39, 121→60.5→61 and 167→83.5→84, so "#273d54". The clamp caps factors above 1 at 255.
    unsigned r = 0, g = 0, b = 0;
    if (std::sscanf(hex.c_str(), "#%02x%02x%02x", &r, &g, &b) != 3) return hex;
    // Seven characters plus the terminator.
    char text[8];
    const auto scale = [&](unsigned c) { return static_cast<unsigned>(std::lround(std::clamp(c * factor, 0.0, 255.0))); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", scale(r), scale(g), scale(b));
    return text;
}

// Screen coordinates of model points: a linear map chosen to fit the
// drawing area.
struct view {
    double factor = 1, offset_x = 0, offset_y = 0;
    bool isometric = false;

    // Screen position before fitting (y upwards).
    static std::pair<double, double> project(const point3 &q, bool iso) {
        if (!iso) return {q.x, q.y};
        const double c = std::cos(PI / 6), s = std::sin(PI / 6);
        return {(q.y - q.x) * c, q.z - (q.x + q.y) * s};
    }
    std::pair<double, double> operator()(const point3 &q) const {
        const auto [u, v] = project(q, isometric);
        // Screen y grows downward, so v is measured down from offset_y, the highest v.
        return {MARGIN + (u - offset_x) * factor, MARGIN + (offset_y - v) * factor};
    }
};

// One factor for both axes keeps the aspect ratio, and the larger extent fills the 640 pixels.
// Example: extents of 2 in u and 1 in v give a factor of 320, so the drawing is 640 by 320 plus
// margins. Width adds the legend, and height never falls below 260. A model with no nodes gives
// factor 1 and an extent of zero.
view fit_view(const problem &p, bool isometric, double &width, double &height) {
    view w;
    w.isometric = isometric;
    double low_u = 0, high_u = 0, low_v = 0, high_v = 0;
    bool first = true;
    for (const auto &n : p.nodes) {
        const auto [u, v] = view::project({n->x, n->y, n->z}, isometric);
        if (first || u < low_u) low_u = u;
        if (first || u > high_u) high_u = u;
        if (first || v < low_v) low_v = v;
        if (first || v > high_v) high_v = v;
        first = false;
    }
    const double extent = std::max(high_u - low_u, high_v - low_v);
    w.factor = extent > 0 ? DRAWING / extent : 1;
    w.offset_x = low_u;
    w.offset_y = high_v;
    height = std::max(2 * MARGIN + (high_v - low_v) * w.factor, 260.0);
    width = 2 * MARGIN + (high_u - low_u) * w.factor + LEGEND_WIDTH;
    return w;
}

point3 position_of(const problem &p, int number) {
    // Node numbers are 1-based; an out-of-range number gives a default-constructed point.
    if (number < 1 || static_cast<std::size_t>(number) > p.nodes.size()) return {};
    const node &n = *p.nodes[static_cast<std::size_t>(number - 1)];
    return {n.x, n.y, n.z};
}

// The first point starts the path with "M"; each later point appends " L". Coordinates use two
// decimals.
void move_or_line(std::string &d, const view &w, const point3 &q, bool first) {
    const auto [x, y] = w(q);
    char text[64];
    std::snprintf(text, sizeof text, "%s%.2f %.2f", first ? "M" : " L", x, y);
    d += text;
}

// Outline of a plane element or face: corner, edge middle, next corner, ...
std::string outline(const problem &p, const view &w, const std::vector<int> &numbers, const element_shape &s) {
    std::string d;
    bool first = true;
    for (const element_edge &e : s.edges) {
        move_or_line(d, w, position_of(p, numbers[static_cast<std::size_t>(e.a)]), first);
        first = false;
        if (e.middle >= 0) move_or_line(d, w, position_of(p, numbers[static_cast<std::size_t>(e.middle)]), false);
    }
    return d + " Z";
}

// A three-node edge (two ends, then the middle) as a path.
std::string edge_path(const problem &p, const view &w, int a, int b, int middle) {
    std::string d;
    move_or_line(d, w, position_of(p, a), true);
    // A middle number of 0 or below gives a straight segment; springs pass 0.
    if (middle > 0) move_or_line(d, w, position_of(p, middle), false);
    move_or_line(d, w, position_of(p, b), false);
    return d;
}

// Node numbers of a face of a surface kind: ends, then middle (3 nodes),
// as the face records hold them.
std::string face_path(const problem &p, const view &w, int type, const std::vector<int> &nodes) {
    // SURFACE_3_NODES is drawn as a line. Every other type is outlined with the SHEL08 shape,
    // unless it is SURFACE_6_NODES, which uses SHEL06. A face with too few nodes gives an empty
    // path.
    if (type == SURFACE_3_NODES && nodes.size() >= 3) return edge_path(p, w, nodes[0], nodes[1], nodes[2]);
    const element_shape *s = shape_of_kind(type == SURFACE_6_NODES ? SHEL06 : SHEL08);
    if (!s || nodes.size() < static_cast<std::size_t>(s->nodes)) return {};
    return outline(p, w, std::vector<int>(nodes.begin(), nodes.begin() + s->nodes), *s);
}

// Lists only materials used by some element, in table order, 22 pixels apart.
void legend(std::FILE *out, const problem &p, const std::vector<std::string> &colours, bool plane, double legend_x) {
    const double x = legend_x;
    double y = MARGIN + 10;
    std::fputs("<g id=\"legend\" font-family=\"sans-serif\" font-size=\"13\">\n", out);
    std::vector<char> used(p.materials.size(), 0);
    for (const auto &e : p.elements)
        if (e && e->material >= 0 && static_cast<std::size_t>(e->material) < used.size())
            used[static_cast<std::size_t>(e->material)] = 1;
    for (std::size_t i = 0; i < p.materials.size(); ++i) {
        if (!used[i]) continue;
        std::fprintf(out,
                     "<rect x=\"%.2f\" y=\"%.2f\" width=\"14\" height=\"14\" fill=\"%s\" stroke=\"#333333\"/>"
                     "<text class=\"material\" x=\"%.2f\" y=\"%.2f\">%s</text>\n",
                     x, y, colours[i].c_str(), x + 22, y + 12, xml_escape(p.materials[i]->name).c_str());
        y += 22;
    }
    // The boundary, spring and fixed-node marks appear only for plane models, since the isometric
    // drawing shows none of these.
    if (plane) {
        const struct {
            bool present;
            const char *style;
            const char *label;
        } marks[] = {
            {!p.radiating_elements.empty(), "stroke=\"#1f4e9c\" stroke-width=\"3\" stroke-dasharray=\"6 3\"",
             "radiating boundary"},
            {!p.pressure_elements.empty(), "stroke=\"#d62728\" stroke-width=\"3\"", "pressure face"},
            {!p.bem_elements.empty(), "stroke=\"#7b3294\" stroke-width=\"3\" stroke-dasharray=\"2 3\"",
             "boundary-element face"},
        };
        for (const auto &m : marks) {
            if (!m.present) continue;
            std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" %s/>"
                         "<text x=\"%.2f\" y=\"%.2f\">%s</text>\n",
                         x, y + 7, x + 14, y + 7, m.style, x + 22, y + 12, m.label);
            y += 22;
        }
        // The test for a fixed node matches draw_plane. Both rely on DISPLACEMENT_X to
        // DISPLACEMENT_Z forming one run of values.
        bool springs = false, fixed = false;
        for (const auto &e : p.elements) springs = springs || (e && e->type == SPRI02);
        for (const auto &c : p.conditions)
            fixed = fixed || (c->kind >= DISPLACEMENT_X && c->kind <= DISPLACEMENT_Z && c->mode == MODE_CLAMPED);
        if (springs) {
            std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#000000\" "
                         "stroke-width=\"2\" stroke-dasharray=\"2 2\"/><text x=\"%.2f\" y=\"%.2f\">spring</text>\n",
                         x, y + 7, x + 14, y + 7, x + 22, y + 12);
            y += 22;
        }
        // The fixed-node entry comes last, so y is not advanced after it.
        if (fixed)
            std::fprintf(out, "<path d=\"M%.2f %.2f l-5 9 h10 Z\" fill=\"#2ca02c\"/>"
                         "<text x=\"%.2f\" y=\"%.2f\">fixed node</text>\n",
                         x + 7, y + 2, x + 22, y + 12);
    }
    std::fputs("</g>\n", out);
}

// Groups are written in order, so each later group paints over the earlier ones: elements,
// springs, radiating, pressure and boundary-element faces, then fixed nodes.
void draw_plane(std::FILE *out, const problem &p, const view &w, const std::vector<std::string> &colours) {
    std::fputs("<g id=\"elements\" stroke=\"#333333\" stroke-width=\"0.4\" stroke-linejoin=\"round\">\n", out);
    for (const auto &e : p.elements) {
        if (!e) continue;
        const element_shape *s = shape_of_kind(e->type);
        if (!s || e->nodes.size() < static_cast<std::size_t>(s->nodes)) continue;
        const std::string name = e->material >= 0 && static_cast<std::size_t>(e->material) < p.materials.size()
                                     ? xml_escape(p.materials[static_cast<std::size_t>(e->material)]->name)
                                     : std::string();
        // Two-dimensional shapes are filled. One-dimensional ones (shells) are stroked through
        // nodes 0, 1 and 2 as ends and middle. Any other shape is left to the later groups or not
        // drawn at all.
        if (s->parametric == 2)
            std::fprintf(out, "<path class=\"element\" data-material=\"%s\" fill=\"%s\" d=\"%s\"/>\n", name.c_str(),
                         colour_of(colours, e->material).c_str(), outline(p, w, e->nodes, *s).c_str());
        else if (s->parametric == 1)
            std::fprintf(out, "<path class=\"shell\" data-material=\"%s\" fill=\"none\" stroke=\"%s\" "
                         "stroke-width=\"3\" d=\"%s\"/>\n",
                         name.c_str(), colour_of(colours, e->material).c_str(),
                         edge_path(p, w, e->nodes[0], e->nodes[1], e->nodes[2]).c_str());
    }
    std::fputs("</g>\n<g id=\"springs\" stroke=\"#000000\" stroke-width=\"2\" stroke-dasharray=\"2 2\">\n", out);
    for (const auto &e : p.elements)
        if (e && e->type == SPRI02 && e->nodes.size() >= 2)
            std::fprintf(out, "<path class=\"spring\" d=\"%s\"/>\n", edge_path(p, w, e->nodes[0], e->nodes[1], 0).c_str());
    std::fputs("</g>\n<g id=\"radiating\" fill=\"none\" stroke=\"#1f4e9c\" stroke-width=\"3\" "
               "stroke-dasharray=\"6 3\">\n", out);
    for (const auto &r : p.radiating_elements)
        std::fprintf(out, "<path class=\"radiating\" d=\"%s\"/>\n", face_path(p, w, r->type, r->nodes).c_str());
    std::fputs("</g>\n<g id=\"pressure\" fill=\"none\" stroke=\"#d62728\" stroke-width=\"3\">\n", out);
    for (const auto &r : p.pressure_elements)
        std::fprintf(out, "<path class=\"pressure\" d=\"%s\"/>\n", face_path(p, w, r->type, r->nodes).c_str());
    std::fputs("</g>\n<g id=\"boundary-elements\" fill=\"none\" stroke=\"#7b3294\" stroke-width=\"3\" "
               "stroke-dasharray=\"2 3\">\n", out);
    for (const auto &r : p.bem_elements)
        std::fprintf(out, "<path class=\"bem\" d=\"%s\"/>\n", face_path(p, w, r->type, r->nodes).c_str());
    std::fputs("</g>\n<g id=\"fixed\" fill=\"#2ca02c\">\n", out);
    // The set draws a node clamped in several directions only once. c->node is 0-based, which is
    // why index + 1 is passed on.
    std::set<int> fixed;
    for (const auto &c : p.conditions)
        if (c->kind >= DISPLACEMENT_X && c->kind <= DISPLACEMENT_Z && c->mode == MODE_CLAMPED) fixed.insert(c->node);
    for (int index : fixed) {
        const auto [x, y] = w(position_of(p, index + 1));
        std::fprintf(out, "<path class=\"fixed\" d=\"M%.2f %.2f l-4 7 h8 Z\"/>\n", x, y);
    }
    std::fputs("</g>\n", out);
}

// size is the face's node count: 8 means four corners, and anything else means three. depth and
// light are filled in only for outer faces.
struct painted_face {
    double depth;
    double light;
    int material;
    bool fluid;
    std::vector<int> nodes;   // corners then middles, as a face of a solid
    int size;
};

// Outer faces of the structure and of the fluid, each taken on its own so
// that a fluid around the structure does not hide it.
std::vector<painted_face> outer_faces(const problem &p) {
    // Faces are keyed by their sorted corner numbers and counted separately for structure and
    // fluid. A structure face touching fluid therefore stays outer on the structure side.
    std::map<std::vector<int>, std::pair<int, painted_face>> faces[2];
    for (const auto &e : p.elements) {
        if (!e || e->nodes.size() < static_cast<std::size_t>(give_the_number_of_nodes_of_an_element(p, e->type)))
            continue;
        const bool fluid = is_fluid(p, e->material);
        for (const face &f : forward_faces(e->type)) {
            // SHEL03 elements contribute no faces.
            if (e->type == SHEL03) continue;
            painted_face pf{0, 0, e->material, fluid, nodes_of_face(*e, f), f.size};
            const int corners = f.size == 8 ? 4 : 3;
            std::vector<int> key(pf.nodes.begin(), pf.nodes.begin() + corners);
            std::sort(key.begin(), key.end());
            auto &entry = faces[fluid ? 1 : 0][key];
            ++entry.first;
            entry.second = std::move(pf);
        }
    }
    std::vector<painted_face> outer;
    const point3 towards_viewer = (1 / std::sqrt(3.0)) * point3{1, 1, 1};
    for (auto &side : faces)
        for (auto &[key, entry] : side) {
            // A face shared by two or more elements of the same side is inner and is dropped.
            if (entry.first != 1) continue;
            painted_face &f = entry.second;
            const int corners = f.size == 8 ? 4 : 3;
            point3 centre;
            for (int k = 0; k < corners; ++k) centre = centre + position_of(p, f.nodes[static_cast<std::size_t>(k)]);
            centre = (1.0 / corners) * centre;
            const point3 a = position_of(p, f.nodes[0]), b = position_of(p, f.nodes[1]),
                         c = position_of(p, f.nodes[static_cast<std::size_t>(corners - 1)]);
            const point3 normal = cross(b - a, c - a);
            const double n = length(normal);
            // depth is the centre's component along the viewing direction, so a larger value is
            // nearer the viewer. The ascending sort draws far faces first, with near ones on top.
            f.depth = dot(centre, towards_viewer);
            // light is |cos| of the angle between the face normal and the viewing direction. A
            // degenerate face counts as fully lit.
            f.light = n > 0 ? std::fabs(dot(normal, towards_viewer)) / n : 1;
            outer.push_back(std::move(f));
        }
    std::stable_sort(outer.begin(), outer.end(),
                     [](const painted_face &a, const painted_face &b) { return a.depth < b.depth; });
    return outer;
}

void draw_isometric(std::FILE *out, const problem &p, const view &w, const std::vector<std::string> &colours) {
    std::fputs("<g id=\"faces\" stroke=\"#333333\" stroke-width=\"0.3\" stroke-linejoin=\"round\">\n", out);
    for (const painted_face &f : outer_faces(p)) {
        // A face's corners in order with the middles between them.
        const int corners = f.size == 8 ? 4 : 3;
        std::string d;
        // Corner k is followed by node k + corners, the middle of the edge to the next corner. The
        // path therefore needs six- or eight-node faces.
        for (int k = 0; k < corners; ++k) {
            move_or_line(d, w, position_of(p, f.nodes[static_cast<std::size_t>(k)]), k == 0);
            move_or_line(d, w, position_of(p, f.nodes[static_cast<std::size_t>(k + corners)]), false);
        }
        const std::string name = f.material >= 0 && static_cast<std::size_t>(f.material) < p.materials.size()
                                     ? xml_escape(p.materials[static_cast<std::size_t>(f.material)]->name)
                                     : std::string();
        // The fill keeps 55% of the colour when a face is seen edge-on and 100% when it faces the
        // viewer squarely. Fluid faces are translucent so the structure inside shows through.
        std::fprintf(out, "<path class=\"face\" data-material=\"%s\" fill=\"%s\"%s d=\"%s Z\"/>\n", name.c_str(),
                     shaded(colour_of(colours, f.material), 0.55 + 0.45 * f.light).c_str(),
                     f.fluid ? " fill-opacity=\"0.25\" stroke-opacity=\"0.3\"" : "", d.c_str());
    }
    std::fputs("</g>\n", out);
}

}  // namespace

std::string xml_escape(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Bytes that are not printable ASCII do not make valid UTF-8 on
            // their own: shown as '?'.
            out += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) ? '?' : c;
        }
    }
    return out;
}

void write_model_svg(std::FILE *out, const problem &p) {
    // Only ndime 2 counts as plane; every other value is drawn isometric.
    const bool plane = p.ndime == 2;
    double width = 0, height = 0;
    const view w = fit_view(p, !plane, width, height);
    const std::vector<std::string> colours = material_colours(p);
    // %% writes a literal percent sign.
    std::fprintf(out,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                 "viewBox=\"0 0 %.0f %.0f\">\n<title>Model%s</title>\n"
                 "<rect width=\"100%%\" height=\"100%%\" fill=\"#ffffff\"/>\n",
                 width, height, width, height, plane ? "" : " (isometric view)");
    if (plane) draw_plane(out, p, w, colours);
    else draw_isometric(out, p, w, colours);
    // width is 2 * MARGIN + drawing + LEGEND_WIDTH, so the legend starts 10 pixels past the
    // drawing's right margin.
    legend(out, p, colours, plane, width - LEGEND_WIDTH + 10);
    std::fputs("</svg>\n", out);
}
