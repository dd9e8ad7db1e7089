// The I/O floor of prepconv: reads the tokens of a problem data file (numbers
// parsed as the converter parses them) and writes, for every NODE and ELEMENT
// statement, the lines the converter writes for them: the solver file's node
// and element lines to project.vor and the GiD mesh's coordinate and element
// lines to <job>.flavia.msh, with the converter's formats and number writers.
// No model is kept, nothing is renumbered: this is the cost that reading the
// file and writing the mesh costs any converter.
//
//   floor <job>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gnfo/real_text.h"
#include "prepconv/writer/number_format.h"

namespace {

int integer_value(const char *text, std::size_t length) {
    bool negative = false;
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-') negative = text[i++] == '-';
    long long v = 0;
    for (; i < length; ++i) v = v * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -v : v);
}

struct token {
    const char *text;
    std::size_t length;
};

// Solver line layouts by node count: positions on the first line, then on
// the continuation line.
void write_vor_element(line_builder &line, int number, const std::vector<int> &n) {
    static const std::vector<int> spring = {0, 1}, tria = {0, 1, 2, 3, 4, 5}, quad = {0, 1, 3, 2, 4, 7, 5, 6},
                                  tetr = {0, 1, 2, 3, 4, 5, 6, 8, 9, 7}, pris1 = {2, 0, 1, 5, 3, 4, 8, 6, 7},
                                  pris2 = {11, 9, 10, 14, 12, 13}, hexa1 = {0, 1, 3, 2, 4, 5, 7, 6, 8},
                                  hexa2 = {11, 9, 10, 12, 13, 15, 14, 16, 19, 17, 18}, none = {};
    const std::vector<int> *first = &none, *second = nullptr;
    switch (n.size()) {
    case 3: first = &spring; break;
    case 6: first = &tria; break;
    case 8: first = &quad; break;
    case 10: first = &tetr; break;
    case 15: first = &pris1; second = &pris2; break;
    case 20: first = &hexa1; second = &hexa2; break;
    }
    line.text("* ").i(number, 6).text(" *");
    for (int k : *first) line.chr(' ').i(n[static_cast<std::size_t>(k)], 6);
    if (second) {
        line.text("&\n");
        for (int k : *second) line.chr(' ').i(n[static_cast<std::size_t>(k)], 6);
    }
    line.chr('\n');
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor <job>\n");
        return 2;
    }
    const std::string job = argv[1];
    std::FILE *in = std::fopen((job + ".dat").c_str(), "rb");
    std::FILE *vor = std::fopen("project.vor", "w");
    std::FILE *msh = std::fopen((job + ".flavia.msh").c_str(), "w");
    if (!in || !vor || !msh) {
        std::fprintf(stderr, "floor: cannot open the files of %s\n", job.c_str());
        return 2;
    }
    // The converter's output buffers.
    std::vector<char> vor_buffer(1 << 20), msh_buffer(1 << 20);
    std::setvbuf(vor, vor_buffer.data(), _IOFBF, vor_buffer.size());
    std::setvbuf(msh, msh_buffer.data(), _IOFBF, msh_buffer.size());
    // The GiD mesh holds its coordinates before its elements and the solver
    // file its nodes before its elements, as the data file does; the node
    // numbers of the elements are kept (as the converter keeps them) until
    // the nodes are written.
    std::vector<int> elements;   // number, material, count, nodes... per element
    std::fputs("NODES\n", vor);
    std::fputs("Coordinates\n", msh);

    std::vector<char> buffer(1 << 16);
    std::string carry;          // a token cut by the end of a block
    std::vector<token> statement;
    std::vector<int> nodes;
    line_builder line;
    int node_number = 0;

    auto finish_statement = [&]() {
        if (statement.empty()) return;
        const token &key = statement[0];
        if (key.length == 4 && std::memcmp(key.text, "NODE", 4) == 0 && statement.size() >= 4) {
            const double x = static_cast<float>(real_text_value(statement[2].text, statement[2].length));
            const double y = static_cast<float>(real_text_value(statement[3].text, statement[3].length));
            const double z = statement.size() >= 5
                                 ? static_cast<float>(real_text_value(statement[4].text, statement[4].length))
                                 : 0.0;
            ++node_number;
            integer_value(statement[1].text, statement[1].length);
            line.text("* ").i(node_number, 6).text(" * ").e(x, 10).chr(' ').e(y, 10).chr(' ').e(z, 10).chr('\n');
            line.write(vor);
            line.chr(' ').i(node_number, 6).chr(' ').f(x, 10).chr(' ').f(y, 10).chr(' ').f(z, 10).chr('\n');
            line.write(msh);
        } else if (key.length == 7 && std::memcmp(key.text, "ELEMENT", 7) == 0 && statement.size() >= 3) {
            elements.push_back(integer_value(statement[1].text, statement[1].length));
            elements.push_back(integer_value(statement[2].text, statement[2].length));
            elements.push_back(static_cast<int>(statement.size() - 3));
            for (std::size_t i = 3; i < statement.size(); ++i)
                elements.push_back(integer_value(statement[i].text, statement[i].length));
        }
        statement.clear();
    };

    std::size_t got;
    std::string block;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
        // The unfinished statement of the last block is read again with this one.
        block.assign(carry);
        block.append(buffer.data(), got);
        carry.clear();
        statement.clear();
        std::size_t statement_start = 0;
        const char *b = block.data();
        const std::size_t n = block.size();
        std::size_t i = 0;
        while (i < n) {
            const char c = b[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') { ++i; continue; }
            if (c == ';' || c == ':') {
                finish_statement();
                statement_start = ++i;
                continue;
            }
            const std::size_t start = i;
            while (i < n && b[i] != ' ' && b[i] != '\t' && b[i] != '\r' && b[i] != '\n' && b[i] != ';' &&
                   b[i] != ':')
                ++i;
            statement.push_back({b + start, i - start});
        }
        carry.assign(b + statement_start, n - statement_start);
        statement.clear();
    }
    finish_statement();

    std::fputs("\nELEMENTS\n", vor);
    std::fputs("end coordinates\nelements\n", msh);
    for (std::size_t at = 0; at < elements.size(); at += 3 + static_cast<std::size_t>(elements[at + 2])) {
        nodes.assign(elements.begin() + static_cast<long>(at) + 3,
                     elements.begin() + static_cast<long>(at) + 3 + elements[at + 2]);
        write_vor_element(line, elements[at], nodes);
        line.write(vor);
    }
    for (std::size_t at = 0; at < elements.size(); at += 3 + static_cast<std::size_t>(elements[at + 2])) {
        const int *e = elements.data() + at;
        line.chr(' ').i(e[0], 6).text("  ").i(e[2] > 0 ? e[3] : 0, 6);
        for (int k = 1; k < e[2]; ++k) line.chr(' ').i(e[3 + k], 6);
        line.chr(' ').i(e[1], 6).chr('\n');
        line.write(msh);
    }
    std::fputs("end elements\n", msh);
    std::fclose(in);
    std::fclose(vor);
    std::fclose(msh);
    return 0;
}
