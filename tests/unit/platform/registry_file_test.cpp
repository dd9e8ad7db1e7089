/*
 * Tests the parser of registry text files and the lookups on its result. fold_registry_path turns
 * a path into the lower-case, backslash-normalised form that lookups compare, or nothing for a
 * path that cannot name a key. parse_registry_text keeps keys in file order with their values as
 * written. registry_file_has_key and registry_file_values answer queries on folded paths, merging
 * keys whose headers differ only in case.
 */
#include "platform/registry_file.h"

#include <gtest/gtest.h>

namespace {

// Mixes CRLF and LF line ends and holds one header that cannot name a key, two spellings of one
// key, and lines that must be dropped.
const char sample[] =
    "; installed by the solver's setup\r\n"
    "Orphan=before any key\r\n"
    "[SOFTWARE\\Talvern\\VORAN]\r\n"
    "CurrentVersion=7.2\r\n"
    "# comment\r\n"
    "a line without an equals sign\r\n"
    "\r\n"
    "[SOFTWARE\\Talvern\\VORAN\\7.2]\n"
    "VORAN_DIR=C:\\Program Files\\Voran 7.2\n"
    "Options= a=b ; c \n"
    "=default value\n"
    "[\\not a key]\n"
    "Lost=value of a key that cannot exist\n"
    "[software\\talvern\\voran\\7.2]\n"
    "voran_dir=D:\\Voran\n";

std::string fold(const char *path) {
    return fold_registry_path(path).value_or("<none>");
}

// A trailing backslash is dropped and a doubled one collapses, so both spellings of a path compare
// equal; a leading backslash names nothing.
TEST(RegistryFile, FoldsPathsAsTheWindowsRegistryMatchesThem) {
    const struct {
        const char *path;
        const char *folded;
    } table[] = {
        {"SOFTWARE\\Talvern\\VORAN", "software\\talvern\\voran"},
        {"SOFTWARE\\Talvern\\VORAN\\", "software\\talvern\\voran"}, // no CurrentVersion
        {"SOFTWARE\\\\Talvern", "software\\talvern"},
        {"", ""},
        {"\\SOFTWARE", "<none>"},
        {"Caf\xc3\xa9", "caf\xc3\xa9"}, // only ASCII letters fold
    };
    for (const auto &row : table) EXPECT_EQ(fold(row.path), row.folded) << row.path;
}

TEST(RegistryFile, ParsesKeysValuesCommentsAndLineEnds) {
    registry_file registry = parse_registry_text(sample);
    // Three keys: "[\not a key]" adds none, and the lower-case repeat of the 7.2 key is stored on
    // its own.
    ASSERT_EQ(registry.keys.size(), 3u);
    EXPECT_EQ(registry.keys[0].path, "SOFTWARE\\Talvern\\VORAN");
    ASSERT_EQ(registry.keys[0].values.size(), 1u); // orphan, comment and plain line dropped
    EXPECT_EQ(registry.keys[0].values[0].name, "CurrentVersion");
    EXPECT_EQ(registry.keys[0].values[0].data, "7.2"); // carriage return dropped
    // "=default value" becomes a value with an empty name, which is the key's unnamed default.
    ASSERT_EQ(registry.keys[1].values.size(), 3u);
    EXPECT_EQ(registry.keys[1].values[1].name, "Options");
    EXPECT_EQ(registry.keys[1].values[1].data, " a=b ; c "); // taken exactly
    EXPECT_EQ(registry.keys[1].values[2].name, "");
    EXPECT_EQ(registry.keys[1].values[2].data, "default value");
}

// A path exists when a header names it or when it is made of whole leading components of a named
// path.
TEST(RegistryFile, KeysExistWhenNamedOrBelowANamedOne) {
    registry_file registry = parse_registry_text(sample);
    const struct {
        const char *path;
        bool exists;
    } table[] = {
        {"software\\talvern\\voran", true},
        {"software\\talvern\\voran\\7.2", true},
        {"software\\talvern", true}, // parent of named keys
        {"software", true},
        {"", true},                          // the root
        {"software\\talvern\\vora", false}, // a prefix of a name is not a parent
        {"software\\talvern\\voran\\7", false},
        {"software\\talvern\\voran\\7.2\\bin", false},
        {"not a key", false}, // the header that names none
    };
    for (const auto &row : table) EXPECT_EQ(registry_file_has_key(registry, row.path), row.exists) << row.path;
}

TEST(RegistryFile, LaterValuesReplaceEarlierOnesWhateverTheirCase) {
    registry_file registry = parse_registry_text(sample);
    // Collects the values of both spellings of the 7.2 key. voran_dir replaces VORAN_DIR in the
    // slot it held, so the count stays 3 and slot 0 holds the later data.
    std::vector<registry_file_value> values = registry_file_values(registry, "software\\talvern\\voran\\7.2");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].data, "D:\\Voran");
    // A key that exists only as a parent has no values of its own.
    EXPECT_TRUE(registry_file_values(registry, "software\\talvern").empty());
}

TEST(RegistryFile, LongValuesAreKeptWhole) {
    std::string data(100000, 'x');
    registry_file registry = parse_registry_text("[K]\nV=" + data + "\n");
    ASSERT_EQ(registry.keys.size(), 1u);
    EXPECT_EQ(registry.keys[0].values.at(0).data, data);
}

// A NUL byte in the file: a value's data ends there, as the registry's
// strings end at their first NUL; a name holding one names nothing.  Neither
// a NUL nor a 0x1A ends the file: the lines after them are read.
TEST(RegistryFile, NulBytesEndDataAndNameNothing) {
    // The length is given because the literal holds NUL bytes, and a plain C string would end at
    // the first of them.
    const std::string text("[K]\n"
                           "Dir=/opt/voran\0junk=x\n"
                           "Cur\0rent=1\n"
                           "Eof=a\x1a" "b\n"
                           "[K\\7.2\0x]\n"
                           "Lost=value of a key that cannot be named\n"
                           "[K]\n"
                           "Last=after the NULs\n",
                           120);
    // Fails if the length of 120 miscounts and cuts off or overruns the text.
    ASSERT_EQ(text.back(), '\n');
    registry_file registry = parse_registry_text(text);
    // The two "[K]" headers are kept as two keys; the header holding a NUL adds none.
    ASSERT_EQ(registry.keys.size(), 2u);
    std::vector<registry_file_value> values = registry_file_values(registry, "k");
    // "Cur\0rent" is dropped, which leaves Dir, Eof and Last.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "Dir");
    EXPECT_EQ(values[0].data, "/opt/voran");
    EXPECT_EQ(values[1].name, "Eof");
    EXPECT_EQ(values[1].data, "a\x1a" "b");
    EXPECT_EQ(values[2].name, "Last");
    EXPECT_FALSE(registry_file_has_key(registry, "k\\7.2"));
}

} // namespace
