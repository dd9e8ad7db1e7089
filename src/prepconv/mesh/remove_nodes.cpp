// GiD meshes a spring line as a quadratic line with a middle node, while the
// solver's spring element has two nodes: the middle nodes are taken out of
// the node table here, before anything is written, and every node reference
// is renumbered so that node numbers stay dense.
#include "prepconv/mesh/remove_nodes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gnfo/gnfo_list.h"

int fxnIntegerDescendingCompare(const void *a, const void *b) {
    std::uint32_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x < y) return 1;
    if (x > y) return -1;
    return 0;
}

namespace {

// The removed node numbers, ascending, for the renumbering below.
struct removal_set {
    std::vector<std::uint32_t> ascending;

    // The same counts for the numbers up to the node count, looked up
    // instead of searched: every element node reference is renumbered.
    std::vector<std::uint32_t> counted;

    void count_up_to(std::size_t limit) {
        counted.assign(limit + 1, 0);
        std::uint32_t below = 0;
        std::size_t next = 0;
        for (std::size_t n = 0; n <= limit; ++n) {
            while (next < ascending.size() && ascending[next] <= n) ++below, ++next;
            counted[n] = below;
        }
    }

    // How many removed numbers are at most n (compared as unsigned).
    std::uint32_t at_most(std::uint32_t n) const {
        if (n < counted.size()) return counted[n];
        return static_cast<std::uint32_t>(
            std::upper_bound(ascending.begin(), ascending.end(), n) - ascending.begin());
    }
    bool contains(std::uint32_t n) const {
        if (n >= 1 && n < counted.size()) return counted[n] != counted[n - 1];
        return std::binary_search(ascending.begin(), ascending.end(), n);
    }
    // A 1-based node reference after every removal: each removed number r
    // with r <= n takes one off (the removed node's own number included,
    // although nothing reads such a reference any more).
    int renumber(int n) const {
        const std::uint32_t u = static_cast<std::uint32_t>(n);
        return static_cast<int>(u - at_most(u));
    }
};

template <class Record>
void renumber_faces(table<Record> &faces, const removal_set &removed) {
    for (auto &face : faces) {
        if (!face) continue;
        const std::size_t count = std::min<std::size_t>(
            static_cast<std::size_t>(give_the_number_of_nodes_of_a_pressure_element(face->type)),
            face->nodes.size());
        for (std::size_t i = 0; i < count; ++i) face->nodes[i] = removed.renumber(face->nodes[i]);
    }
}

// Conditions and loads hold 0-based indices: index i names node number i + 1.
// Returns whether the record named a removed node (and is to be dropped).
bool renumber_index(int &index, const removal_set &removed) {
    const long long number = static_cast<long long>(index) + 1;
    if (number < 1 || number > UINT32_MAX) return false;
    const std::uint32_t u = static_cast<std::uint32_t>(number);
    if (removed.contains(u)) return true;
    index -= static_cast<int>(removed.at_most(u));
    return false;
}

}  // namespace

void remove_nodes(problem &p) {
    // 1. The distinct middle-node numbers, kept from the highest to the
    //    lowest in the removal list.  Sorting them first lets every addition
    //    go to the end of the list instead of shifting it.
    std::vector<std::uint32_t> middles;
    for (const auto &e : p.elements)
        if (e && e->type == SPRI02 && e->nodes.size() > 2)
            middles.push_back(static_cast<std::uint32_t>(e->nodes[2]));
    std::sort(middles.begin(), middles.end(), [](std::uint32_t a, std::uint32_t b) { return a > b; });

    gnfoList_ptr list = gnfoList_Create(4);
    if (!list) fatal("Could not allocate memory for remove_nodes");
    list->bSorted = 1;
    list->nDuplicates = 0;
    list->fxnCompare = fxnIntegerDescendingCompare;
    for (std::uint32_t r : middles)
        if (gnfoList_AddValue(list.get(), r) == -3) fatal("Could not allocate memory for remove_nodes");

    removal_set removed;
    for (int i = list->nCount - 1; i >= 0; --i)
        removed.ascending.push_back(gnfoList_Value<std::uint32_t>(list.get(), i));
    list.reset();

    if (!removed.ascending.empty()) {
        removed.count_up_to(p.nodes.size());
        // 2.1 The node table without the removed entries.
        {
            table<node> kept;
            kept.reserve(p.nodes.size());
            for (std::size_t i = 0; i < p.nodes.size(); ++i)
                if (!removed.contains(static_cast<std::uint32_t>(i + 1))) kept.push_back(std::move(p.nodes[i]));
            p.nodes = std::move(kept);
        }

        // 2.2 Element and face node references.  Springs still carry three.
        for (auto &e : p.elements) {
            if (!e) continue;
            const std::size_t count = std::min<std::size_t>(
                static_cast<std::size_t>(give_the_number_of_nodes_of_an_element(p, e->type)), e->nodes.size());
            for (std::size_t i = 0; i < count; ++i) e->nodes[i] = removed.renumber(e->nodes[i]);
        }
        renumber_faces(p.radiating_elements, removed);
        renumber_faces(p.pressure_elements, removed);
        renumber_faces(p.bem_elements, removed);
        renumber_faces(p.impedance_elements, removed);
        renumber_faces(p.convection_elements, removed);

        // 2.3, 2.4 Conditions and loads.  A condition or load on a removed
        // node has nothing left to act on: every one of them is dropped (none
        // may slide onto the node that takes the removed one's place), and
        // the user is told which nodes lost theirs.
        std::vector<std::uint32_t> had_records;
        auto filter = [&](auto &records) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < records.size(); ++i) {
                auto &record = records[i];
                if (record && renumber_index(record->node, removed)) {
                    had_records.push_back(static_cast<std::uint32_t>(record->node) + 1);
                    continue;
                }
                records[kept++] = std::move(record);
            }
            records.resize(kept);
        };
        filter(p.conditions);
        filter(p.loadings);
        std::sort(had_records.begin(), had_records.end(),
                  [](std::uint32_t a, std::uint32_t b) { return a > b; });
        had_records.erase(std::unique(had_records.begin(), had_records.end()), had_records.end());
        for (std::uint32_t r : had_records)
            std::printf("Warning: node %u is the middle node of a spring and is removed; "
                        "its conditions and loads are removed with it.\n",
                        r);
    }

    // 4. From here on springs are two-node elements.
    p.spring_nodes = 2;
}
