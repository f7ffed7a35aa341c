/*
 * Tests reading a loaded model: iterating a folder's children, classifying paths, copying property
 * texts into caller buffers, and reading typed values and list entries. Most tests load tree.DRC
 * through Loaded_Model with a backslash separator. children drains an iterator into a vector, and
 * read_as_definition sizes a buffer from getPropertySize and fills it with GetProperty. Sizes are
 * in bytes, two per UTF-16 unit, so a text of n units reports 2n. Paths that miss, or that name
 * the wrong kind of node, give md_node_none, a null iterator, size 0 or a false result rather than
 * an exception.
 */
#include "mdl_fixtures.h"

#include "odrmdl/compound_string.h"
#include "odrmdl/md_errors.h"
#include "odrmdl/md_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using mdl_test::fixture_path;
using mdl_test::Loaded_Model;

// One iterated entry; the defaulted equality lets whole vectors of entries be compared in one
// expectation.
struct Child {
    std::u16string name;
    int type;
    friend bool operator==(const Child&, const Child&) = default;
};

// Collects each name and type until nextNode returns null, then checks that the end reports
// md_node_none and stays the end on a further call. The unique_ptr owns the iterator that
// newIterator returns.
std::vector<Child> children(const MD_Object& model, const WCHAR* path, int selection) {
    std::unique_ptr<MD_Iterator> iterator(model.newIterator(path, selection));
    EXPECT_NE(iterator, nullptr) << "no iterator on " << mdl_test::narrow(path);
    std::vector<Child> found;
    if (!iterator)
        return found;
    // Starts at -1 so the end check proves that nextNode wrote the type.
    int type = -1;
    while (const WCHAR* name = iterator->nextNode(type))
        found.push_back({name, type});
    EXPECT_EQ(type, md_node_none) << "the end reports no node";
    EXPECT_EQ(iterator->nextNode(type), nullptr) << "the end stays the end";
    return found;
}

// Reads a property the way the plotter definition does: a buffer of
// size / 2 + 1 characters, terminated at size / 2, filled with size bytes.
std::u16string read_as_definition(const MD_Object& model, const WCHAR* key) {
    // For the 22-unit text, size is 44: the buffer holds 23 units, with the terminator at index 22
    // after the 44 filled bytes. For size 0 the buffer is one unit, already terminated, and the
    // read comes back empty.
    const int size = model.getPropertySize(key, md_single_value);
    std::vector<WCHAR> buffer(static_cast<std::size_t>(size / 2 + 1), u'#');
    buffer[static_cast<std::size_t>(size / 2)] = u'\0';
    model.GetProperty(key, buffer.data(), size, md_single_value);
    return buffer.data();
}

// Children come in file order. md_iterate_folders drops the property "note", and an empty path
// iterates the top level.
TEST(MdObject, IteratesChildNodesInFileOrder) {
    Loaded_Model loaded(u"tree.DRC");
    const MD_Object& model = loaded.model();

    EXPECT_EQ(children(model, u"\\DPIA_directory", md_iterate_all),
              (std::vector<Child>{{u"First_Node", md_node_folder},
                                  {u"Second_Node", md_node_folder},
                                  {u"note", md_node_property}}));
    EXPECT_EQ(
        children(model, u"\\DPIA_directory", md_iterate_folders),
        (std::vector<Child>{{u"First_Node", md_node_folder}, {u"Second_Node", md_node_folder}}));
    EXPECT_EQ(
        children(model, u"", md_iterate_all),
        (std::vector<Child>{{u"DPIA_directory", md_node_folder}, {u"values", md_node_folder}}));
}

// getNodeType gives md_node_none for a missing name, a trailing or doubled separator, a path
// through a property, or a name with its case changed. A path without the leading separator still
// resolves, and a null path counts as a folder. An iterator exists exactly when the type is
// md_node_folder.
TEST(MdObject, NamesNoNodeForPathsThatMissOrAreNoFolder) {
    Loaded_Model loaded(u"tree.DRC");
    const MD_Object& model = loaded.model();
    struct Case {
        const WCHAR* path;
        MD_Node_Type type;
    };
    const Case cases[] = {
        {u"\\DPIA_directory", md_node_folder},
        {u"DPIA_directory\\First_Node", md_node_folder},
        {u"\\DPIA_directory\\note", md_node_property},
        {u"\\values\\list", md_node_list},
        {u"\\DPIA_directory\\Third_Node", md_node_none},
        {u"\\DPIA_directory\\", md_node_none},
        {u"\\\\DPIA_directory", md_node_none},
        {u"\\DPIA_directory\\note\\deeper", md_node_none},
        {u"\\dpia_directory", md_node_none},
        {nullptr, md_node_folder},
    };
    for (const Case& c : cases) {
        const std::string name = mdl_test::narrow(c.path);
        EXPECT_EQ(model.getNodeType(c.path), c.type) << name;
        std::unique_ptr<MD_Iterator> iterator(model.newIterator(c.path, md_iterate_all));
        EXPECT_EQ(iterator != nullptr, c.type == md_node_folder) << name;
    }
    // A selection value outside the known ones also yields no iterator.
    EXPECT_EQ(model.newIterator(u"\\DPIA_directory", 7), nullptr) << "unknown selection";
}

// Each size must be twice the text's UTF-16 length. In "Grüße 𝄞" the clef is a surrogate pair, so
// the text is 8 units and 16 bytes. Missing keys, folders and lists have size 0 and read as empty.
TEST(MdObject, PropertyTextsFitTheDefinitionsBufferExactly) {
    Loaded_Model loaded(u"tree.DRC");
    const MD_Object& model = loaded.model();
    struct Case {
        const WCHAR* key;
        std::u16string text;
    };
    const Case cases[] = {
        {u"\\DPIA_directory\\First_Node\\descriptor", u"VELKO LF4xx6xx|VELKO LF4x6 24in"},
        {u"\\DPIA_directory\\Second_Node\\info", u""},
        {u"\\values\\empty", u""},
        {u"\\values\\text", u"Grüße 𝄞"},
        {u"\\values\\count", u"42"},
        {u"\\values\\on", u"true"},
        {u"\\values\\missing", u""},
        {u"\\values", u""},
        {u"\\values\\list", u""},
    };
    for (const Case& c : cases) {
        const std::string name = mdl_test::narrow(c.key);
        EXPECT_EQ(model.getPropertySize(c.key, md_single_value),
                  static_cast<int>(2 * c.text.size()))
            << name;
        EXPECT_EQ(read_as_definition(model, c.key), c.text) << name;
    }
}

// Byte counts around the 22-unit text. At 64 bytes there is room for a terminator. At 44 bytes the
// text fits exactly and no terminator is written. At 43 bytes it does not fit. A zero or negative
// count, or a null buffer, fails.
TEST(MdObject, GetPropertyKeepsWithinTheBuffer) {
    Loaded_Model loaded(u"tree.DRC");
    const MD_Object& model = loaded.model();
    const WCHAR* key = u"\\DPIA_directory\\First_Node\\info"; // "Family info|Model info", 22
    WCHAR buffer[32];

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_TRUE(model.GetProperty(key, buffer, 2 * 32, md_single_value));
    EXPECT_EQ(std::u16string(buffer), u"Family info|Model info") << "terminated when there is room";

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_TRUE(model.GetProperty(key, buffer, 2 * 22, md_single_value));
    EXPECT_EQ(std::u16string(buffer, 22), u"Family info|Model info");
    EXPECT_EQ(buffer[22], u'#') << "no terminator past the byte count";

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // 43 bytes is 21.5 units, short of the 22 the text needs; the refused copy still leaves an
    // empty string at the start.
    EXPECT_FALSE(model.GetProperty(key, buffer, 2 * 21 + 1, md_single_value)) << "too small";
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(buffer[1], u'#') << "nothing written past the empty text";

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_FALSE(model.GetProperty(key, buffer, 0, md_single_value));
    EXPECT_FALSE(model.GetProperty(key, buffer, -2, md_single_value));
    EXPECT_FALSE(model.GetProperty(key, nullptr, 64, md_single_value));
    EXPECT_EQ(buffer[0], u'#') << "a zero or negative count writes nothing";
}

// getLongProperty accepts integers within 32 bits. It refuses a larger one, a fractional 2.5 and
// text, leaving the output untouched. getFloatProperty also takes an integer, and getBoolProperty
// refuses a number. The second argument is md_single_value or a list index.
TEST(MdObject, ReadsTypedValuesAndListEntries) {
    Loaded_Model loaded(u"tree.DRC");
    const MD_Object& model = loaded.model();

    std::int32_t number = 99;
    EXPECT_TRUE(model.getLongProperty(u"\\values\\count", md_single_value, number));
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(model.getLongProperty(u"\\values\\negative", md_single_value, number));
    EXPECT_EQ(number, -7);
    number = 99;
    EXPECT_FALSE(model.getLongProperty(u"\\values\\big", md_single_value, number))
        << "out of the 32-bit range";
    EXPECT_FALSE(model.getLongProperty(u"\\values\\scale", md_single_value, number));
    EXPECT_FALSE(model.getLongProperty(u"\\values\\text", md_single_value, number));
    EXPECT_EQ(number, 99) << "a refused read leaves the value";

    double real = 0;
    EXPECT_TRUE(model.getFloatProperty(u"\\values\\scale", md_single_value, real));
    EXPECT_EQ(real, 2.5);
    EXPECT_TRUE(model.getFloatProperty(u"\\values\\count", md_single_value, real));
    EXPECT_EQ(real, 42.0);

    bool flag = false;
    EXPECT_TRUE(model.getBoolProperty(u"\\values\\on", md_single_value, flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(model.getBoolProperty(u"\\values\\count", md_single_value, flag));

    const WCHAR* list = u"\\values\\list";
    // getPropertyCount is 3 for the list, 1 for a single value, and 0 for a folder or a missing
    // key.
    EXPECT_EQ(model.getPropertyCount(list), 3);
    EXPECT_EQ(model.getPropertyCount(u"\\values\\count"), 1);
    EXPECT_EQ(model.getPropertyCount(u"\\values"), 0);
    EXPECT_EQ(model.getPropertyCount(u"\\values\\missing"), 0);
    EXPECT_TRUE(model.getLongProperty(list, 0, number));
    EXPECT_EQ(number, 1);
    // Entry 1 of the list reports 6 bytes, three UTF-16 units.
    EXPECT_EQ(model.getPropertySize(list, 1), 6);
    EXPECT_TRUE(model.getFloatProperty(list, 2, real));
    EXPECT_EQ(real, 3.5);
    EXPECT_FALSE(model.getFloatProperty(list, 3, real)) << "past the end";
    EXPECT_FALSE(model.getFloatProperty(list, -2, real));
    // Indexing a value that is not a list is refused, and an object inside a list has size 0
    // because list entries hold values only.
    EXPECT_FALSE(model.getLongProperty(u"\\values\\count", 0, number)) << "no list";
    EXPECT_EQ(model.getPropertySize(u"\\values\\nested", 0), 0) << "lists hold values only";
}

// The separator chosen at load governs every later path: after loading with "/", the backslash
// path finds nothing.
TEST(MdObject, UsesTheSeparatorGivenToLoad) {
    MD_Object model(nullptr);
    model.load(fixture_path(u"tree.DRC").c_str(), md_file_type_description, u"/");
    EXPECT_EQ(model.getPropertySize(u"/values/count", md_single_value), 4);
    EXPECT_EQ(model.getPropertySize(u"\\values\\count", md_single_value), 0);
}

// A reader that was never loaded answers as empty: no iterator for the top level, no node type,
// and size 0.
TEST(MdObject, AnEmptyReaderHasNoNodes) {
    const MD_Object model(nullptr);
    EXPECT_EQ(model.newIterator(u"", md_iterate_all), nullptr);
    EXPECT_EQ(model.getNodeType(u""), md_node_none);
    EXPECT_EQ(model.getPropertySize(u"\\a", md_single_value), 0);
}

} // namespace

namespace {

// Loads the built description file and expects exactly one folder under DPIA_directory. Its
// descriptor and info texts, read as the definition reads them, must each split into a nonempty
// family part and a nonempty printer part.
TEST(MdObject, TheInstalledDescriptionNamesTheFamilyAndTheModel) {
    MD_Object model(nullptr);
    const std::u16string path =
        win32::to_windows_path(VELKO_OUT_DIR "/drivers/en/" VELKO_DRIVER_NAME ".DRC");
    model.load(path.c_str(), md_file_type_description, u"\\");
    std::unique_ptr<MD_Iterator> iterator(model.newIterator(u"\\DPIA_directory", md_iterate_all));
    ASSERT_NE(iterator, nullptr);
    int type = md_node_none;
    // The name is copied before nextNode is called again, so the keys can be built from it
    // afterwards.
    const std::u16string node = iterator->nextNode(type);
    EXPECT_EQ(type, md_node_folder);
    EXPECT_EQ(iterator->nextNode(type), nullptr) << "one printer node";
    for (const WCHAR* property : {u"descriptor", u"info"}) {
        const std::u16string key = u"\\DPIA_directory\\" + node + u"\\" + property;
        ZT_String family;
        ZT_String printer;
        EXPECT_TRUE(extract_compound_str_ex(read_as_definition(model, key.c_str()).c_str(), family,
                                            printer))
            << mdl_test::narrow(property);
        EXPECT_FALSE(family.is_empty() || printer.is_empty()) << mdl_test::narrow(property);
    }
}

} // namespace
