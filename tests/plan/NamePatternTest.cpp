// The tool's name and folder patterns: what they accept and refuse, the names and folders they
// give a file, values from files that try to make a path, and the shapes an undo takes as a run's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/NamePattern.h"
#include "sys/PathSyntax.h"
#include "tests/support/ScopedPlatform.h"

namespace {

// Gives the time fields 2004, 01, 23, 10, 23 and 34. Letter case tells {mm}, the month 01, from
// {MM}, the minutes 23.
constexpr const char* kStamp = "20040123-102334";

// Parses a name pattern that a test relies on. It has to use EXPECT, since ASSERT returns without
// a value and compiles only in functions that return void. A refused pattern is therefore reported
// and the test goes on with what the parser gave.
NamePattern NameOf(const std::string& text) {
    const ParsedPattern parsed = ParseNamePattern(text);
    EXPECT_FALSE(parsed.refusal) << text;
    return parsed.pattern;
}

// The counterpart for folder patterns, which have rules of their own: '/' parts the steps, {n} and
// {name} are refused, and {camera} alone is enough.
NamePattern FoldersOf(const std::string& text) {
    const ParsedPattern parsed = ParseFolderPattern(text);
    EXPECT_FALSE(parsed.refusal) << text;
    return parsed.pattern;
}

// The native form of "a/b".
std::string Native(const std::string& relative) {
    std::string native = relative;
    for (char& c : native) {
        c = c == '/' ? sys::PathSeparator() : c;
    }
    return native;
}

TEST(NamePattern, RefusesWhatCannotBeANameOrFolder) {
    struct Case {
        const char* text;
        bool folders;
        std::optional<PatternFault> fault;  // nothing: accepted
        // Set only along with RefusedText, to say which rule for name parts the fixed text broke.
        std::optional<NamePartFault> part{};
    };
    // {n} takes widths 1 to 9, and fields must match in letter case. A name needs a time, a number
    // or the old name, because {camera} or fixed text alone would give one name to many files.
    // Fixed text obeys the rules of prefixes and suffixes; in a folder pattern they hold for each
    // step, so the space in "{yyyy}/ x" is a leading one. Only '/' parts steps there, and a
    // backslash is refused.
    const Case cases[] = {
        {"{yyyy}{mm}{dd}_{n:4}", false, std::nullopt},
        {"{yyyy}-{mm}-{dd} {HH}.{MM}.{SS}", false, std::nullopt},
        {"{camera}_{name}", false, std::nullopt},
        {"{n:9}", false, std::nullopt},
        {"{yyyy}/{camera}", true, std::nullopt},
        {"trips/{yyyy}-{mm}", true, std::nullopt},
        {"{yyy}", false, PatternFault::UnknownField},
        {"{n:0}", false, PatternFault::UnknownField},
        {"{n:10}", false, PatternFault::UnknownField},
        {"{yyyy:4}", false, PatternFault::UnknownField},
        {"{YYYY}", false, PatternFault::UnknownField},
        {"{yyyy", false, PatternFault::UnbalancedBrace},
        {"{yy{yy}", false, PatternFault::UnbalancedBrace},
        {"yyyy}", false, PatternFault::UnbalancedBrace},
        {"{n}{n:2}", false, PatternFault::TwoNumbers},
        {"{yyyy}/{n}", true, PatternFault::NumberInFolders},
        {"{yyyy}/{name}", true, PatternFault::NameInFolders},
        {"{camera}", false, PatternFault::NoTime},
        {"trip", false, PatternFault::NoTime},
        {"a/{n}", false, PatternFault::RefusedText, NamePartFault::Separator},
        {"a\\{n}", false, PatternFault::RefusedText, NamePartFault::Separator},
        {"{yyyy}\\{mm}", true, PatternFault::RefusedText, NamePartFault::Separator},
        {"{n}:{yyyy}", false, PatternFault::RefusedText, NamePartFault::Reserved},
        {"{n}*", false, PatternFault::RefusedText, NamePartFault::Reserved},
        {"{n}\t", false, PatternFault::RefusedText, NamePartFault::Control},
        {" {n}", false, PatternFault::RefusedText, NamePartFault::LeadingSpace},
        {"{n} ", false, PatternFault::RefusedText, NamePartFault::TrailingSpace},
        {"{n}.", false, PatternFault::RefusedText, NamePartFault::TrailingDot},
        {"{yyyy}/ x", true, PatternFault::RefusedText, NamePartFault::LeadingSpace},
        {"{yyyy}./x", true, PatternFault::RefusedText, NamePartFault::TrailingDot},
        {"", false, PatternFault::EmptyStep},
        {"/{yyyy}", true, PatternFault::EmptyStep},
        {"{yyyy}/", true, PatternFault::EmptyStep},
        {"{yyyy}//{mm}", true, PatternFault::EmptyStep},
        {"../{yyyy}", true, PatternFault::DotStep},
        {"{yyyy}/./{mm}", true, PatternFault::DotStep},
        {"{yyyy}/..", true, PatternFault::DotStep},
        {"C:/{yyyy}", true, PatternFault::RefusedText, NamePartFault::Reserved},
    };
    for (const Case& c : cases) {
        const ParsedPattern parsed =
            c.folders ? ParseFolderPattern(c.text) : ParseNamePattern(c.text);
        // Both assertions in this loop guard the dereferences after them: the first the fault, the
        // second the part, which exists for refused text alone.
        ASSERT_EQ(parsed.refusal.has_value(), c.fault.has_value()) << c.text;
        if (parsed.refusal) {
            EXPECT_EQ(parsed.refusal->fault, *c.fault) << c.text;
            ASSERT_EQ(parsed.refusal->part.has_value(), c.part.has_value()) << c.text;
            if (c.part) {
                EXPECT_EQ(parsed.refusal->part->fault, *c.part) << c.text;
            }
        }
    }
    const ParsedPattern tooLong = ParseNamePattern("{n}" + std::string(65, 'a'));
    ASSERT_TRUE(tooLong.refusal);
    EXPECT_EQ(tooLong.refusal->part->fault, NamePartFault::TooLong);
    // The 64 bytes are counted over the fixed text. The three characters of {n} are not part of
    // it, or this pattern would be refused as well.
    EXPECT_FALSE(ParseNamePattern("{n}" + std::string(64, 'a')).refusal);
}

// PatternNameOf fills in all fields but the number and leaves a gap for it; WithNumber then closes
// the gap. A pattern without {n} ignores the number, which is why those rows pass 0.
TEST(NamePattern, GivesNamesAndNumbers) {
    const PatternValues values{kStamp, "IMG_1234", "Canon EOS R6"};
    struct Case {
        const char* pattern;
        std::int64_t number;
        const char* name;
    };
    const Case cases[] = {
        {"{yyyy}{mm}{dd}_{n:4}", 1, "20040123_0001"},
        {"{yyyy}{mm}{dd}_{n:4}", 10000, "20040123_10000"},
        {"{n}", 7, "7"},
        {"{HH}{MM}{SS}-{n:2}-{name}", 3, "102334-03-IMG_1234"},
        {"{camera}_{yyyy}", 0, "Canon EOS R6_2004"},
        {"{yyyy}-{mm}-{dd} {HH}.{MM}.{SS}", 0, "2004-01-23 10.23.34"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithNumber(PatternNameOf(NameOf(c.pattern), values), c.number), c.name)
            << c.pattern;
    }
    // The two texts around the number and its width are kept apart, so that names of the same
    // shape can be searched for their numbers before one is chosen. NumberIn takes the same two
    // texts.
    const PatternName split = PatternNameOf(NameOf("x{yyyy}_{n:3}_{name}"), values);
    EXPECT_EQ(split.before, "x2004_");
    EXPECT_EQ(split.after, "_IMG_1234");
    EXPECT_EQ(split.width, 3);
}

// A camera model (or an old name) never makes a path: separators, reserved and control
// characters become "_", and so do a space first and a space or dot last; a device name is not one.
TEST(NamePattern, ValuesFromFilesMakeNoPath) {
    testing_support::NativePlatform native;
    struct Case {
        const char* camera;
        const char* name;     // {camera}_{n}
        const char* folders;  // {camera}/{yyyy}, '/' for the separator
    };
    // "NUL" shows why the check comes after the parts are joined: "NUL_1" is an ordinary name, but
    // a folder step that is just "NUL" would be a device and gets a "_". The camera ".." becomes
    // "__", and with "_1" after it "___1". An empty camera leaves its folder step out, so no empty
    // step stands before 2004.
    const Case cases[] = {
        {"Canon/../x", "Canon_.._x_1", "Canon_.._x/2004"},
        {"..", "___1", "__/2004"},
        {".", "__1", "_/2004"},
        {"a\\b:c*d?\"e<f>g|h", "a_b_c_d__e_f_g_h_1", "a_b_c_d__e_f_g_h/2004"},
        {" x.", "_x__1", "_x_/2004"},
        {"line\nfeed", "line_feed_1", "line_feed/2004"},
        {"NUL", "NUL_1", "NUL_/2004"},
        {"con", "con_1", "con_/2004"},
        {"", "_1", "2004"},
    };
    for (const Case& c : cases) {
        const PatternValues values{kStamp, "IMG_1", c.camera};
        EXPECT_EQ(WithNumber(PatternNameOf(NameOf("{camera}_{n}"), values), 1), c.name) << c.camera;
        const std::string folder = PatternFolderOf(FoldersOf("{camera}/{yyyy}"), values);
        EXPECT_EQ(folder, Native(c.folders)) << c.camera;
        // What PatternFolderOf makes, IsPatternFolder has to recognise, also after characters were
        // replaced. Otherwise an undo would not know the folders of its own run.
        EXPECT_TRUE(IsPatternFolder(FoldersOf("{camera}/{yyyy}"), folder)) << folder;
    }
    // The old name alone is the whole new name here, so the device rule applies to it as it does
    // to a folder step.
    EXPECT_EQ(WithNumber(PatternNameOf(NameOf("{name}"), {kStamp, "NUL", ""}), 0), "NUL_");
}

// A file whose name the pattern gives its own time keeps it: a second run renames nothing.
TEST(NamePattern, ANameOfThePatternForItsTimeIsKept) {
    // The old name is empty on purpose: {name} has to match whatever text stands there and not
    // this value, while the time and the camera are compared with the values.
    const PatternValues values{kStamp, "", "Canon EOS R6"};
    struct Case {
        const char* pattern;
        const char* baseName;
        bool kept;
    };
    // A field of free text may hold the character that follows it in the pattern: "a-b-07" is the
    // name "a-b" with number 7. A camera is no free text here, so "Nikon-12" is not kept for a
    // file made by a Canon.
    const Case cases[] = {
        {"{yyyy}{mm}{dd}_{n:4}", "20040123_0001", true},
        {"{yyyy}{mm}{dd}_{n:4}", "20040123_12345", true},   // more digits than the width
        {"{yyyy}{mm}{dd}_{n:4}", "20040123_01234", false},  // wider with a leading zero
        {"{yyyy}{mm}{dd}_{n:4}", "20040123_001", false},
        {"{yyyy}{mm}{dd}_{n:4}", "20040124_0001", false},  // another day's
        {"{yyyy}{mm}{dd}_{n:4}", "20040123_0001_a", false},
        {"{yyyy}{mm}{dd}_{name}", "20040123_IMG_1", true},
        {"{yyyy}{mm}{dd}_{name}", "20040122_IMG_1", false},
        {"{camera}-{n}", "Canon EOS R6-12", true},
        {"{camera}-{n}", "Nikon-12", false},
        {"{name}-{n:2}", "a-b-07", true},
        {"{HH}{MM}{SS}", "102334", true},
        {"{HH}{MM}{SS}", "102335", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasPattern(NameOf(c.pattern), values, c.baseName), c.kept)
            << c.pattern << " " << c.baseName;
    }
}

// The folders an undo takes as a run's: those of its pattern's shape, and the ones above them.
TEST(NamePattern, FoldersOfThePatternsShape) {
    testing_support::NativePlatform native;
    struct Case {
        const char* pattern;
        const char* relative;
        bool ours;
    };
    // A step has to match from its first to its last character: "2004-01-23x" and a month of one
    // digit fail. Leading steps alone are accepted, as "2004" is the folder above "2004/Canon EOS
    // R6", but a step more than the pattern has is not. A ".." does not pass for a camera.
    const Case cases[] = {
        {"{yyyy}/{camera}", "2004", true},
        {"{yyyy}/{camera}", "2004/Canon EOS R6", true},
        {"{yyyy}/{camera}", "2004/Canon EOS R6/x", false},
        {"{yyyy}/{camera}", "200/x", false},
        {"{yyyy}/{camera}", "photos", false},
        {"{yyyy}/{camera}", "2004/..", false},
        {"{camera}/{yyyy}", "2004", true},  // no camera: its step left out
        {"{camera}/{yyyy}", "Canon/2004", true},
        {"{camera}/{yyyy}", "Canon/x", false},
        {"trip-{yyyy}/{mm}", "trip-2004/01", true},
        {"trip-{yyyy}/{mm}", "trap-2004", false},
        {"trip-{yyyy}/{mm}", "trip-2004/1", false},
        {"{yyyy}-{mm}-{dd}", "2004-01-23", true},
        {"{yyyy}-{mm}-{dd}", "2004-01-23x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPatternFolder(FoldersOf(c.pattern), Native(c.relative)), c.ours)
            << c.pattern << " " << c.relative;
    }
}

// A Shift-JIS model whose second byte is that of '\\' is one character of a folder's name, which an
// undo takes for the pattern's whole.
TEST(NamePattern, ADoubleByteModelIsOneStepOfItsFolder) {
    testing_support::ScopedPlatform windows(sys::CodePage::ShiftJis, sys::PathSyntax::Windows);
    // The model's last byte has the value of the Windows separator. Split by bytes, "2004\\" and
    // the model would fall into the wrong steps and the shape would no longer match.
    const std::string model = std::string("X") + testing_support::kHyouShiftJis;
    const std::string folder = PatternFolderOf(FoldersOf("{yyyy}/{camera}"), {kStamp, "a", model});
    EXPECT_EQ(folder, "2004\\" + model);
    EXPECT_TRUE(IsPatternFolder(FoldersOf("{yyyy}/{camera}"), folder));
    EXPECT_TRUE(IsPatternFolder(FoldersOf("{camera}"), model));
    // Here the real separator comes straight after the byte that only looks like one, and the step
    // must end at the second of the two.
    EXPECT_EQ(FirstFolderStep(model + "\\2004"), model);
    // "ボ" ends in the byte of '{' there, and "ポ" in that of '}'.
    const std::string bo = "\x83\x7B";
    const std::string po = "\x83\x7D";
    EXPECT_EQ(WithNumber(PatternNameOf(NameOf(bo + po + "_{n}"), {kStamp, "a", ""}), 1),
              bo + po + "_1");
    EXPECT_EQ(PatternFolderOf(FoldersOf(bo + "/{yyyy}" + po), {kStamp, "a", ""}),
              bo + "\\2004" + po);
    // Under Windows syntax both separators part the steps. The steps are views into a temporary
    // string that lives until this comparison ends, so they cannot be kept for later.
    EXPECT_EQ(FolderSteps(model + "\\2004/01"),
              (std::vector<std::string_view>{model, "2004", "01"}));
}

TEST(NamePattern, NumbersReadFromNamesOfAShape) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        std::optional<std::int64_t> number;
    };
    // The name must begin with the text before the number, and after the second text only
    // extensions may follow, one or more. In "12004" the ending "2004" belongs to the old name, so
    // the number is 1 and not 12004; in "2004" the ending uses up all digits and no number is
    // left.
    const Case cases[] = {
        {"20040123_0005.jpg", "20040123_", "", 5},
        {"20040123_0005.JPG.xmp", "20040123_", "", 5},
        {"20040123_0005", "20040123_", "", 5},
        {"20040123_0005-old.jpg", "20040123_", "", std::nullopt},
        {"x20040123_0005.jpg", "20040123_", "", std::nullopt},
        {"a-07_IMG.jpg", "a-", "_IMG", 7},
        {"12004.jpg", "", "2004", 1},  // the number before digits of the name
        {"2004.jpg", "", "2004", std::nullopt},
        {"_.jpg", "_", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberIn(c.name, c.before, c.after), c.number) << c.name;
    }
}

}  // namespace
