// Spring middle-node removal with its looked-up counts against the removal
// walked node by node, from the highest number to the lowest, on random
// models whose references include numbers outside the node table.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "prepconv/mesh/remove_nodes.h"

namespace {

struct snapshot {
    std::vector<float> node_x;
    std::vector<std::vector<int>> element_nodes, face_nodes;
    std::vector<int> conditions, loadings;   // node index of each record kept, in order
    bool operator==(const snapshot &) const = default;
};

snapshot take(const problem &p) {
    snapshot s;
    for (const auto &n : p.nodes) s.node_x.push_back(n->x);
    for (const auto &e : p.elements) s.element_nodes.push_back(e->nodes);
    for (const auto &f : p.pressure_elements) s.face_nodes.push_back(f->nodes);
    for (const auto &c : p.conditions) s.conditions.push_back(c->node);
    for (const auto &l : p.loadings) s.loadings.push_back(l->node);
    return s;
}

// One removed number r at a time, highest first: the node goes, every
// reference n >= r (unsigned) takes one off, every condition or load on it
// is dropped and those behind it take one off.
snapshot reference(const problem &p) {
    snapshot s = take(p);
    std::vector<std::uint32_t> removed;
    for (const auto &e : p.elements)
        if (e->type == SPRI02) removed.push_back(static_cast<std::uint32_t>(e->nodes[2]));
    std::sort(removed.rbegin(), removed.rend());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    for (std::uint32_t r : removed) {
        if (r >= 1 && r <= s.node_x.size()) s.node_x.erase(s.node_x.begin() + static_cast<long>(r - 1));
        auto renumber = [r](std::vector<int> &nodes, std::size_t count) {
            for (std::size_t k = 0; k < count && k < nodes.size(); ++k)
                if (static_cast<std::uint32_t>(nodes[k]) >= r) nodes[k] = static_cast<int>(static_cast<std::uint32_t>(nodes[k]) - 1);
        };
        for (std::size_t i = 0; i < s.element_nodes.size(); ++i)
            renumber(s.element_nodes[i], s.element_nodes[i].size());
        for (auto &f : s.face_nodes) renumber(f, 3);
        for (auto *records : {&s.conditions, &s.loadings}) {
            std::vector<int> kept;
            for (int index : *records) {
                const long long number = static_cast<long long>(index) + 1;
                if (number == r) continue;
                kept.push_back(number > r ? index - 1 : index);
            }
            *records = kept;
        }
    }
    return s;
}

TEST(RemoveNodesReference, LookedUpCountsGiveTheNodeByNodeResult) {
    std::mt19937 random(31337);
    for (int round = 0; round < 500; ++round) {
        auto p = new_problem();
        const int node_count = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < node_count; ++i) p->nodes.push_back(new_node(static_cast<float>(i), 0, 0));
        // A reference: mostly a node number, sometimes outside the table.
        auto any = [&]() -> int {
            switch (random() % 10) {
            case 0: return 0;
            case 1: return node_count + 1 + static_cast<int>(random() % 3);
            case 2: return -1 - static_cast<int>(random() % 3);
            default: return 1 + static_cast<int>(random() % static_cast<unsigned>(node_count));
            }
        };
        for (int i = 0, n = static_cast<int>(random() % 8); i < n; ++i) {
            const bool spring = random() % 2;
            auto e = new_element(spring ? SPRI02 : TRIA06);
            for (auto &v : e->nodes) v = any();
            if (spring) e->nodes[2] = 1 + static_cast<int>(random() % static_cast<unsigned>(node_count));
            p->elements.push_back(std::move(e));
        }
        for (int i = 0, n = static_cast<int>(random() % 4); i < n; ++i) {
            auto f = new_pressure_element(0);
            for (int k = 0; k < 3; ++k) f->nodes[static_cast<std::size_t>(k)] = any();
            p->pressure_elements.push_back(std::move(f));
        }
        for (int i = 0, n = static_cast<int>(random() % 8); i < n; ++i) {
            auto c = new_condition();
            c->node = any() - 1;
            p->conditions.push_back(std::move(c));
            auto l = new_loading();
            l->node = any() - 1;
            p->loadings.push_back(std::move(l));
        }
        const snapshot expected = reference(*p);
        testing::internal::CaptureStdout();   // the warnings about dropped conditions
        remove_nodes(*p);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(expected == take(*p)) << "round " << round;
    }
}

}  // namespace
