/*
 * Checks parseHelpFile, which turns help-source text into a HelpFile of titled, numbered topics
 * with body blocks, see-also links, an optional help-on-help topic and a contents list grouped
 * under headings. Well-formed input is read back through title(), topics(), find(), helpOnHelp()
 * and contents(). Malformed input must throw HelpFileError carrying the line at fault, both in
 * line() and as a "line N: " prefix of what(). The last two tests read the help file built with
 * the program, named by the VPS_SHIPPED_HELP_FILE macro. They require a topic for each context
 * number the program uses, and bytes below 0x80 only.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/HelpFile.h"

namespace vps::help {
namespace {

using Kind = Block::Kind;

// The source mixes a leading byte-order mark, CRLF and LF endings, a topic before any heading,
// escaped markers and a forward link, so one parse exercises several format rules together.
TEST(HelpFile, ReadsTopicsBlocksLinksAndContents) {
    const HelpFile file = parseHelpFile(
        "\xEF\xBB\xBF# made by hand\r\n"
        "@title Sample Help\r\n"
        "@topic 7 Before any heading\r\n"
        "Loose text.\r\n"
        "@heading First group\n"
        "@topic 1000 The monitor\n"
        "A paragraph that runs\n"
        "   over three\n"
        "lines.\n"
        "\n"
        "- first bullet\n"
        "  continued\n"
        "* second bullet\n"
        "# a comment does not end the bullet\n"
        "still the second\n"
        "\n"
        "\\- not a bullet\n"
        "\\@topic not a header\n"
        "@see 7, 1090  2\n"
        "@heading Second group\n"
        "@topic 2 How to use this help\n"
        "@help-on-help\n"
        "Read it.\n"
        "@topic 1090 Screen Area\n"
        "Choose.\n");

    EXPECT_EQ(file.title(), "Sample Help");
    ASSERT_EQ(file.topics().size(), 4u);
    const Topic* monitor = file.find(1000);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->title, "The monitor");
    EXPECT_EQ(monitor->line, 6);
    // Consecutive text lines join with single spaces and lose their leading blanks, and a blank
    // line ends a block. "- " or "* " starts a bullet that the following lines continue, and a
    // comment line inside it does not break it. A leading backslash is dropped and leaves the line
    // as ordinary text, so both escaped lines fall into one paragraph.
    const std::vector<Block> expected = {
        {Kind::Paragraph, "A paragraph that runs over three lines."},
        {Kind::Bullet, "first bullet continued"},
        {Kind::Bullet, "second bullet still the second"},
        {Kind::Paragraph, "- not a bullet @topic not a header"},
    };
    EXPECT_EQ(monitor->body, expected);
    // Link numbers may be split by commas, spaces or both, and may name a topic that comes later
    // in the file, as 1090 does.
    EXPECT_EQ(monitor->seeAlso, (std::vector<ContextNumber>{7, 1090, 2}));

    ASSERT_NE(file.helpOnHelp(), nullptr);
    EXPECT_EQ(file.helpOnHelp()->context, 2u);
    // 1091 is absent, so find returns null rather than the nearest topic.
    EXPECT_EQ(file.find(1091), nullptr);

    // Contents groups hold indexes into topics() in file order (7 is 0, 1000 is 1, 2 is 2, 1090 is
    // 3), and topics before the first heading form a group with an empty heading.
    const struct {
        const char* heading;
        std::vector<std::size_t> topics;
    } expectedContents[] = {{"", {0}}, {"First group", {1}}, {"Second group", {2, 3}}};
    ASSERT_EQ(file.contents().size(), std::size(expectedContents));
    for (std::size_t i = 0; i < std::size(expectedContents); ++i) {
        SCOPED_TRACE(testing::Message() << "group " << i);
        EXPECT_EQ(file.contents()[i].heading, expectedContents[i].heading);
        EXPECT_EQ(file.contents()[i].topics, expectedContents[i].topics);
    }
}

TEST(HelpFile, DefaultsWithoutTitleOrHelpOnHelpTopic) {
    // 4294967295 is the largest 32-bit value and is accepted, while 4294967296 is refused among
    // the malformed cases.
    const HelpFile file = parseHelpFile("@topic 4294967295 Largest number\ntext");
    // Without @title the title falls back to "Help", and with no headings every topic lands in the
    // single group.
    EXPECT_EQ(file.title(), "Help");
    EXPECT_EQ(file.helpOnHelp(), nullptr);
    ASSERT_NE(file.find(4294967295u), nullptr);
    ASSERT_EQ(file.contents().size(), 1u);
    EXPECT_EQ(file.contents()[0].topics.size(), 1u);
}

TEST(HelpFile, MalformedFilesNameTheLineAtFault) {
    // Each case names the line the error must report. For a duplicate it is the later header. For
    // a topic with no text it is that topic's own header, even when the next header is further
    // down. For a heading that no topic follows, it is the heading's line.
    struct Case {
        const char* what;
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"duplicate context", "@topic 1 A\nx\n\n@topic 1 B\ny", 4,
         "duplicate topic 1 (first at line 1)"},
        {"header without title", "@topic 1000\nx", 1, "bad topic header"},
        {"header without number", "@topic Title only\nx", 1, "bad topic header"},
        {"negative number", "@topic -5 Minus\nx", 1, "bad topic header"},
        {"number too large", "@topic 4294967296 Big\nx", 1, "bad topic header"},
        {"number glued to title", "@topic 12a Glued\nx", 1, "bad topic header"},
        {"topic without text", "@topic 1 A\n\n# only a comment\n@topic 2 B\ny", 1,
         "topic 1 has no text"},
        {"last topic without text", "@topic 1 A\nx\n@topic 2 B\n@see 1\n", 3,
         "topic 2 has no text"},
        {"text before any topic", "@title T\nHello", 2, "text outside a topic"},
        {"text after a heading", "@topic 1 A\nx\n@heading H\nstray", 4, "text outside a topic"},
        {"unknown directive", "@topic 1 A\n@bold x", 2, "unknown directive \"@bold\""},
        {"empty heading", "@topic 1 A\nx\n@heading\n", 3, "a heading needs a text"},
        {"heading without topics", "@heading Lonely\n@heading Next\n@topic 1 A\nx", 1,
         "heading \"Lonely\" has no topics"},
        {"heading at the end", "@topic 1 A\nx\n@heading Last", 3, "heading \"Last\" has no topics"},
        {"second title", "@title A\n@title B\n@topic 1 A\nx", 2,
         "a second title (the first is at line 1)"},
        {"link to nowhere", "@topic 1 A\nx\n@see 2\n@topic 3 C\ny", 3, "names topic 2"},
        {"link that is no number", "@topic 1 A\nx\n@see one", 3, "takes context numbers"},
        {"empty link list", "@topic 1 A\nx\n@see ,", 3, "needs at least one"},
        {"link outside a topic", "@see 1\n@topic 1 A\nx", 1, "outside a topic"},
        {"two help-on-help topics", "@topic 1 A\n@help-on-help\nx\n@topic 2 B\n@help-on-help\ny", 5,
         "the first is topic 1"},
        {"help-on-help with text", "@topic 1 A\n@help-on-help yes\nx", 2, "takes nothing after it"},
        {"no topics at all", "# nothing here\n", 1, "no topics"},
        {"empty file", "", 1, "no topics"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Returning from parseHelpFile at all is a failure. Only HelpFileError is caught, so any
        // other exception ends the test as an error.
        try {
            parseHelpFile(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const HelpFileError& error) {
            EXPECT_EQ(error.line(), c.line);
            // The message is matched as a substring, and the "line N: " prefix is checked on its
            // own just below.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_TRUE(
                std::string(error.what()).starts_with("line " + std::to_string(c.line) + ": "))
                << error.what();
        }
    }
}

// Reads in binary mode so the bytes, CRs included, reach the parser unchanged. A file that cannot
// be opened gives empty text, which the caller reports with the macro's path.
std::string shippedHelpFile() {
    std::ifstream file(VPS_SHIPPED_HELP_FILE, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every help context number the program hands to the help viewer: the controls, menu items and
// windows that answer F1, the "?" button or a click with help.
constexpr ContextNumber kProgramContexts[] = {
    50,   1000, 1090, 1100, 1110, 1120, 1130, 1140, 1150, 1180, 1210,  1220, 1230, 1235,
    1240, 1250, 1270, 1290, 1300, 1310, 2000, 2010, 2020, 2030, 2040, 2050, 2060,  2070, 2080,
    2090, 2100, 2110, 2120, 2130, 3020, 3030, 3040, 3050, 3060, 3070, 10000,
};

TEST(HelpFile, ShippedFileHasATopicForEveryContextTheProgramUses) {
    const std::string text = shippedHelpFile();
    ASSERT_FALSE(text.empty()) << "cannot read " << VPS_SHIPPED_HELP_FILE;
    const HelpFile file = parseHelpFile(text);
    // kProgramContexts must stay in step with the numbers the program passes to the viewer. Each
    // needs a titled topic with at least one block, and no block may be empty.
    for (const ContextNumber context : kProgramContexts) {
        SCOPED_TRACE(context);
        const Topic* topic = file.find(context);
        ASSERT_NE(topic, nullptr);
        EXPECT_FALSE(topic->title.empty());
        ASSERT_FALSE(topic->body.empty());
        for (const Block& block : topic->body) EXPECT_FALSE(block.text.empty());
    }
    // The shipped file needs its own help-on-help topic of at least three blocks, and a title of
    // its own rather than the "Help" default.
    ASSERT_NE(file.helpOnHelp(), nullptr);
    EXPECT_GE(file.helpOnHelp()->body.size(), 3u);
    EXPECT_NE(file.title(), "Help");
}

// Pop-ups show the text in the system's ANSI code page; a character outside ASCII would show as
// a different letter on another system.
TEST(HelpFile, ShippedFileIsPlainAscii) {
    const std::string text = shippedHelpFile();
    // The counter rises at each newline before that byte is checked, so a failing byte is reported
    // with the number of the line it sits on.
    int line = 1;
    for (const char c : text) {
        if (c == '\n') ++line;
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "line " << line;
    }
}

}  // namespace
}  // namespace vps::help
